#pragma once
#include <QString>
#include <functional>

namespace kv {

class AppContext;
class TfrmListeMain;

// Loads a customer into the session and shows it in the name bar and the status bar.
class CustomerLoader {
public:
    CustomerLoader(AppContext& context, TfrmListeMain& shell);

    void MusteriYukle(const QString& customerCode, int terminalNo);

    // Refreshes the page showing after a customer change (basket or search, when present).
    std::function<void()> refreshAfterLoad;

private:
    AppContext& m_context;
    TfrmListeMain& m_shell;
};

}  // namespace kv
