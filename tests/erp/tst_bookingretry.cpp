#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <csignal>
#include <unistd.h>

#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "erp/NetsisBilgiPanel.h"
#include "erp/TfrmSiparisBirlestirme.h"
#include "erp/TransferPanelHost.h"
#include "orders/TFrmSiparisDetay.h"
#include "program/ClientProgram.h"
#include "program/ClientWindows.h"
#include "server/engine/Database.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "widgets/DataGrid.h"

using namespace kv;

// Bookings whose order-database side fails or whose program is killed after the ERP saved:
// the retry finishes the order with the ERP's document instead of booking a second one.
namespace {

const QString Customer = QStringLiteral("120.01.001");
constexpr int WaitingOrder = 1009;  // the demo's waiting, accounting-approved order

// Opens the order detail window of the waiting order with its ERP panel; the panel's hook runs
// right after the ERP saved.
struct TransferWindow {
    orders::TFrmSiparisDetay detail;
    erp::NetsisBilgiPanel* panel = nullptr;

    explicit TransferWindow(AppContext& context) : detail(context) {
        detail.SiparisNo = WaitingOrder;
        erp::hostTransferPanel(context, detail);
        QSignalSpy loaded(&detail, &orders::TFrmSiparisDetay::orderLoaded);
        detail.show();
        if (loaded.count() == 0) loaded.wait(5000);
        panel = detail.findChild<erp::NetsisBilgiPanel*>();
    }
    void transfer() { detail.findChild<QPushButton*>("btnNetsisAktarim")->click(); }
};

int dispatchAndDie(ClientWindows& windows);

// The helper process of the kill test: the same installation books the waiting order and is
// killed by SIGKILL between the ERP save and the order database's commit.
int bookAndDie(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString home = qEnvironmentVariable("KV_BOOKING_HOME");
    ScriptedDialogs dialogs;
    dialogs.setDefaultAnswer(true);
    const auto backends = makeBackends();
    ClientWindows windows(home, InstallationSettings::load(home), dialogs, *backends, home + QStringLiteral("/child.ini"));
    if (!test::startSession(windows, QStringLiteral("OFIS"))) return 2;
    if (qEnvironmentVariable("KV_BOOKING_STEP") == u"dispatch") return dispatchAndDie(windows);
    TransferWindow window(windows.context);
    if (!window.panel) return 3;
    if (qEnvironmentVariable("KV_BOOKING_STEP") == u"dialog") {
        db::Transaction transaction(windows.context.data->dbSirket());
        dialogs.message(QStringLiteral("kilit altında"), MessageKind::Caution);
        return 0;  // not reached: the dialog layer stops the program
    }
    window.panel->afterErpSave = [] { ::kill(::getpid(), SIGKILL); };
    window.transfer();
    return 4;  // not reached
}

// The helper of the dispatch kill test: books the customer's first requested line and is
// killed between the ERP save and the order database's commit.
int dispatchAndDie(ClientWindows& windows) {
    erp::TfrmSiparisBirlestirme dispatch(windows.context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.chkSiparisBakiyeIslem->setChecked(true);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    if (dispatch.grid()->rowCount() == 0) return 5;
    dispatch.grid()->view()->clearSelection();
    dispatch.grid()->selectRow(0);
    dispatch.afterErpSave = [] { ::kill(::getpid(), SIGKILL); };
    dispatch.btnEvetClick();
    return 6;  // not reached
}

}  // namespace

class TestBookingRetry : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_client = std::make_unique<test::ClientFixture>(test::ClientFixture::office());
        m_client->start();
        QVERIFY(test::startSession(m_client->windows(), QStringLiteral("OFIS")));
        m_client->dialogs.clear();
    }
    void cleanup() { m_client.reset(); }

    void transferFailingAfterTheErpSavedIsFinishedOnRetry();
    void transferKilledAfterTheErpSavedIsFinishedOnRetry();
    void dispatchFailingAfterTheErpSavedClosesItsRequestOnTheNextList();
    void dispatchKilledAfterTheErpSavedIsFinishedOnTheNextList();
    void dialogUnderAnOpenTransactionStopsTheProgram();

