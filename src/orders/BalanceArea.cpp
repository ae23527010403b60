/*
 * Places the balance and watch-list pages in the shell's tabs and registers two start-up steps
 * with it. The pages are created first because the steps and customerChanged use them without a
 * null check. A change of customer empties four lists and reads again those in view, while a
 * re-order is a single procedure call for the order focused among the transferred ones.
 */
#include "orders/BalanceArea.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "basket/TakipListesi.h"
#include "db/Query.h"
#include "orders/BakiyeIslemPages.h"
#include "orders/SiparisBakiyePage.h"
#include "orders/SiparisTakipPage.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/MasterDetailGrid.h"
#include <QAction>
#include <QTabWidget>

namespace kv::orders {

// The shell becomes the QObject parent, so Qt deletes this object together with it and the
// captured this in the steps lives as long as the shell does.
BalanceArea::BalanceArea(AppContext& context, TfrmListeMain& shell, SiparisTakipPage& waitingOrders,
                         SiparisTakipPage& transferredOrders)
    : QObject(&shell), m_context(context), m_shell(shell), m_waitingOrders(waitingOrders),
      m_transferredOrders(transferredOrders)
{
    addPages();
    addReorderMenu();
    m_watchListCheck = new basket::WatchListCheck(context, shell);
    // Only registered here: the timer starts when the shell runs the step, not while the area is
    // being built.
    shell.setStep(TfrmListeMain::Step::WatchListTimer, [this] {
        m_watchListCheck->tmrTakipListesi().start();
        return true;
    });
    shell.setStep(TfrmListeMain::Step::OrderBalances, [this] {
        showBalancesAtStart();
        return true;
    });
}

void BalanceArea::addPages()
{
    QTabWidget* orderPages = m_shell.pageControl(QStringLiteral("pgcSiparis"));
    m_balances = new SiparisBakiyePage(m_context, m_shell);
    m_shell.setPageContent(QStringLiteral("tab_SiparisBakiye"), m_balances);
    // This tab already exists in the shell and is only given a new caption, while the pages below
    // are added first and then filled under the same name. The index is looked up from the page,
    // so the caption lands on the right tab whatever the tab order is.
    orderPages->setTabText(orderPages->indexOf(m_shell.page(QStringLiteral("tab_SiparisBakiye"))),
                           QStringLiteral("Sipariş Bakiyeleri"));
    m_shell.addSubPage(QStringLiteral("pgcSiparis"), QStringLiteral("tab_stoktakibi"),
                       QStringLiteral("Takip Edilecek Stok Listesi"));
    m_watchList = new basket::TakipListesiPage(m_context, m_shell);
    m_shell.setPageContent(QStringLiteral("tab_stoktakibi"), m_watchList);
    m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabMusteriSiparisBakiye"),
                       QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    m_shell.setPageContent(QStringLiteral("tabMusteriSiparisBakiye"), new PlsSiparisBakiyePage(m_context));
    m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabTakipKontrol"),
                       QStringLiteral("Takip Listesi Kontrol"));
    m_shell.setPageContent(QStringLiteral("tabTakipKontrol"), new basket::TakipListesiKontrolPage(m_context));
    m_shell.addSubPage(QStringLiteral("pgcSatisDestek"), QStringLiteral("tabSiparisBakiyeIslem"),
                       QStringLiteral("Sipariş Bakiye İşlemleri"));
    m_requests = new SiparisBakiyeIslemPage(m_context);
    m_shell.setPageContent(QStringLiteral("tabSiparisBakiyeIslem"), m_requests);
}

void BalanceArea::addReorderMenu()
{
    widgets::MasterDetailGrid& levels = m_transferredOrders.levels();
    // Both levels offer the action, but reorderFocusedOrder reads the master grid in either case.
    // Choosing it on a detail line therefore adds the whole order, not that one line.
    for (widgets::DataGrid* grid : {&levels.master(), &levels.detail()}) {
        grid->contextMenu(QStringLiteral("ppSiparisler"));
        grid->addMenuAction(QStringLiteral("Sipariş içeriğini sepete ekle"), [this] { reorderFocusedOrder(); })
            ->setObjectName(QStringLiteral("mmOncekiSiparis"));
    }
}

void BalanceArea::customerChanged()
{
    // Emptying comes before the session test, so that with no session open the lists stay empty
    // instead of keeping the former customer's rows.
    m_balances->clear();
    m_watchList->clear();
    m_waitingOrders.clear();
    m_transferredOrders.clear();
    if (!m_context.session.open)
        return;
    // A list behind another tab is not visible and costs no query here. The balance page reads its
    // rows itself once its tab is shown.
    if (m_balances->isVisible())
        m_balances->load();
    if (m_watchList->isVisible())
        m_watchList->load();
    for (SiparisTakipPage* orders : {&m_waitingOrders, &m_transferredOrders}) {
        if (orders->isVisible())
            orders->loadOrders();
    }
}

void BalanceArea::reorderFocusedOrder()
{
    // The question comes before the test for rows, so on an empty list a confirmed question simply
    // ends without a call.
    if (!m_context.dialogs.confirm(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return;
    widgets::DataGrid& orders = m_transferredOrders.levels().master();
    if (orders.rowCount() == 0)
        return;
    const TProgramUser& user = *m_context.user;
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    db::Query reorder(m_context.data->dbSirket());
    reorder.add(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"));
    reorder.setInt(QStringLiteral("SIPNO"), orders.currentValue(QStringLiteral("siparis_no")).toInt());
    reorder.setText(QStringLiteral("PLASIYERMI"), user.Plasiyermi);
    reorder.setText(QStringLiteral("PLASIYERKODU"), user.PlasiyerKodu);
    reorder.setInt(QStringLiteral("TERMINALNO"), user.TerninalNo);
    // The record owner depends on who is logged in: with Plasiyermi "E" it is the representative's
    // code, the same value as PLASIYERKODU, otherwise the customer code.
    reorder.setText(QStringLiteral("KAYITID"), representative ? user.PlasiyerKodu : user.CariKodu);
    reorder.execute();
    m_context.dialogs.message(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), MessageKind::Positive);
}

void BalanceArea::showBalancesAtStart()
{
    // The setting is tested first, so when it is off the balance query does not run at all. A load
    // that finds 0 rows leaves the current page in front.
    if (!m_context.ayar->SiparisBakiyeGorunsun || m_balances->load() == 0)
        return;
    m_shell.showPage(QStringLiteral("tab_SiparisBakiye"));
}

}  // namespace kv::orders
