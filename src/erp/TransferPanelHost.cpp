/*
 * Builds the ERP transfer panel inside an order detail window and gives it callbacks that ask the
 * window for its data when called.
 */
#include "TransferPanelHost.h"

#include "erp/NetsisBilgiPanel.h"
#include "orders/TFrmSiparisDetay.h"

#include <QLayout>

namespace kv::erp {

void hostTransferPanel(AppContext& context, orders::TFrmSiparisDetay& detail) {
    auto* panel = new NetsisBilgiPanel(context, detail.erpPanelHost());
    detail.erpPanelHost()->layout()->addWidget(panel);
    orders::TFrmSiparisDetay* window = &detail;
    panel->setOrder({[window]() -> const db::ResultSet& { return window->header(); },
                     [window]() -> const db::ResultSet& { return window->lines(); },
                     [window] { return window->cariKodu(); },
                     {},
                     [window] { window->reject(); }});
    // Representatives arrive only with orderLoaded, so the panel has to be hosted before the order
    // loads. Destroying the panel ends the connection.
    QObject::connect(&detail, &orders::TFrmSiparisDetay::orderLoaded, panel,
                     [panel, window] { panel->setRepresentatives(window->representatives()); });
}

}  // namespace kv::erp
