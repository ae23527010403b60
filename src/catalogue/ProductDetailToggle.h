#pragma once

namespace kv {
class AppContext;
class TfrmListeMain;
}  // namespace kv

namespace kv::catalogue {

// ackIskonto (F12): shows the detail panel pnlIskonto when it is hidden, hides it when shown.
void ackIskontoExecute(TfrmListeMain& shell);

// Lets F12 toggle the detail panel.
void connectDetailPanelShortcut(TfrmListeMain& shell);

// Edition Brumo disables the shortcut for customer logins; applied with the edition's other
// catalogue variants after login.
void applyDetailPanelShortcutEdition(const AppContext& context, TfrmListeMain& shell);

}  // namespace kv::catalogue
