/*
 * Switches the detail panel on and off through a named action of the main window, which one
 * edition disables for customers.
 */
#include "catalogue/ProductDetailToggle.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include <QAction>

namespace kv::catalogue {

namespace {
const QString PanelName = QStringLiteral("pnlIskonto");
const QString ActionName = QStringLiteral("ackIskonto");
}  // namespace

void ackIskontoExecute(TfrmListeMain& shell)
{
    shell.setComponentVisible(PanelName, !shell.isComponentVisible(PanelName));
}

void connectDetailPanelShortcut(TfrmListeMain& shell)
{
    // The shell is also the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(shell.action(ActionName), &QAction::triggered, &shell, [&shell] { ackIskontoExecute(shell); });
}

void applyDetailPanelShortcutEdition(const AppContext& context, TfrmListeMain& shell)
{
    // Any value other than "E" means a customer.
    const bool customer = context.user->Plasiyermi != QStringLiteral("E");
    if (context.properties->FCompanyBr == QStringLiteral("Brumo") && customer)
        shell.action(ActionName)->setEnabled(false);
}

}  // namespace kv::catalogue
