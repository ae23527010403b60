#pragma once
#include <QString>
#include <functional>

namespace kv {

class AppContext;
class ExchangeRatePanel;
class RepresentativeCard;
class SevkiyatYeriGroup;
class TfrmListeMain;

// Reads the distributor's settings row of tb_ayarlar into the profile and TAyar, in the
// order of its columns, and applies what the shell shows of them.
class ServerSettings {
public:
    struct Panels {
        RepresentativeCard& card;
        ExchangeRatePanel& rates;
        SevkiyatYeriGroup& shipping;
    };

    ServerSettings(AppContext& context, TfrmListeMain& shell, const Panels& panels);

    // Reads the first row; a missing column stops the reading with the data layer's error,
    // the values read before it stay set. Then the user's extras and the representative card.
    void load();
    // The captions and switches that follow the loaded values.
    void applySwitches();

    // Told when the switches USTBANNER, ALTBANNER and YURUYENYAZI are read ("E" is on).
    std::function<void(const QString& column, bool on)> switched;

private:
    AppContext& m_context;
    TfrmListeMain& m_shell;
    Panels m_panels;
};

}  // namespace kv
