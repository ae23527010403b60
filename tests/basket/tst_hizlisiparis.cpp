// "Hızlı Sipariş" on the basket page of a customer session on the demo: a pasted list checked
// against the catalogue, its report, and the basket after confirming it.
#include "BasketSession.h"
#include "platform/XlsxReader.h"
#include "widgets/ResultSetModel.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

using namespace kv;
using namespace kv::test::basket;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// Products of the case's own, so the codes, minimums, boxes and OEM numbers are known.
const char* const Products =
    "UPDATE tb_carisabit SET ISKONTO1 = 0, ISKONTO2 = 0, ISKONTO3 = 0;"
    "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, olcu_br1, br1_payda, br2_payda, liste_fiat, kdv_orani)"
    " VALUES ('QO-FILTRE-100', 'YAĞ FİLTRESİ', 'QF 100 200', 'ADET', 1, 1, 120, 20),"
    " ('QO-BUJI-4', 'BUJİ', 'QB4', 'ADET', 4, 40, 90, 20),"
    " ('QO-KOLI-10', 'BALATA', 'QK10', 'ADET', 1, 10, 300, 20),"
    " ('QO-ŞAFT', 'ŞAFT', 'QS1', 'ADET', 1, 1, 800, 20),"
    " ('QO-VAR', 'SEPETTE OLAN', 'QV1', 'ADET', 1, 1, 50, 20),"
    " ('QO-AMB-A', 'RULMAN A', 'QA1', 'ADET', 1, 1, 70, 20),"
    " ('QO-AMB-B', 'RULMAN B', 'QA2', 'ADET', 1, 1, 75, 20),"
    " ('QO-SIFIR', 'FİYATSIZ', 'QZ1', 'ADET', 1, 1, 0, 20);"
    "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) VALUES"
    " ('QO-AMB-A', '9 876 543', 'FIAT'), ('QO-AMB-B', '9876-543', 'RENAULT');";

// Ten lines as a spreadsheet copies them, under a header.
const char* const TenLines =
    "Stok Kodu\tMiktar\n"
    "qo-filtre-100\t2\n"      // product code, letter case and separators differ
    "QF100/200\t1\n"          // manufacturer code without its blanks
    "QO-YOK-1\t1\n"           // unknown
    "9876543\t1\n"            // an OEM number of two products
    "QO-BUJI-4\t3\n"          // below its minimum of 4
    "QO-VAR\t2\n"             // already in the basket with 3
    "qo-saft\t1.000\n"        // Turkish letter folded, Turkish thousands
    "QO-KOLI-10\t7\n"         // seven of a box of ten
    "QO-SIFIR\t1\n"           // no price
    "QO-FILTRE-100\n";        // code only

// A handle on the open "Hızlı Sipariş" dialog that finds its widgets by object name. It does not
// own the dialog, so it is good only while the dialog exists, that is inside the callback of
// whenModalOpens.
struct Window {
    QWidget* dialog;
    // A wrong name or type ends the run with the name in the message. QVERIFY cannot be used here,
    // since it returns without a value and this method has to return a widget.
    template <typename W>
    W* find(const char* name) const
    {
        auto* widget = dialog->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s in the window", name);
        return widget;
    }
    widgets::DataGrid& report() const { return *find<widgets::DataGrid>("grdHizliSiparisView"); }
    // Replaces the whole text, so a second call does not append. The clipboard is not involved;
    // the shortcut test covers that way in.
    void paste(const QString& text) const { find<QPlainTextEdit>("edtHizliSiparis")->setPlainText(text); }
    void click(const char* name) const { find<QPushButton>(name)->click(); }
    // Reads the text the grid displays in the result column, so the tests compare what the user
    // sees. The row counts from 0 in the report, not in the pasted text.
    QString outcome(int row) const { return report().displayText(row, QStringLiteral("grdHizliSiparisViewSonuc")); }
    // Ticks the offer box of a report row. It always sets the checked state, so a second call
    // leaves the box ticked.
    void toggleOffer(int row) const
    {
        widgets::ResultSetModel* model = report().model();
        const int column = model->columnOf(QStringLiteral("grdHizliSiparisViewOneriAl"));
        // The report row is translated to the model's row first, because the two may differ once
        // the grid orders its rows its own way. setData returns false when the model refuses the
        // tick, and that fails the test.
        QVERIFY(model->setData(model->index(model->modelRow(row), column), Qt::Checked, Qt::CheckStateRole));
        // Lets queued events run, so that an outcome read right after the call already reflects
        // the tick.
        QCoreApplication::processEvents();
    }
};

