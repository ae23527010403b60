#pragma once
#include <QObject>
#include <QString>

namespace kv {
class AppContext;
class TfrmListeMain;
namespace basket {
class TakipListesiPage;
class WatchListCheck;
}  // namespace basket
}  // namespace kv

namespace kv::orders {

class SiparisBakiyeIslemPage;
class SiparisBakiyePage;
class SiparisTakipPage;

// Puts the balance and watch-list pages into the shell: the order page's "Sipariş Bakiyeleri"
// and "Takip Edilecek Stok Listesi", the representatives' "Müşteri Sipariş Bakiyeleri" and
// "Takip Listesi Kontrol", the office's "Sipariş Bakiye İşlemleri"; the watch-list check with
// its timer, the re-order of a transferred order, and the first showing's steps for them.
class BalanceArea : public QObject {
    Q_OBJECT
public:
    BalanceArea(AppContext& context, TfrmListeMain& shell, SiparisTakipPage& waitingOrders,
                SiparisTakipPage& transferredOrders);

    SiparisBakiyePage& balances() const { return *m_balances; }
    SiparisBakiyeIslemPage& requests() const { return *m_requests; }
    basket::TakipListesiPage& watchList() const { return *m_watchList; }
    basket::WatchListCheck& watchListCheck() const { return *m_watchListCheck; }

    // Another customer was loaded: the order page's lists of the former one are emptied, the
    // one in view is loaded again.
    void customerChanged();
    // "Sipariş içeriğini sepete ekle" of the transferred orders.
    void reorderFocusedOrder();
    // Start-up: opens the balance tab when the setting asks for it and balances exist.
    void showBalancesAtStart();

private:
    void addPages();
    void addReorderMenu();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    SiparisTakipPage& m_waitingOrders;
    SiparisTakipPage& m_transferredOrders;
    SiparisBakiyePage* m_balances = nullptr;
    SiparisBakiyeIslemPage* m_requests = nullptr;
    basket::TakipListesiPage* m_watchList = nullptr;
    basket::WatchListCheck* m_watchListCheck = nullptr;
};

}  // namespace kv::orders