private:
    std::unique_ptr<test::ClientFixture> m_client;

    server::Database erp() { return server::Database::openErp(m_client->dataFolder()); }
    int erpOrdersOfTheOrder() {
        return erp().scalar("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = :n", {{"n", QString::number(WaitingOrder)}}).toInt();
    }
    QString orderState() {
        return server::Database::openFolder(m_client->dataFolder())
            .query("SELECT onaylanmis || '/' || ifnull(entegre_no, '') FROM tb_siparis WHERE siparis_no = :n", {{"n", WaitingOrder}})
            .at(0, 0).toString();
    }
    QString bookedNumber() {
        return erp().scalar("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = :n", {{"n", QString::number(WaitingOrder)}}).toString();
    }
    QProcess* helper(const QString& step) {
        auto* process = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KV_BOOKING_HOME", m_client->homeFolder());
        environment.insert("KV_BOOKING_STEP", step);
        process->setProcessEnvironment(environment);
        process->setProgram(QCoreApplication::applicationFilePath());
        process->start();
        process->waitForFinished(60000);
        return process;
    }
    // The retry in this process: the ERP's order is found and the order finished with it.
    void retryFinishesWithTheBookedNumber() {
        const QString booked = bookedNumber();
        QVERIFY(!booked.isEmpty());
        QCOMPARE(orderState(), QStringLiteral("H/"));
        m_client->dialogs.clear();
        m_client->dialogs.queueAnswer(true);   // transfer
        m_client->dialogs.queueAnswer(false);  // no dispatch note now
        TransferWindow window(m_client->context());
        window.transfer();
        QCOMPARE(m_client->dialogs.messageTexts(),
                 QStringList{QStringLiteral("Sipariş Netsis'e daha önce %1 numarasıyla aktarılmış; yeniden aktarılmadı, sipariş bu "
                                            "numarayla aktarıldı olarak kaydedildi.").arg(booked)});
        QCOMPARE(erpOrdersOfTheOrder(), 1);
        QCOMPARE(orderState(), QStringLiteral("E/") + booked);
        QVERIFY(!window.detail.isVisible());
    }
};

void TestBookingRetry::transferFailingAfterTheErpSavedIsFinishedOnRetry() {
    {
        TransferWindow window(m_client->context());
        QVERIFY(window.panel);
        window.panel->afterErpSave = [] { throw std::runtime_error("disk dolu"); };
        m_client->dialogs.queueAnswer(true);
        try {
            window.transfer();
            QFAIL("the failure was not raised");
        } catch (const erpapi::ErpError& error) {
            QCOMPARE(error.text(), QStringLiteral("Netsis Uyari Mesajı: disk dolu"));
        }
        QVERIFY(!m_client->context().data->dbSirket().inTransaction());
        QCOMPARE(erpOrdersOfTheOrder(), 1);
        // The retry with the box emptied books nothing new either.
        window.panel->findChild<QLineEdit*>("edtSiparisNo")->clear();
    }
    retryFinishesWithTheBookedNumber();
}

void TestBookingRetry::transferKilledAfterTheErpSavedIsFinishedOnRetry() {
    QProcess* process = helper(QStringLiteral("transfer"));
    QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    QCOMPARE(erpOrdersOfTheOrder(), 1);
    retryFinishesWithTheBookedNumber();
}

// The request's line is delivered in full, the order database's commit fails; the line leaves
// the list, and listing the customer again closes the request the note delivered.
void TestBookingRetry::dispatchFailingAfterTheErpSavedClosesItsRequestOnTheNextList() {
    AppContext& context = m_client->context();
    server::Database orders = server::Database::openFolder(m_client->dataFolder());
    const auto openRequests = [&orders] {
        return orders.scalar("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE islem = 'SEVK' AND durum = 'A' AND cari_kod = '120.01.001'").toInt();
    };
    const int before = openRequests();
    QVERIFY(before > 0);
    const double notesBefore = erp().scalar("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").toDouble();
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.chkSiparisBakiyeIslem->setChecked(true);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    widgets::DataGrid* grid = dispatch.grid();
    QVERIFY(grid->rowCount() > 0);
    const db::ResultSet rows = grid->resultSet();
    const double open = rows.toDouble("KALANMIK");
    // Enough stock in the line's warehouse for the whole line.
    m_client->execOnServer(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                                          "STHAR_FTIRSIP, STHAR_HTUR, DEPO_KODU) VALUES ('%1', 'GIRIS', %2, 'G', date('now'), 'A', 'H', %3)")
                               .arg(rows.text("STOK_KODU")).arg(open).arg(rows.toInt("DEPO_KODU")));
    dispatch.btnStokGetirClick();
    grid->view()->clearSelection();
    grid->selectRow(0);
    QCOMPARE(grid->resultSet().toDouble("KESILECEKMIK"), open);
    dispatch.afterErpSave = [] { throw std::runtime_error("disk dolu"); };
    m_client->dialogs.queueAnswer(true);
    try {
        dispatch.btnEvetClick();
        QFAIL("the failure was not raised");
    } catch (const erpapi::ErpError& error) {
        QCOMPARE(error.text(), QStringLiteral("Netsis Uyari Mesajı: disk dolu"));
    }
    QCOMPARE(openRequests(), before);  // rolled back with the order database
    QCOMPARE(erp().scalar("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").toDouble(), notesBefore + 1);
    const QString note = erp().scalar("SELECT MAX(FATIRS_NO) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '120.01.001'").toString();

    m_client->dialogs.clear();
    dispatch.edtCariKodu->setText(Customer);
    dispatch.chkSiparisBakiyeIslem->setChecked(true);
    dispatch.btnStokGetirClick();
    QCOMPARE(m_client->dialogs.messageTexts(),
             QStringList{QStringLiteral("%1 numaralı irsaliye Netsis'e daha önce kaydedilmiş; sipariş bakiye işlemleri ve bekleyen "
                                        "satırları şimdi tamamlandı.").arg(note)});
    QCOMPARE(openRequests(), before - 1);
    QCOMPARE(erp().scalar("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").toDouble(), notesBefore + 1);
    // Listing again finds nothing more to finish.
    m_client->dialogs.clear();
    dispatch.btnStokGetirClick();
    QVERIFY(m_client->dialogs.messages().isEmpty());
}

