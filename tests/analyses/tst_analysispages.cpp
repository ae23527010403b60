/*
 * Drives the analysis pages of a running client and checks their rows, footers, exports and the
 * windows opened from their rows. Each test calls login(), which builds a new ClientFixture and
 * starts a session, then finds widgets by object name, presses a page's button and reads the grid
 * it fills. File names for exports are queued on fixture->dialogs before the export starts, and
 * whenModalOpens is set up before the step that opens a window, since a modal window would
 * otherwise hold the test.
 */
#include "core/Clock.h"
#include "analyses/AnalysisPage.h"
#include "app/TfrmListeMain.h"
#include "core/DelphiFormat.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "finance/TFrmFaturaDetay.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "platform/XlsxReader.h"
#include "support/XlsReadBack.h"
#include "widgets/DataGrid.h"
#include "widgets/MasterDetailGrid.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

namespace {

// Searches below the shell by both type and object name. The callers use the result at once, so
// the name must exist; the warning tells which one was missing.
template <typename T>
T* find(ClientWindows& client, const char* name)
{
    T* found = client.shell.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

void setRange(ClientWindows& client, const char* start, const char* end, const QDate& from, const QDate& to)
{
    find<QDateEdit>(client, start)->setDate(from);
    find<QDateEdit>(client, end)->setDate(to);
}

}  // namespace

class AnalysisPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    // Usable only after login() has made the fixture. grid() and press() reach the windows through
    // it as well.
    ClientWindows& client() { return fixture->windows(); }
    widgets::DataGrid& grid(const char* name) { return *find<widgets::DataGrid>(client(), name); }
    // click() runs the connected slots before it returns, and the tests count on the load being
    // finished by then.
    void press(const char* button) { find<QPushButton>(client(), button)->click(); }
    void login(const ClientFixture::Terminal& terminal, const QString& code)
    {
        fixture = std::make_unique<ClientFixture>(terminal);
        fixture->start();
        QVERIFY(kv::test::startSession(client(), code));
    }

private slots:
    // QTest calls this after each test function and each data row, failed ones included, so every
    // row of a data-driven test logs in to a client of its own.
    void cleanup() { fixture.reset(); }

