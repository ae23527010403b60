#pragma once
#include <QWidget>
#include <memory>

class QDateEdit;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets { class DataGrid; }
namespace catalogue {
class ResultGridHints;
class StockStatusIcons;
}  // namespace catalogue
}  // namespace kv

namespace kv::orders {

// "Sipariş Bakiyeleri" of the order page: the session customer's open order balances in a date
// range. A balance goes into the basket together with the cancellation request the office
// needs; "Sipariş İşlemleri" marks balances to be cancelled or shipped.
class SiparisBakiyePage : public QWidget {
    Q_OBJECT
public:
    // The line already has an open cancellation request: moved into the basket before, or
    // marked "İptal Et" in the request window; either way the office has not closed it yet.
    static inline const QString OpenCancelRequestText = QStringLiteral(
        "Bu sipariş bakiyesi için ofiste bekleyen bir iptal kaydı var: bakiye daha önce sepete eklenmiş ya da "
        "iptali istenmiş. Kayıt kapanmadan sepete eklenemez.");

    SiparisBakiyePage(AppContext& context, TfrmListeMain& shell, QWidget* parent = nullptr);
    ~SiparisBakiyePage() override;

    // Runs ap_MSiparisBak for the session customer and the two dates; gives the rows found.
    int load();
    // Empties the list (another customer was chosen).
    void clear();
    void sepeteEkle();
    void siparisIslemleri();
    widgets::DataGrid& grid() const { return *m_grid; }
    QDateEdit& dtSipBas() const { return *m_dtSipBas; }
    QDateEdit& dtSipBit() const { return *m_dtSipBit; }

private:
    void buildGrid();
    void buildMenu();

    AppContext& m_context;
    widgets::DataGrid* m_grid = nullptr;
    QDateEdit* m_dtSipBas;
    QDateEdit* m_dtSipBit;
    std::unique_ptr<catalogue::StockStatusIcons> m_icons;
    std::unique_ptr<catalogue::ResultGridHints> m_hints;
    bool m_listOpen = false;
};

}  // namespace kv::orders