// The helper process books the requested line's whole quantity and is killed after the ERP
// saved: the ERP holds the note, the order database nothing of it. Listing the customer again
// finishes the order database's side and offers the delivered line no more, so nothing is
// delivered twice.
void TestBookingRetry::dispatchKilledAfterTheErpSavedIsFinishedOnTheNextList() {
    AppContext& context = m_client->context();
    server::Database orders = server::Database::openFolder(m_client->dataFolder());
    const auto openRequests = [&orders] {
        return orders.scalar("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE islem = 'SEVK' AND durum = 'A' AND cari_kod = '120.01.001'").toInt();
    };
    const auto notes = [this] { return erp().scalar("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").toInt(); };
    const int requestsBefore = openRequests();
    const int notesBefore = notes();
    QString line;
    {
        erp::TfrmSiparisBirlestirme dispatch(context);
        dispatch.edtCariKodu->setText(Customer);
        dispatch.chkSiparisBakiyeIslem->setChecked(true);
        dispatch.edtCariKoduExit();
        dispatch.btnStokGetirClick();
        QVERIFY(dispatch.grid()->rowCount() > 0);
        const db::ResultSet rows = dispatch.grid()->resultSet();
        line = rows.text("FISNO") + u'/' + rows.text("STRA_SIPKONT");
        m_client->execOnServer(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                                              "STHAR_FTIRSIP, STHAR_HTUR, DEPO_KODU) VALUES ('%1', 'GIRIS', %2, 'G', date('now'), 'A', 'H', %3)")
                                   .arg(rows.text("STOK_KODU")).arg(rows.toDouble("KALANMIK")).arg(rows.toInt("DEPO_KODU")));
    }
    QProcess* process = helper(QStringLiteral("dispatch"));
    QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    QCOMPARE(notes(), notesBefore + 1);
    QCOMPARE(openRequests(), requestsBefore);  // the order database's side was lost with the process
    const QString note = erp().scalar("SELECT MAX(FATIRS_NO) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '120.01.001'").toString();

    m_client->dialogs.clear();
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.chkSiparisBakiyeIslem->setChecked(true);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    QCOMPARE(m_client->dialogs.messageTexts(),
             QStringList{QStringLiteral("%1 numaralı irsaliye Netsis'e daha önce kaydedilmiş; sipariş bakiye işlemleri ve bekleyen "
                                        "satırları şimdi tamamlandı.").arg(note)});
    QCOMPARE(openRequests(), requestsBefore - 1);
    const db::ResultSet rows = dispatch.grid()->resultSet();
    for (int row = 0; row < rows.rowCount(); ++row)
        QVERIFY(rows.at(row, rows.requireColumn("FISNO")).toString() + u'/'
                    + rows.at(row, rows.requireColumn("STRA_SIPKONT")).toString() != line);
    QCOMPARE(notes(), notesBefore + 1);
}

void TestBookingRetry::dialogUnderAnOpenTransactionStopsTheProgram() {
    QProcess* process = helper(QStringLiteral("dialog"));
    QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    QVERIFY(process->readAllStandardError().contains("A dialog opened while a database transaction is open: kilit altında"));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KV_BOOKING_HOME")) return bookAndDie(argc, argv);
    QApplication application(argc, argv);
    TestBookingRetry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bookingretry.moc"
