#pragma once
#include "finance/Printout.h"
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>

class QDateEdit;
class QLabel;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace platform { class WebView; }
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::finance {

// The virtual POS: the announcement and payment pages (a payment request, then the POS site
// for its number, inside the program or in the system browser), the second payment site,
// the card receipts with their printout, the representatives' POS report and the office's
// payment alerts (TimerPos).
class SanalPosArea : public QObject {
    Q_OBJECT
public:
    SanalPosArea(AppContext& context, TfrmListeMain& shell);

    void btnSanalPosClick();
    // The announcement page shown: the server's POS picture where it has one.
    void tabPosDuyuruShow();
    // The page "Sanal Pos İşlem" shown, or its "Sayfayı Yenile".
    void tabPosShow();
    void tabPos2Show();
    // DigerSanalPos: the second payment site, read at login; its page shows when it exists.
    void DigerSanalPos();
    void tabPosMakbuzShow();
    void printReceipt();
    void btnPlsSanalPosClick();
    void TimerPosTimer();
    // Enables TimerPos for office staff who receive payment alerts.
    void enableAlerts();
    QTimer& timerPos() { return *m_timerPos; }

    // Opens a POS address on the page "Sanal Pos İşlem" (system browser with PosExternal);
    // the payment before an order uses it too.
    void openPosAddress(const QUrl& address);
    // SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + the number.
    static QUrl posAddress(const QString& base, int requestNumber);

    platform::WebView* posView() const { return m_posView; }
    platform::WebView* pos2View() const { return m_pos2View; }
    widgets::DataGrid* receipts() const { return m_receipts; }
    widgets::DataGrid* repReport() const { return m_repReport; }

    PrintoutPreview preview;
    // The office alert sound; nothing sounds while unset.
    std::function<void()> playAlertSound;

private:
    void buildAnnouncement();
    QLabel* m_announcement = nullptr;
    void buildPosPage();
    void buildPos2Page();
    void buildReceipts();
    void buildRepReport();
    int OdemeIstekKaydet();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    platform::WebView* m_posView = nullptr;
    platform::WebView* m_pos2View = nullptr;
    QLabel* m_posCaption = nullptr;
    widgets::DataGrid* m_receipts = nullptr;
    widgets::DataGrid* m_repReport = nullptr;
    QDateEdit* m_reportStart = nullptr;
    QDateEdit* m_reportEnd = nullptr;
    QTimer* m_timerPos = nullptr;  // a child of the main window, stopped when it closes
};

}  // namespace kv::finance
