/*
 * Transfers an order to the ERP through the transfer panel and checks both sides, the order's row
 * in the company database and what was booked in the ERP database. Setup inserts an approved order
 * and builds its lines in memory; attach() reads the header and gives the panel callbacks to both,
 * and orderState() reads the outcome back. The tests cover a full transfer with a refused repeat,
 * two failures that must leave the order waiting, and a transfer started from the order detail
 * window. Dialog answers are queued before the action that asks for them.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "erp/NetsisBilgiPanel.h"
#include "erp/TransferPanelHost.h"
#include "orders/TFrmSiparisDetay.h"
#include <QPushButton>
#include <QSignalSpy>
#include "reports/ReportViewer.h"
#include "server/engine/Database.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"

using namespace kv;

namespace {

// Both tables have a plasiyer_kodu, so the one from the customer card gets its own alias. ISKOSUL
// is 0 for a null or empty kosul_kodu and 1 otherwise. The inner join gives no row for an order
// whose customer has no card.
const QString HeaderQuery = QStringLiteral(
    "SELECT s.siparis_no, s.cari_kodu, s.kayit_carikodu, s.plasiyermi, s.plasiyer_kodu, c.plasiyer_kodu AS kart_plasiyer_kodu, "
    "CASE WHEN ISNULL(c.kosul_kodu,'') = '' THEN 0 ELSE 1 END AS ISKOSUL, s.muhasebe_onay, s.SUBE_KODU, c.CARICARPAN, "
    "s.siparis_not, s.SEVKTIPI, s.SEVKFIRMA, s.ISNAKLIYE, s.NAKLIYE_TUTAR "
    "FROM tb_siparis s JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu WHERE s.siparis_no = :siparis_no");

// Keeps each preview with the messages the user had seen when it opened.
class PreviewsAfterMessages : public reports::RecordingReportViewer {
public:
    // Keeps a reference, so the dialogs have to outlive this viewer.
    explicit PreviewsAfterMessages(const ScriptedDialogs& dialogs) : m_dialogs(dialogs) {}
    void preview(const reports::ReportDocument& document, QWidget* parent) override {
        // The messages are noted before the base class records the preview, and once per call, so
        // entry n here belongs to preview n.
        messagesBefore.append(m_dialogs.messageTexts());
        RecordingReportViewer::preview(document, parent);
    }
    QList<QStringList> messagesBefore;

private:
    const ScriptedDialogs& m_dialogs;
};

}  // namespace

class TestOrderTransfer : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_client = std::make_unique<test::ClientFixture>(test::ClientFixture::office());
        m_client->start();
        QVERIFY(test::startSession(m_client->windows(), QStringLiteral("OFIS")));
        m_client->dialogs.clear();
        m_closed = 0;
        server::Database db = server::Database::openFolder(m_client->dataFolder());
        // Fixes the multiplier, so the tests do not depend on the value in the demo data.
        db.exec("UPDATE tb_carisabit SET CARICARPAN = 1 WHERE cari_kod = '120.01.001'");
        // The order is approved by accounting but has no salesperson, so the code can only come
        // from the customer card. Its note of 250 characters is longer than the ERP fields checked
        // later, which shows that the text is fitted to them.
        db.exec("INSERT INTO tb_siparis (muhasebe_onay, cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, "
                "SUBE_KODU, ISNAKLIYE, NAKLIYE_TUTAR) VALUES ('E', '120.01.001', '120.01.001', 'H', '', :NOT, 'N', 'Aras Kargo', 0, 1, 45)",
                {{"NOT", QString(250, u'n')}});
        m_orderNo = int(db.lastInsertId());
        // Sorting before the limit picks the same three stock cards on each run.
        const db::ResultSet stock = db.query("SELECT stok_kodu FROM tb_stoksabit ORDER BY stok_kodu LIMIT 3");
        // Rows are filled by position, so their values must follow this order; the tests rely on
        // column 0 being the stock code.
        QStringList columns{"STOK_KODU", "MIKTAR", "DEPO_KODU", "KDV_ORANI", "isk1", "isk2", "isk3", "isk4", "isk5", "isk6",
                            "brutfiyat", "sp_not"};
        std::vector<db::ResultSet::Row> rows;
        // Only the first code gets a "_K12" suffix, to show that it is cut off on booking.
        // Quantity and price rise with the index: the first line has 2 at 100, the third 4 at 102,
        // each with discounts of 12.5 and 5.
        for (int i = 0; i < stock.rowCount(); ++i)
            rows.push_back({stock.at(i, 0).toString() + (i == 0 ? "_K12" : ""), 2 + i, 1, 20, 12.5, 5, 0, 0, 0, 0, 100.0 + i,
                            QString("not %1").arg(i)});
        m_lines = db::ResultSet(columns, rows);
    }
    void cleanup() { m_client.reset(); }

    void transferBooksTheOrderOnceAndRecordsItsNumber();
    void failedBookingLeavesTheOrderWaitingWithTheErpText();
    void orderDetailWindowHostsThePanel();

private:
    std::unique_ptr<test::ClientFixture> m_client;
    int m_orderNo = 0;
    // Lines and header are members because the panel gets references to them through its
    // callbacks, so they have to outlive it.
    db::ResultSet m_lines;
    db::ResultSet m_header;
    int m_closed = 0;

    // Reads the header again on each call. The callbacks go through this object, so a panel
    // attached earlier would see the new header too.
    void attach(erp::NetsisBilgiPanel& panel) {
        db::Query header(m_client->context().data->dbSirket());
        header.add(HeaderQuery).setInt("siparis_no", m_orderNo);
        m_header = header.open();
        // The last callback only counts, so a test can tell whether the panel asked its host to
        // close.
        panel.setOrder({[this]() -> const db::ResultSet& { return m_header; }, [this]() -> const db::ResultSet& { return m_lines; },
                        [] { return QStringLiteral("120.01.001"); }, {}, [this] { ++m_closed; }});
    }
    // Opens the database anew instead of using the client's connection, so it sees what was really
    // stored. A waiting order reads "H/H/", a booked one "E/E/" and its number. Without ifnull a
    // missing number would turn the whole string into null.
    QString orderState() {
        return server::Database::openFolder(m_client->dataFolder())
            .query("SELECT onaylanmis || '/' || entegre || '/' || ifnull(entegre_no, '') FROM tb_siparis WHERE siparis_no = :n",
                   {{"n", m_orderNo}})
            .at(0, 0).toString();
    }
};

void TestOrderTransfer::transferBooksTheOrderOnceAndRecordsItsNumber() {
    AppContext& context = m_client->context();
    context.ayar->SeriOtomatik = true;
    context.properties->IsIrsaliye = true;
    context.properties->IsPlasiyerChange = true;  // the list shown, nothing picked
    erp::NetsisBilgiPanel panel(context);
    // The series typed here is the letter that the expected order number starts with.
    panel.findChild<QLineEdit*>("edtSeriNo")->setText("K");
    panel.findChild<QCheckBox*>("chkBasim")->setChecked(true);
    // The context owns the viewer after reset(); the pointer is kept to read the recording.
    auto* printouts = new PreviewsAfterMessages(m_client->dialogs);
    context.reportViewer.reset(printouts);
    QString dispatchFor;
    // Replaces the opening of the dispatch window, so the test only notes for which customer it
    // was requested.
    panel.openDispatch = [&](const QString& customer) { dispatchFor = customer; };
    attach(panel);
    // Answers are used up in the order in which the questions come.
    m_client->dialogs.queueAnswer(true);  // transfer
    m_client->dialogs.queueAnswer(true);  // dispatch question
    panel.actTicariExecute();
    QCOMPARE(m_client->dialogs.messageTexts(), QStringList{"Sipariş hatasız bir şekilde Netsis'e aktarıldı..."});

    // "Basım": the ERP's printout of the booked order in the preview, after the positive message.
    QCOMPARE(printouts->previews.size(), 1);
    QCOMPARE(printouts->messagesBefore.first(), QStringList{"Sipariş hatasız bir şekilde Netsis'e aktarıldı..."});
    const reports::ReportPage& printed = printouts->previews.first().pages.first();
    QVERIFY(printed.findText(QStringLiteral("S İ P A R İ Ş   F İ Ş İ")));
    QVERIFY(printed.findText(QStringLiteral(": K00000000000001")));
    QVERIFY(printed.findText(QStringLiteral(": 120.01.001")));
    // The third line is used because its code carries no suffix and should be printed as it
    // stands.
    QVERIFY(printed.findText(m_lines.at(2, 0).toString()));
    QVERIFY(printed.findText(QStringLiteral("12,50")));  // the first discount of every line
    QVERIFY2(printed.findText(QStringLiteral(": %1").arg(m_orderNo)), "the description carries the order number");
    QCOMPARE(orderState(), QStringLiteral("E/E/K00000000000001"));
    QCOMPARE(dispatchFor, QStringLiteral("120.01.001"));
    // Success asks the host to close exactly once.
    QCOMPARE(m_closed, 1);

    server::Database erp = server::Database::openErp(m_client->dataFolder());
    const db::ResultSet head = erp.query("SELECT m.ACIKLAMA, m.NAKLIYE_TUTAR, m.PLA_KODU, e.ACIK3, e.ACIK8, e.ACIK10, e.ACIK11, e.ACIK14 "
                                         "FROM TBLSIPAMAS m JOIN TBLFATUEK e ON e.FATIRSNO = m.FATIRS_NO AND e.FKOD = '6' "
                                         "WHERE m.FATIRS_NO = 'K00000000000001'");
    // The description holds the order number, which links the ERP document back to the order.
    QCOMPARE(head.text("ACIKLAMA"), QString::number(m_orderNo));
    QCOMPARE(head.toDouble("NAKLIYE_TUTAR"), 45.0);
    QCOMPARE(head.text("PLA_KODU"), m_header.text("kart_plasiyer_kodu"));
    // Keeps the comparison above from passing on two empty codes.
    QVERIFY(!head.text("PLA_KODU").isEmpty());
    QCOMPARE(head.text("ACIK3"), QStringLiteral("N"));
    // The long note fills this field to 100 characters and ACIK10 to 50.
    QCOMPARE(head.text("ACIK8").size(), 100);
    QCOMPARE(head.text("ACIK10").size(), 50);
    QCOMPARE(head.text("ACIK11"), QStringLiteral("120.01.001"));
    QCOMPARE(head.text("ACIK14"), QStringLiteral("NAKLİYE YAZILACAK"));
    // The ERP keeps the first discount divided by 100000, so 12.5 is stored as 0.000125 and the
    // query scales it back. The sort keeps the lines in the order they were sent.
    const db::ResultSet lines = erp.query("SELECT STOK_KODU, STHAR_GCMIK, STHAR_SATISK*100000 AS ISK1, STHAR_BF FROM TBLSIPATRA "
                                          "WHERE FISNO = 'K00000000000001' ORDER BY STRA_SIPKONT");
    QCOMPARE(lines.rowCount(), 3);
    // section() returns the part before "_K", so the suffix added in the setup must be gone in the
    // ERP.
    QCOMPARE(lines.at(0, 0).toString(), m_lines.at(0, 0).toString().section("_K", 0, 0));
    QCOMPARE(lines.at(0, 2).toDouble(), 12.5);  // the first rate survives its stored form
    QCOMPARE(erp.scalar("SELECT COUNT(*) FROM KV_BASKI WHERE FATIRS_NO = 'K00000000000001' AND CARI_KODU = '120.01.001'").toInt(), 1);

    // A second transfer of the same order is refused before anything is booked.
    erp::NetsisBilgiPanel second(context);
    // A new panel holds no memory of the first transfer, and HeaderQuery reads neither onaylanmis
    // nor entegre, so the refusal has to come from a look at the stored order.
    attach(second);
    m_client->dialogs.clear();
    m_client->dialogs.queueAnswer(true);
    second.actTicariExecute();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
    // Counted by description, because a second booking would have a new number but the same order
    // number in its text.
    QCOMPARE(erp.scalar("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :n", {{"n", QString::number(m_orderNo)}}).toInt(), 1);
}

void TestOrderTransfer::failedBookingLeavesTheOrderWaitingWithTheErpText() {
    AppContext& context = m_client->context();
    // The first case fails on an empty ERP user and shows a message before it raises. The second
    // has a valid user but an unknown stock code, and its raised text names that code.
    const struct {
        QString erpUser;
        QString firstMessage;
        QString raised;
    } cases[] = {
        {QString(), QStringLiteral("Netsis Hata : Netsis kullanıcı adı boş olamaz."), QStringLiteral("Netsis Uyari Mesajı: ")},
        {QStringLiteral("OFIS"), QString(), QStringLiteral("Netsis Uyari Mesajı: Stok kartı bulunamadı: YOK-STOK")},
    };
    for (const auto& c : cases) {
        context.user->TicarisetUser = c.erpUser;
        // The bad code sits on the second line, so a good line comes before it. The change stays
        // in m_lines, which is why this case runs last.
        if (!c.erpUser.isEmpty()) m_lines.setValue(1, 0, QStringLiteral("YOK-STOK"));
        erp::NetsisBilgiPanel panel(context);
        attach(panel);
        m_client->dialogs.clear();
        m_client->dialogs.queueAnswer(true);
        try {
            panel.actTicariExecute();
            QFAIL("the failed transfer raised nothing");
        } catch (const erpapi::ErpError& error) {
            // Only the start is compared, so the first case may carry further text after the
            // prefix.
            QVERIFY2(error.text().startsWith(c.raised), qPrintable(error.text()));
        }
        if (!c.firstMessage.isEmpty()) QCOMPARE(m_client->dialogs.messageTexts(), QStringList{c.firstMessage});
        QCOMPARE(orderState(), QStringLiteral("H/H/"));
        // A transaction left open would take in later writes on the shared connection, so the
        // failure must have ended it.
        QVERIFY(!context.data->dbSirket().inTransaction());
        // The host is not asked to close, so the user can correct the order and try again.
        QCOMPARE(m_closed, 0);
    }
    // Checks the ERP side of both failures: no order header with a number in the A series is left
    // behind.
    QCOMPARE(server::Database::openErp(m_client->dataFolder()).scalar("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FATIRS_NO LIKE 'A%'").toInt(), 0);
}

// The demo's waiting order 1009 (accounting approved) transferred from its detail window.
void TestOrderTransfer::orderDetailWindowHostsThePanel() {
    AppContext& context = m_client->context();
    orders::TFrmSiparisDetay detail(context);
    detail.SiparisNo = 1009;
    // The panel is put into the window before it is shown, so it is in place when the order loads.
    erp::hostTransferPanel(context, detail);
    QSignalSpy loaded(&detail, &orders::TFrmSiparisDetay::orderLoaded);
    detail.show();
    // The order may be loaded during show() or later from the event loop. The spy was connected
    // before show(), so the count covers the first case and the wait of up to five seconds the
    // second.
    QVERIFY(loaded.count() > 0 || loaded.wait(5000));
    auto* button = detail.findChild<QPushButton*>("btnNetsisAktarim");
    QVERIFY(button && button->isVisible());
    m_client->dialogs.queueAnswer(true);
    m_client->dialogs.queueAnswer(false);  // no dispatch note now
    button->click();
    QCOMPARE(m_client->dialogs.messageTexts(), QStringList{"Sipariş hatasız bir şekilde Netsis'e aktarıldı..."});
    // Hosted in the window, the panel's close request closes the detail itself.
    QVERIFY(!detail.isVisible());
    db::Query state(context.data->dbSirket());
    state.add("SELECT onaylanmis, entegre_no, kayit_carikodu FROM tb_siparis WHERE siparis_no = 1009");
    const db::ResultSet row = state.open();
    QCOMPARE(row.text("onaylanmis"), QStringLiteral("E"));
    server::Database erp = server::Database::openErp(m_client->dataFolder());
    // The lookup needs the recorded number and the order number to match on one document, and the
    // account booked there is the order's kayit_carikodu.
    QCOMPARE(erp.scalar("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :n AND ACIKLAMA = '1009'", {{"n", row.text("entegre_no")}})
                 .toString(),
             row.text("kayit_carikodu"));
    // The lines can still be read although the window is closed, and each of them must have been
    // booked.
    QCOMPARE(erp.scalar("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :n", {{"n", row.text("entegre_no")}}).toInt(),
             int(detail.lines().rowCount()));
}

QTEST_MAIN(TestOrderTransfer)
#include "tst_ordertransfer.moc"
