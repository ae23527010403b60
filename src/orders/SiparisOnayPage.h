#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::orders {

class TFrmSiparisDetay;

// The office's approval list "Sipariş Onay": every waiting order of every customer, reloaded
// each minute by tmrSiparisOnay, which announces waiting orders with the alert sound and the
// desktop alert while the user is not looking at the list. From here an order is opened in the
// order detail window, locked or unlocked, or its failed transfer is explained and retried.
class SiparisOnayPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int TickMs = 60000;

    SiparisOnayPage(AppContext& context, TfrmListeMain& shell, QWidget* parent = nullptr);

    QTimer& tmrSiparisOnay() { return m_timer; }
    widgets::DataGrid& grid() const { return *m_grid; }

    // A timer tick; also "Yenile". Errors of the reload are swallowed, the next tick tries again.
    void tmrSiparisOnayTimer();
    void btnSiparisAcClick();
    void btnKilitleClick();
    void hataGosterClick();
    // The alert's click: the sales-support page with this list.
    void SiparisOnayAc();

    // Prepares each order detail window before it is shown (e.g. puts the ERP panel into it).
    std::function<void(TFrmSiparisDetay&)> prepareDetail;
    // The aging report of one customer, handed to the order detail window.
    std::function<void(const QString& cariKodu)> openAgingReport;

private:
    QWidget* buildControls();
    void buildGrid();
    // Reloads the list keeping the focused order focused; throws on a failed reload.
    void reload();
    void announce();
    bool userIsLookingAtList() const;

    AppContext& m_context;
    TfrmListeMain& m_shell;
    widgets::DataGrid* m_grid = nullptr;
    QCheckBox* m_ses = nullptr;
    QCheckBox* m_mesaj = nullptr;
    QCheckBox* m_kilit = nullptr;
    QTimer m_timer;
};

}  // namespace kv::orders
