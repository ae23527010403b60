#pragma once

namespace kv {

class AppContext;
class TfrmListeMain;

// Reads the distributor's settings row of tb_ayarlar into the profile and TAyar, in the
// order of its columns, and applies what the shell shows of them.
class ServerSettings {
public:
    ServerSettings(AppContext& context, TfrmListeMain& shell);

    // Reads the first row; a missing column stops the reading with the data layer's error,
    // the values read before it stay set.
    void load();

private:
    AppContext& m_context;
    TfrmListeMain& m_shell;
};

}  // namespace kv