// The customer's stored lines as code and quantity, whichever terminal or writer they belong to. A
// second line with the same code would replace the first in the map, so the main test also counts
// the rows.
QMap<QString, double> basketLines(ClientWindows& client)
{
    db::Query query(client.data.dbSirket());
    query.add("SELECT stok_kodu, miktar FROM tb_sepet WHERE cari_kodu = :cari");
    query.setText("cari", Customer);
    QMap<QString, double> lines;
    for (db::ResultSet& rows = query.open(); !rows.eof(); rows.next())
        lines.insert(rows.text("stok_kodu"), rows.toDouble("miktar"));
    return lines;
}

}  // namespace

// Each test gets its own fixture with the case's products and one basket line, QO-VAR with 3. The
// tests compare the whole basket, so a line left over from another test would break them.
class HizliSiparisTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClientFixture> fixture;

    ClientWindows& client() { return fixture->windows(); }

    // Opens the window from the basket page's button; the action runs while it is open.
    void withWindow(const std::function<void(const Window&)>& action)
    {
        kv::basket::SepetPage& page = sepetPage(client());
        bool ran = false;
        // Registered before the click, because the click returns only after the window has closed;
        // ran can therefore be checked right behind it.
        whenModalOpens([&](QWidget* dialog) {
            action(Window{dialog});
            ran = true;
            // The action may have closed the window itself by confirming the list. Otherwise it is
            // closed here, also after a failed check, which only leaves the action; an open window
            // would keep the click from returning.
            if (dialog->isVisible())
                Window{dialog}.click("btnKapat");
        }, "frmHizliSiparis");
        page.findChild<QPushButton*>("btnHizliSiparis")->click();
        // Without this check a window that never opened would let the test pass with none of its
        // checks run.
        QVERIFY(ran);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ClientFixture>();
        // The products are put on the server before the client starts, so the session finds them
        // from its first query on.
        fixture->execOnServer(QString::fromUtf8(Products));
        fixture->start();
        QVERIFY(startCustomerSession(client()));
        emptyBasket(client());
        // The one line every test starts with: the pasted list adds to it, and the tests that
        // write nothing expect it unchanged at 3.
        addLine(client(), "QO-VAR", 3);
    }
    void cleanup() { fixture.reset(); }

    void pastedListIsReportedAndItsAcceptedLinesWritten()
    {
        withWindow([&](const Window& window) {
            window.paste(QString::fromUtf8(TenLines));
            window.click("btnKontrolEt");
            widgets::DataGrid& report = window.report();
            QCOMPARE(report.rowCount(), 10);
            // One outcome for each pasted line, in their order. The second line finds the same
            // product as the first, hence 2 + 1 = 3. Three of QO-BUJI-4 is no multiple of 4, so 4
            // is offered and the line stays out until the offer is taken. Seven of QO-KOLI-10 are
            // accepted as they are, and the full box of 10 is only a suggestion.
            const QStringList expected = {
                "Sepete eklenecek",
                "Listedeki önceki satıra eklenecek (2 + 1 = 3)",
                "Bulunamadı",
                "2 ürün eşleşti: aşağıdaki listeden seçiniz",
                "Sipariş miktarı minimum adedin (4) katları olmak zorunda; önerilen: 4",
                "Sepetteki satıra eklenecek (3 + 2 = 5)",
                "Sepete eklenecek",
                "Sepete eklenecek; kolisi 10 ADET; koliye tamamlamak için 10 önerilir",
                "Fiyatı Sıfır olan ürün sipariş geçilemez",
                "Miktar yok"};
            for (int row = 0; row < expected.size(); ++row)
                QCOMPARE(window.outcome(row), expected[row]);
            QCOMPARE(report.displayText(1, "grdHizliSiparisViewStokKodu"), QStringLiteral("QO-FILTRE-100"));
            QCOMPARE(report.displayText(6, "grdHizliSiparisViewStokKodu"), QStringLiteral("QO-ŞAFT"));
            // The dot groups thousands, so the line stands for a thousand pieces, not one; the
            // basket comparison below expects 1000.
            QCOMPARE(report.displayText(6, "grdHizliSiparisViewEklenecek"), QStringLiteral("1.000"));
            QCOMPARE(report.displayText(0, "grdHizliSiparisViewSatir"), QStringLiteral("2"));  // under the header
            // Accepted are the report rows 0, 1, 5, 6 and 7. The unknown, ambiguous,
            // below-minimum, unpriced and quantity-less rows make up the other five.
            QCOMPARE(window.find<QLabel>("lblOzet")->text(),
                     QStringLiteral("10 satır: 5 satır sepete eklenecek, 5 satır eklenmeyecek."));

            // The ambiguous line offers its two candidates; the second is picked.
            report.setCurrentRow(3);
            QVERIFY(window.find<QWidget>("pnlAdaylar")->isVisible());
            widgets::DataGrid& candidates = *window.find<widgets::DataGrid>("grdAdayView");
            QCOMPARE(candidates.rowCount(), 2);
            candidates.setCurrentRow(1);
            window.click("btnAdaySec");
            QCOMPARE(report.displayText(3, "grdHizliSiparisViewStokKodu"), QStringLiteral("QO-AMB-B"));
            QCOMPARE(window.outcome(3), QStringLiteral("Sepete eklenecek"));

            // The offered next multiple of the minimum is taken.
            window.toggleOffer(4);
            QCOMPARE(window.outcome(4), QStringLiteral("Sepete eklenecek; minimum adedin (4) katına tamamlandı"));
            // The single line is QO-VAR from init().
            QCOMPARE(basketLines(client()).size(), 1);  // nothing written before the confirmation

            // The report exports like every grid.
            const QString file = fixture->homeFolder() + "/rapor.xlsx";
            // Queued before the click, so the export gets its file name without a file dialog
            // waiting for the user.
            fixture->dialogs.queueFileName(file);
            window.click("btnExcel");
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QList<platform::XlsxReader::Row> sheet = platform::XlsxReader::firstSheet(saved.readAll());
            // The header row and the ten report rows. Sheet row 3 is therefore the third report
            // row, the unknown code, and its last cell holds the outcome.
            QCOMPARE(sheet.size(), 11);
            QCOMPARE(sheet[0].value(2).toString(), QStringLiteral("Stok Kodu"));
            QCOMPARE(sheet[3].cells().last().value.toString(), QStringLiteral("Bulunamadı"));

            window.click("btnSepeteAktar");
        });
        // The five rows accepted at first make four products, since two of them are the same
        // filter. The picked candidate and the accepted offer bring them to six.
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("6 ürün sepete aktarıldı."));
        // The filter's two lines are summed to 3, QO-VAR grows from 3 to 5, and QO-KOLI-10 stays
        // at 7 because its box offer was not ticked.
        const QMap<QString, double> expected = {{"QO-FILTRE-100", 3}, {"QO-AMB-B", 1}, {"QO-BUJI-4", 4}, {"QO-VAR", 5},
                                                {"QO-ŞAFT", 1000}, {"QO-KOLI-10", 7}};
        QCOMPARE(basketLines(client()), expected);
        // Six rows in the table for six products: QO-VAR was raised in place, not given a second
        // line. The rows also carry the customer's own marks, like lines added on its terminal 1.
        QCOMPARE(scalar(client(), "SELECT count(*) AS n FROM tb_sepet WHERE kayit_id = '120.01.001' AND plasiyermi = 'H'"
                                  " AND terminal_no = 1"),
                 6);
        QCOMPARE(client().sepetPage->grid().rowCount(), 6);  // the basket page reloaded
    }

    void failedWriteLeavesTheBasketAsItWas()
    {
        // Only the insert of QO-ŞAFT is refused. It is last in the list, after a line that raises
        // QO-VAR and one that adds a product, so the test shows that these do not stay behind
        // either.
        fixture->execOnServer("CREATE TRIGGER quick_order_fault BEFORE INSERT ON tb_sepet WHEN NEW.stok_kodu = 'QO-ŞAFT'"
                              " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
        withWindow([&](const Window& window) {
            window.paste("QO-VAR\t2\nQO-FILTRE-100\t1\nQO-ŞAFT\t1");
            window.click("btnKontrolEt");
            window.click("btnSepeteAktar");
            // The window stays open after the error with the list still in it; withWindow() closes
            // it afterwards.
            QVERIFY(window.dialog->isVisible());
            QVERIFY(fixture->dialogs.lastMessage().startsWith("Satırlar sepete aktarılamadı; sepet değişmedi."));
            QCOMPARE(fixture->dialogs.messages().last().kind, MessageKind::Warning);
        });
        QCOMPARE(basketLines(client()), (QMap<QString, double>{{"QO-VAR", 3}}));
    }

    void longListShowsProgressAndStops()
    {
        QStringList lines;
        // Unknown codes in such number keep the check running long enough for the timer to catch
        // it at work. The known product comes last, so a stopped check does not reach it.
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("QO-YOK-%1\t1").arg(i);
        lines << "QO-VAR\t1";
        bool progressShown = false;
        withWindow([&](const Window& window) {
            window.paste(lines.join('\n'));
            // Started before the check, because the click on "btnKontrolEt" returns only when the
            // check has ended. The timer can fire only if the check lets events through meanwhile,
            // which is also what keeps "btnDurdur" usable.
            QTimer::singleShot(300, window.dialog, [&] {
                progressShown = window.find<QProgressBar>("prgHizliSiparis")->isVisible();
                window.click("btnDurdur");
            });
            window.click("btnKontrolEt");
            QVERIFY(progressShown);
            // Stopping drops no lines: all 20000 unknown codes and the last one are listed. Row
            // 20000, counted from 0, is QO-VAR and is shown as not checked.
            QCOMPARE(window.report().rowCount(), 20001);
            QCOMPARE(window.outcome(20000), QStringLiteral("Kontrol edilmedi"));
            QVERIFY(window.find<QLabel>("lblOzet")->text().contains("Kontrol durduruldu"));
            // A list checked only in part cannot be transferred, so the basket keeps its 3.
            QVERIFY(!window.find<QPushButton>("btnSepeteAktar")->isEnabled());
        });
        QCOMPARE(basketLines(client()), (QMap<QString, double>{{"QO-VAR", 3}}));
    }

    void shortcutOpensTheWindowWithTheClipboard()
    {
        kv::basket::SepetPage& page = sepetPage(client());
        QApplication::clipboard()->setText("QO-KOLI-10\t20");
        QString pasted;
        // withWindow() is not used here, since it opens the window with the button. The text is
        // copied out while the dialog is open and compared after it has closed.
        whenModalOpens([&](QWidget* dialog) {
            pasted = Window{dialog}.find<QPlainTextEdit>("edtHizliSiparis")->toPlainText();
            Window{dialog}.click("btnKapat");
        }, "frmHizliSiparis");
        client().shell.activateWindow();
        // Qt delivers shortcuts only in the active window, so the key is pressed once the main
        // window is active and the grid has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&client().shell));
        page.grid().view()->setFocus();
        QTest::keyClick(page.grid().view(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pasted, QStringLiteral("QO-KOLI-10\t20"));
    }
};

QTEST_MAIN(HizliSiparisTest)
#include "tst_hizlisiparis.moc"