    // A representative's pages list the demo's rows with their presets; the sums of the
    // footers are those of the rows.
    void representativePagesShowTheDemo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("gridName");
        // Left empty where no footer is checked; the test then looks at the row count alone.
        QTest::addColumn<QString>("footerColumn");
        QTest::newRow("bonus") << "btnPlasiyerPrim" << "grdPlasiyerPrim" << "grdPlasiyerPrim_PRIM";
        QTest::newRow("searches") << "btnSorguGetir" << "grdAramaSorgulama" << "grdAramaSorgulama_KULLID";
        QTest::newRow("orders of today") << "btnPAnalizGetir" << "grdPAnaliz" << "grdPAnaliz_genel_toplam";
        QTest::newRow("idle stock") << "btnHareketsiz" << "grdHareketsiz" << "";
        QTest::newRow("changed prices") << "btnDegisenGetir" << "grdDegisen" << "";
        QTest::newRow("brands") << "btnMarkaPlasiyer" << "grdPlsMarkaAnaliz" << "grdPlsMarkaAnaliz_satis_tutari";
        QTest::newRow("collection ratios") << "btnTahsilatAnalizi" << "grdTahsilatAnalizi" << "";
        QTest::newRow("dispatch notes") << "btnPlasiyerIrsaliye" << "grdPlasiyerIrsaliye" << "grdPlasiyerIrsaliye_GENELTOPLAM";
        QTest::newRow("best sellers") << "btnEnCokSatan" << "grdEnCokSatan" << "";
        QTest::newRow("customer brands") << "btnMarkaSatis" << "grdMarkaSatis" << "grdMarkaSatis_satis_tutari";
        QTest::newRow("arrivals of today") << "btnGetir" << "grdBugun" << "";
    }
    void representativePagesShowTheDemo()
    {
        QFETCH(QString, button);
        QFETCH(QString, gridName);
        QFETCH(QString, footerColumn);
        login(ClientFixture::representative(), "PLS01");
        widgets::DataGrid& list = grid(qPrintable(gridName));
        // The grid has to be empty before the click, so that rows found afterwards can only come
        // from the button's load.
        QCOMPARE(list.rowCount(), 0);
        press(qPrintable(button));
        QVERIFY2(list.rowCount() > 0, qPrintable(gridName));
        if (!footerColumn.isEmpty())
            QVERIFY2(!list.footerText(footerColumn).isEmpty(), qPrintable(list.footerText(footerColumn)));
    }

    void bonusFooterAndPresets()
    {
        login(ClientFixture::representative(), "PLS01");
        // The expected presets are worked out from Clock::today(): the bonus range runs from the
        // first to the last day of its year, while the order analysis starts on the day itself.
        // They are read before any button is pressed.
        const int year = kv::Clock::today().year();
        QCOMPARE(find<QDateEdit>(client(), "tabPlasiyerPrimBaslangic")->date(), QDate(year, 1, 1));
        QCOMPARE(find<QDateEdit>(client(), "tabPlasiyerPrimBitis")->date(), QDate(year, 12, 31));
        QCOMPARE(find<QDateEdit>(client(), "edtPAnalizBaslangic")->date(), kv::Clock::today());
        press("btnPlasiyerPrim");
        widgets::DataGrid& bonus = grid("grdPlasiyerPrim");
        double sum = 0;
        // The sum is built from the raw values of the result set, not from displayed texts, so
        // rounding in the cells can't enter it.
        for (int row = 0; row < bonus.rowCount(); ++row)
            sum += bonus.resultSet().at(row, bonus.resultSet().requireColumn("PRIM")).toDouble();
        
        // Texts are compared, so the sum is put through the "#,###.##" mask and given the footer's
        // "Toplam: " prefix first.
        QCOMPARE(bonus.footerText("grdPlasiyerPrim_PRIM"), "Toplam: " + DelphiFormat::formatFloat("#,###.##", sum));
    }

    // The office's pick lists start without a choice; until one is made the pages load nothing.
    void officePagesWaitForARepresentative()
    {
        login(ClientFixture::office(), "OFIS");
        for (const char* name : {"cmbPlsPrim", "cmbPlasiyer"}) {
            auto* combo = find<QComboBox>(client(), name);
            QVERIFY(combo->count() > 1);
            // An index of -1 means that nothing is selected, although the list has entries to
            // choose from.
            QCOMPARE(combo->currentIndex(), -1);
        }
        // Both buttons are pressed without a choice and must leave 0 rows. The bonus button loads
        // rows below once PLS01 is picked, which shows that the missing choice, not missing data,
        // kept its grid empty.
        press("btnTumPlsPrim");
        press("btnMarkaAnaliz");
        QCOMPARE(grid("grdTumPlsPrim").rowCount(), 0);
        QCOMPARE(grid("grdMarkaAnaliz").rowCount(), 0);
        auto* combo = find<QComboBox>(client(), "cmbPlsPrim");
        // findData searches the codes stored with the entries, not the texts shown. A code that
        // isn't there would give -1 and leave the list without a choice.
        combo->setCurrentIndex(combo->findData("PLS01"));
        press("btnTumPlsPrim");
        QVERIFY(grid("grdTumPlsPrim").rowCount() > 0);
        for (const char* name : {"btnSevkHazir", "btnSevkEdilemeyen", "btnKritikStok"})
            press(name);
        for (const char* name : {"grdSevkHazir", "grdSevkEdilemeyen", "grdKritikStok"})
            QVERIFY2(grid(name).rowCount() > 0, name);
    }

    // At most ten days apart: a range of exactly ten days loads, one more is refused.
    void arrivalsAtMostTenDays_data()
    {
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<bool>("refused");
        // The distance between the two dates counts, not the number of days covered: 11 - 1 = 10
        // is loaded, 12 - 1 = 11 is refused.
        QTest::newRow("1 to 11 March") << 11 << false;
        QTest::newRow("1 to 12 March") << 12 << true;
    }
    void arrivalsAtMostTenDays()
    {
        QFETCH(int, lastDay);
        QFETCH(bool, refused);
        login(ClientFixture::customer(), "120.01.001");
        // Both dates lie in March, so the day numbers alone give the distance and the length of a
        // month plays no part.
        const int year = kv::Clock::today().year();
        setRange(client(), "edtBugunBaslangic", "edtBugunBitis", QDate(year, 3, 1), QDate(year, 3, lastDay));
        // Drops whatever was recorded up to here, so that lastMessage() can only return a message
        // caused by the button.
        fixture->dialogs.clear();
        press("btnGetir");
        QCOMPARE(fixture->dialogs.lastMessage(), refused ? QString("En Fazla 10 Gün aralık sorgulayabilirsiniz...") : QString());
        // The columns tell a load from a refusal even if the range holds no arrivals: a loaded
        // result has columns with zero rows, a refused one was never filled.
        QCOMPARE(grid("grdBugun").resultSet().columnCount() > 0, !refused);
        QVERIFY(!find<QAction>(client(), "mmBugungiren")->isVisible());  // the export is the representatives'
    }

    // The order analysis exports the focused level with every field of its rows as .xls.
    void orderAnalysisExportsTheFocusedLevel()
    {
        login(ClientFixture::representative(), "PLS01");
        const int year = kv::Clock::today().year();
        // The start date is preset to today; the whole year is asked for so that more than one
        // order is found.
        setRange(client(), "edtPAnalizBaslangic", "edtPAnalizBitis", QDate(year, 1, 1), QDate(year, 12, 31));
        press("btnPAnalizGetir");
        auto* levels = find<widgets::MasterDetailGrid>(client(), "grdPAnalizLevels");
        QVERIFY(levels->master().rowCount() > 1);
        // The page has to be in front and the shell active before the detail view can take the
        // keyboard focus, and that focus decides which level is exported.
        client().shell.showPage("tabPlasiyerSiparisAnaliz");
        client().shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&client().shell));
        levels->detail().view()->setFocus();
        // Focus changes arrive through the event loop, so the level is polled until it matches
        // instead of being read once.
        QTRY_COMPARE(levels->focusedLevel(), widgets::MasterDetailGrid::Level::Detail);
        // Must be queued before the trigger: the export asks for its file name while trigger()
        // runs, and an empty queue would answer like a cancelled chooser.
        fixture->dialogs.queueFileName(fixture->homeFolder() + "/satirlar.xls");
        levels->detail().findChild<QAction*>("mmPlsSiparisAnaliz")->trigger();

        const kv::test::XlsReadBack book(fixture->homeFolder() + "/satirlar.xls");
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const db::ResultSet& lines = levels->allDetailRows();
        QCOMPARE(book.rowCount(), lines.rowCount() + 1);
        QCOMPARE(book.rowTexts(0), lines.columns());
        const int net = lines.requireColumn("nettutar");
        // The amount has to arrive as a number cell, not as text. Its value is then compared
        // within 1e-6, which leaves room for floating-point differences.
        QCOMPARE(book.type(1, net), int(kv::test::XlsReadBack::Number));
        QVERIFY(qAbs(book.value(1, net).toDouble() - lines.at(0, net).toDouble()) < 1e-6);
        QCOMPARE(book.value(1, lines.requireColumn("stok_kodu")).toString(), lines.at(0, lines.requireColumn("stok_kodu")).toString());
    }

    // The order lines show their discount rates with the decimals: 12.5 % is not "13".
    void orderLinesShowDiscountDecimals()
    {
        login(ClientFixture::representative(), "PLS01");
        // The update has no condition, so every order line carries these rates and it doesn't
        // matter which order comes first. It runs before the load, as rows already in the grid
        // wouldn't change.
        fixture->execOnServer("UPDATE tb_siparisdetay SET isk1 = 12.5, isk2 = 10, isk6 = 0.25");
        const int year = kv::Clock::today().year();
        setRange(client(), "edtPAnalizBaslangic", "edtPAnalizBitis", QDate(year, 1, 1), QDate(year, 12, 31));
        press("btnPAnalizGetir");
        auto* levels = find<widgets::MasterDetailGrid>(client(), "grdPAnalizLevels");
        // An order is made current first, because the detail grid shows the lines belonging to the
        // master's current row.
        levels->master().setCurrentRow(0);
        widgets::DataGrid& lines = levels->detail();
        QVERIFY(lines.rowCount() > 0);
        // The three rates cover one decimal, none and a value below one. A decimal comma is
        // expected and no padding zeros: 10 stays "10", not "10,00".
        QCOMPARE(lines.displayText(0, "grdPAnalizStokBilgileri_ISK1"), QString("12,5"));
        QCOMPARE(lines.displayText(0, "grdPAnalizStokBilgileri_ISK2"), QString("10"));
        QCOMPARE(lines.displayText(0, "grdPAnalizStokBilgileri_ISK6"), QString("0,25"));
    }

    // The products area's brand analysis exports every level expanded: each brand, then its
    // products one column in under the product captions.
    void customerBrandsExportTheirProducts()
    {
        login(ClientFixture::representative(), "PLS01");
        press("btnMarkaSatis");
        auto* levels = find<widgets::MasterDetailGrid>(client(), "grdMarkaSatisLevels");
        QVERIFY(levels->master().rowCount() > 0);
        QVERIFY(levels->allDetailRows().rowCount() > 0);
        auto* item = levels->master().findChild<QAction*>("mmMarkaSatis");
        QVERIFY(item->isVisible());
        fixture->dialogs.queueFileName(fixture->homeFolder() + "/markalar.xls");
        item->trigger();

        // The name was queued with the ending .xls, but the file is looked for as .xlsx: this
        // export is expected to change the ending to that of the format it writes.
        QFile file(fixture->homeFolder() + "/markalar.xlsx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<platform::XlsxRow> rows = platform::XlsxReader::firstSheet(file.readAll());
        QCOMPARE(rows[0].value(0).toString(), QString("MARKA"));
        const db::ResultSet& brands = levels->master().resultSet();
        int at = 1;
        for (int brand = 0; brand < brands.rowCount(); ++brand) {
            QCOMPARE(rows[at++].value(0), brands.at(brand, brands.requireColumn("marka")));
            const db::ResultSet products = levels->detailRowsOf(brand);
            // A brand without products gets no caption line either, so the next brand follows
            // directly.
            if (products.rowCount() == 0)
                continue;
            // Product cells start at index 1, as index 0 belongs to the brands. The code is thus
            // in cell 1 and the quantity in cell 3.
            QCOMPARE(rows[at].value(1).toString(), QString("Stok Kodu"));
            QCOMPARE(rows[at++].value(3).toString(), QString("Toplam Miktar"));
            for (int product = 0; product < products.rowCount(); ++product, ++at) {
                QCOMPARE(rows[at].value(1), products.at(product, products.requireColumn("STOK_KODU")));
                QCOMPARE(rows[at].value(3).toDouble(), products.at(product, products.requireColumn("MIKTAR")).toDouble());
            }
        }
        // Ending exactly at the sheet's size shows that nothing, such as a total line, follows the
        // last brand.
        QCOMPARE(rows.size(), at);
    }

    // A load that fails leaves no rows of the load before it, and its error goes on once.
    void failedLoadEmptiesTheGrid()
    {
        login(ClientFixture::representative(), "PLS01");
        press("btnPlasiyerPrim");
        QVERIFY(grid("grdPlasiyerPrim").rowCount() > 0);
        // The first load gave the grid rows to lose. Without this table the same button's next
        // load fails.
        fixture->execOnServer("DROP TABLE KV_ANALIZAYAR");
        // The error has to pass through click() to the caller. Catching it here lets the test go
        // on and look at the grid.
        QVERIFY_THROWS_EXCEPTION(db::DbError, press("btnPlasiyerPrim"));
        QCOMPARE(grid("grdPlasiyerPrim").rowCount(), 0);
    }

    // A sales row of the bonus list and a waiting dispatch note open the invoice window; other
    // bonus rows do nothing.
    void documentRowsOpenTheInvoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("kind");  // the bonus row's TIPI, empty for any row
        QTest::addColumn<bool>("opens");
        QTest::newRow("sales bonus") << "btnPlasiyerPrim" << "grdPlasiyerPrim" << "Satis Prim" << true;
        QTest::newRow("collection bonus") << "btnPlasiyerPrim" << "grdPlasiyerPrim" << "Tahsilat Prim" << false;
        QTest::newRow("dispatch note") << "btnPlasiyerIrsaliye" << "grdPlasiyerIrsaliye" << "" << true;
    }
    void documentRowsOpenTheInvoice()
    {
        QFETCH(QString, button);
        QFETCH(QString, gridName);
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        login(ClientFixture::representative(), "PLS01");
        press(qPrintable(button));
        widgets::DataGrid& list = grid(qPrintable(gridName));
        const db::ResultSet& rows = list.resultSet();
        // Without a kind, row 0 will do and the loop below is skipped. Otherwise -1 means not
        // found yet, and the loop stops at the first matching row because row < 0 no longer holds.
        int row = kind.isEmpty() ? 0 : -1;
        for (int i = 0; i < rows.rowCount() && row < 0; ++i)
            if (rows.at(i, rows.requireColumn("TIPI")).toString() == kind)
                row = i;
        QVERIFY(row >= 0);
        list.setCurrentRow(row);
        QString number;
        // Set up before the double click, as the window is open while that call is still running.
        // The number is copied before close() and stays empty if no window appears.
        kv::test::whenModalOpens([&](QWidget* window) {
            number = qobject_cast<finance::TFrmFaturaDetay*>(window)->FaturaNo;
            window->close();
        }, "FrmFaturaDetay", opens ? 5000 : 300);
        // Emitting the signal directly avoids working out a mouse position. The first visible
        // column stands for a double click anywhere in the row.
        emit list.cellDoubleClicked(row, list.visibleColumns().front()->name);
        if (opens)
            QTRY_VERIFY(!number.isEmpty());
        else
            QTest::qWait(500);
        // Where nothing should open, the fixed wait above gives an unwanted window time to appear;
        // without it an empty number would prove little.
        QCOMPARE(!number.isEmpty(), opens);
        // The two lists keep the document number in different columns: BELGE_NO in the bonus list,
        // FATIRS_NO in the dispatch notes.
        if (opens)
            QCOMPARE(number, list.currentValue(kind.isEmpty() ? "FATIRS_NO" : "BELGE_NO").toString());
    }

    // A double click on a ready-to-ship line opens the dispatch window for its customer; the
    // list is loaded again after it.
    void readyToShipOpensTheDispatchWindow()
    {
        login(ClientFixture::office(), "OFIS");
        press("btnSevkHazir");
        widgets::DataGrid& list = grid("grdSevkHazir");
        QVERIFY(list.rowCount() > 1);
        // Row 1 is chosen on purpose: only from a row other than 0 does the return to row 0 show
        // that the list was loaded again.
        list.setCurrentRow(1);
        // Read before the double click, because the reload moves the current row and
        // currentValue() would then speak of another line.
        const QString customer = list.currentValue("CARI_KOD").toString();
        QString shown;
        kv::test::whenModalOpens([&](QWidget* window) {
            shown = window->findChild<QLineEdit*>("edtCariKodu")->text();
            window->close();
        }, "frmSiparisBirlestirme");
        emit list.cellDoubleClicked(1, "grdSevkHazir_stok_kodu");
        QCOMPARE(shown, customer);
        QCOMPARE(list.currentRow(), 0);  // the list was loaded again
        QVERIFY(list.rowCount() > 1);
    }

    // The product lists' row actions: the picture on the first column of a row with a picture,
    // the add-to-basket dialog elsewhere and on Enter.
    void productRowActions()
    {
        login(ClientFixture::representative(), "PLS01");
        press("btnEnCokSatan");
        widgets::DataGrid& list = grid("grdEnCokSatan");
        QVERIFY(find<QAction>(client(), "mmEnCokSatan")->isVisible());
        const db::ResultSet& rows = list.resultSet();
        // The search needs a row whose IMG is "1"; one without a picture couldn't show the picture
        // window.
        int withPicture = -1;
        for (int row = 0; row < rows.rowCount() && withPicture < 0; ++row)
            if (rows.at(row, rows.requireColumn("IMG")).toString() == "1")
                withPicture = row;
        QVERIFY(withPicture >= 0);
        list.setCurrentRow(withPicture);
        QString opened;
        kv::test::whenModalOpens([&](QWidget* window) { opened = window->objectName(); window->close(); }, "frmResim");
        emit list.cellDoubleClicked(withPicture, "grdEnCokSatan_Resim");
        QTRY_COMPARE(opened, QString("frmResim"));

        // Cleared before each further step, so that the name kept from the previous window can't
        // satisfy the next check.
        opened.clear();
        kv::test::whenModalOpens([&](QWidget* window) { opened = window->objectName(); window->close(); },
                                 "frmSiparisEkle");
        // The row is the same as for the picture, so the column name alone makes the difference
        // here.
        emit list.cellDoubleClicked(withPicture, "grdEnCokSatan_stok_adi");
        QTRY_COMPARE(opened, QString("frmSiparisEkle"));

        opened.clear();
        kv::test::whenModalOpens([&](QWidget* window) { opened = window->objectName(); window->close(); },
                                 "frmSiparisEkle");
        list.view()->setFocus();
        QTest::keyClick(list.view(), Qt::Key_Return);
        QTRY_COMPARE(opened, QString("frmSiparisEkle"));
    }
};

// Creates the application object and runs the test slots. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(AnalysisPagesTest)
#include "tst_analysispages.moc"
