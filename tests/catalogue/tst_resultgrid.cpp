/*
 * Checks how the search page's grid presents product rows: captions, number formats, icons, hints,
 * colours, sorting and column widths. initTestCase starts one client, logs in through the login
 * window and keeps the search page; the tests share that one grid and replace its rows with show
 * before reading it back through the grid or its model. Expected captions and campaign and cost
 * colours are taken from the client's settings, so those checks follow the settings instead of
 * fixed values.
 */
#include "catalogue/ResultGridHints.h"
#include "basket/SepetPage.h"
#include "catalogue/SearchPage.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace kv;
using kv::catalogue::ResultGridHints;
using kv::catalogue::SearchPage;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// The order is shared with productRow, which fills values by position: 12 leading fields, the
// seven rates, then muadil and IMG, 21 in all.
const QStringList Fields = {"stok_kodu", "stok_adi", "STOKICON", "stok_durum", "stok_bakiye", "stok_bakiye1",
                            "KAMPANYA", "LISTE_FIAT", "netmaliyet", "KDVNETMALIYET", "sizin_fiat", "br1_payda",
                            "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "muadil", "IMG"};

// Builds one row in the order of Fields. Prices and pack size are fixed, so tests can expect
// literal texts; only code, status, balance, campaign and rates vary. Rates that are left out are
// zero, and an empty QVariant as balance stands for a null from the database.
db::ResultSet::Row productRow(const QString& code, const QString& status, const QVariant& balance, int campaign,
                              const std::array<double, 7>& rates = {})
{
    db::ResultSet::Row row = {code, "Ürün " + code, "123", status, balance, QVariant(), campaign, 1234.5,
                              1000.0, 1180.25, 1500.0, 1200};
    for (double rate : rates)
        row.push_back(rate);
    row.push_back(1);
    row.push_back("1");
    return row;
}

// Asks the model for the colour rather than reading pixels. Where the model has no background, the
// result is an invalid QColor, which differs from any real colour.
QColor background(const widgets::DataGrid& grid, int row, const char* column)
{
    const QModelIndex index = grid.model()->index(row, grid.model()->columnOf(QString::fromLatin1(column)));
    return grid.model()->data(index, Qt::BackgroundRole).value<QColor>();
}

// QIcon has no comparison of its own, so icons are compared as 16 x 16 images.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

}  // namespace

class ResultGridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ClientFixture> m_fixture;
    // Belongs to the client inside m_fixture and is valid only as long as that lives. It is null
    // until initTestCase has run.
    SearchPage* m_page = nullptr;

    widgets::DataGrid& grid() { return m_page->grid(); }

    void show(std::vector<db::ResultSet::Row> rows) { grid().setResultSet(db::ResultSet(Fields, std::move(rows))); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ClientFixture>();
        ClientWindows& client = m_fixture->start();
        // Set up before the shell is shown, since the login window is modal and blocks until
        // someone answers it.
        whenModalOpens([](QWidget* login) {
            login->findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.01.001");
            login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
            login->findChild<QPushButton*>("btnEvet")->click();
        }, "frmGirisEkrani");
        client.shell.show();
        // Startup goes on in the event loop, so the test waits for it, for at most 15 seconds,
        // before it touches the search page.
        QVERIFY(QTest::qWaitFor([&] { return client.shell.firstShowingComplete(); }, 15000));
        m_page = &client.catalogueArea->searchPage();
        // Open orders of one product: a supplier order with 6 still to come, a delivered one,
        // and a customer order with 5 still to deliver.
        m_fixture->execOnServer(
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_FTIRSIP,"
            " FIRMA_DOVTUT) VALUES ('SUP-1', 'T1', 10, 'G', '2026-03-05 00:00:00', '6', 4),"
            " ('SUP-1', 'T2', 7, 'C', '2026-02-01 00:00:00', '6', 2),"
            " ('SUP-1', 'T3', 9, 'G', '2026-01-01 00:00:00', '6', 9);");
    }

    void columnsTakeTheirCaptionsFromTheSettings()
    {
        const TProperties& profile = *m_fixture->context().properties;
        QCOMPARE(grid().column("grdAramaViewIsk1").caption, profile.IskKolon1);
        QCOMPARE(grid().column("grdAramaViewIsk7").caption, profile.IskKolon7);
        // The status and balance columns share one caption setting.
        QCOMPARE(grid().column("grdAramaViewStokDurumu").caption, profile.StokDurumCaption);
        QCOMPARE(grid().column("grdAramaViewBakiye").caption, profile.StokDurumCaption);
        QCOMPARE(grid().column("grdAramaViewStokIcon").caption, QStringLiteral("Alım / Sepet"));
        QCOMPARE(grid().column("grdAramaViewKDVDahilMaliyet").caption, QStringLiteral("KDV DAHİL NET MALİYET"));
        QVERIFY(grid().column("grdAramaViewKDVDahilMaliyet").cost);
    }

    void cellsShowTheirFormats()
    {
        // 1234.5 becomes 1.234,50 in the Turkish style, with TL added only in the two cost
        // columns. The status cell has no text because its code is shown as an icon. The cell for
        // sizin_fiat holds 1500, but its hint gives the KDVNETMALIYET value, 1180.25.
        show({productRow("P1", "1VAR", 5, 0)});
        QCOMPARE(grid().displayText(0, "grdAramaViewListeFiyati"), QStringLiteral("1.234,50"));
        QCOMPARE(grid().displayText(0, "grdAramaViewNetMaliyet"), QStringLiteral("1.000,00 TL"));
        QCOMPARE(grid().displayText(0, "grdAramaViewKDVDahilMaliyet"), QStringLiteral("1.180,25 TL"));
        QCOMPARE(grid().displayText(0, "grdAramaViewMinSipAdet"), QStringLiteral("1.200"));
        QCOMPARE(grid().displayText(0, "grdAramaViewStokDurumu"), QString());
        QCOMPARE(grid().cellHint(0, "grdAramaViewSizinFiat"), QStringLiteral("1.180,25"));
    }

    void everyStatusCodeHasItsOwnIconAndHint_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("hint");
        QTest::newRow("1VAR") << "1VAR" << "Stok Var";
        QTest::newRow("2KRT") << "2KRT" << "Stok Kritik Miktarda";
        QTest::newRow("3ARA") << "3ARA" << "Arayınız..";
        QTest::newRow("3MAL") << "3MAL" << "Mal Kabul Aşamasında.";
        QTest::newRow("4SU") << "4SU" << "Sipariş Üzerine Getirtilir.";
        QTest::newRow("5YOK") << "5YOK" << "Stok Yok";
        // A code the grid does not know gets an empty hint, and the test takes that to mean that
        // no icon may exist for it either.
        QTest::newRow("unknown") << "9XX" << "";
    }

    void everyStatusCodeHasItsOwnIconAndHint()
    {
        QFETCH(QString, code);
        QFETCH(QString, hint);
        show({productRow("P1", code, 1, 0)});
        QCOMPARE(grid().cellHint(0, "grdAramaViewStokDurumu"), hint);
        const QHash<QString, QIcon>& icons = grid().column("grdAramaViewStokDurumu").icons;
        // An icon exists exactly for the codes that have a hint. For a known code the loop then
        // compares its picture with that of every other code, so two codes sharing one picture
        // would fail; for the unknown code it compares nothing.
        QCOMPARE(icons.contains(code), !hint.isEmpty());
        for (auto other = icons.begin(); other != icons.end(); ++other) {
            if (other.key() != code && icons.contains(code))
                QVERIFY2(iconImage(icons[code]) != iconImage(other.value()), qPrintable(other.key()));
        }
    }

    void purchaseMarkersAndCampaignHints()
    {
        show({productRow("P1", "1VAR", 1, 2)});
        QCOMPARE(grid().cellHint(0, "grdAramaViewStokIcon"), QStringLiteral("Bu Sene, geçen sene almış ve sepette var"));
        QCOMPARE(grid().column("grdAramaViewStokIcon").icons.size(), 7);
        QCOMPARE(grid().cellHint(0, "grdAramaViewKampanya"), QStringLiteral("Yüzde Kampanyası"));
        // The setting decides whether the substitute column also reports stock. The expected hint
        // follows it, and so do the icons: the pictures for "1" and "2" must differ exactly when
        // the setting is on.
        const bool byStock = m_fixture->context().properties->MuadilVarYok;
        QCOMPARE(grid().cellHint(0, "grdAramaViewmuadil"),
                 byStock ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var"));
        const QHash<QString, QIcon>& substitutes = grid().column("grdAramaViewmuadil").icons;
        QCOMPARE(iconImage(substitutes["1"]) != iconImage(substitutes["2"]), byStock);
    }

    // Row 0 has a campaign, and its colour wins even in the cost column, which otherwise has a
    // colour of its own, as row 1 shows. The balance column keeps its meaning regardless: 5 is
    // green despite the campaign, while 0 and a missing balance are both red.
    void campaignRowsAndBalanceColours()
    {
        show({productRow("P1", "1VAR", 5, 1), productRow("P2", "5YOK", 0, 0), productRow("P3", "5YOK", QVariant(), 0)});
        const QColor campaign = m_fixture->context().properties->FP_GridKmpColor;
        QCOMPARE(background(grid(), 0, "grdAramaViewStokAdi"), campaign);
        QCOMPARE(background(grid(), 0, "grdAramaViewKDVDahilMaliyet"), campaign);
        QVERIFY(background(grid(), 1, "grdAramaViewStokAdi") != campaign);
        QCOMPARE(background(grid(), 1, "grdAramaViewKDVDahilMaliyet"), m_fixture->context().properties->FP_GridCostCoulmn);
        QCOMPARE(background(grid(), 0, "grdAramaViewBakiye"), QColor(121, 255, 121));
        QCOMPARE(background(grid(), 1, "grdAramaViewBakiye"), QColor(255, 91, 91));
        QCOMPARE(background(grid(), 2, "grdAramaViewBakiye"), QColor(255, 91, 91));
    }

    // The quantities come from the orders stored in initTestCase, as ordered less delivered: T1
    // gives 10 - 4 = 6 and T2 gives 7 - 2 = 5. T3 gives 9 - 9 = 0, so its date must not appear.
    // Only the representative, "E", sees the second line, from T2.
    void supplyDetailsShowCustomerOrdersOnlyToRepresentatives_data()
    {
        QTest::addColumn<QString>("plasiyermi");
        QTest::addColumn<QString>("hint");
        QTest::newRow("customer") << "H" << "Siparis Tarihi:05.03.2026 6 Adet\n";
        QTest::newRow("representative") << "E" << "Siparis Tarihi:05.03.2026 6 Adet\nMüşteri Siparişi :5 Adet";
    }

    void supplyDetailsShowCustomerOrdersOnlyToRepresentatives()
    {
        QFETCH(QString, plasiyermi);
        QFETCH(QString, hint);
        TProgramUser& user = *m_fixture->context().user;
        const QString own = user.Plasiyermi;
        user.Plasiyermi = plasiyermi;
        show({productRow("SUP-1", "3YOL", 1, 0)});
        // Read into a variable so that the user's own value is restored before the comparison,
        // which leaves the function on failure and would otherwise pass the changed user on to
        // later tests.
        const QString shown = grid().cellHint(0, "grdAramaViewStokDurumu");
        user.Plasiyermi = own;
        QCOMPARE(shown, hint);
    }

    // These rows fix the plus signs exactly. Simply joining the non-zero rates would give %10,
    // %3+2 and %2,5, where %10+, %3++2 and %2,5+ are expected; only the chain row would come out
    // the same.
    void listPriceHintShowsTheDiscountChain_data()
    {
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("none") << QList<double>{} << "İskonto : %";
        QTest::newRow("first only") << QList<double>{10} << "İskonto : %10+";
        QTest::newRow("third and fifth") << QList<double>{0, 0, 3, 0, 2} << "İskonto : %3++2";
        QTest::newRow("chain") << QList<double>{10, 5, 0, 3, 2, 0, 0} << "İskonto : %10+5+3+2";
        QTest::newRow("fraction") << QList<double>{2.5} << "İskonto : %2,5+";
    }

    void listPriceHintShowsTheDiscountChain()
    {
        QFETCH(QList<double>, rates);
        QFETCH(QString, firstLine);
        // All seven rates start at zero and the listed ones overwrite the front, so a shorter list
        // means no discount in the remaining places. A list of more than seven would write past
        // the array.
        std::array<double, 7> chain{};
        std::copy(rates.begin(), rates.end(), chain.begin());
        show({productRow("P1", "1VAR", 1, 0, chain)});
        // The two net prices stay the same for every set of rates: they are taken from the row's
        // own cost fields and not worked out from the discounts.
        QCOMPARE(grid().cellHint(0, "grdAramaViewListeFiyati"),
                 firstLine + "\n\nNet Fiyat : 1.000,00 TL\nKDV'li Net Fiyat : 1.180,25 TL");
    }

    // A header click sorts by that column, the other way round on the second click; the
    // purchase/basket marker does not sort.
    void headerClicksSortEveryColumnButThePurchaseMarker()
    {
        // Given in the order P2, P3, P1, which is neither ascending nor descending, so each click
        // has to change what is shown.
        show({productRow("P2", "1VAR", 5, 0), productRow("P3", "1VAR", 5, 0), productRow("P1", "1VAR", 5, 0)});
        // A hidden column has no width in the header, so there would be nothing to click on.
        for (const char* name : {"grdAramaViewstokkodu", "grdAramaViewStokIcon"})
            grid().setColumnVisible(QString::fromLatin1(name), true);
        QHeaderView* header = grid().view()->horizontalHeader();
        // Clicks the middle of the column's header, 5 pixels down. The position is taken from the
        // header at each call, so it stays right after earlier clicks.
        auto clickHeader = [&](const char* name) {
            const int section = grid().model()->columnOf(QString::fromLatin1(name));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 5));
        };
        // Lists the codes as they appear from top to bottom. displayText takes a row of the result
        // set, so each shown row is first mapped back through sourceRow; without that the codes
        // would come out in their original order whatever the sorting.
        auto shownCodes = [&] {
            QStringList codes;
            for (int row = 0; row < grid().rowCount(); ++row)
                codes << grid().displayText(grid().model()->sourceRow(row), "grdAramaViewstokkodu");
            return codes.join(',');
        };
        clickHeader("grdAramaViewstokkodu");
        QCOMPARE(shownCodes(), QStringLiteral("P1,P2,P3"));
        clickHeader("grdAramaViewstokkodu");
        QCOMPARE(shownCodes(), QStringLiteral("P3,P2,P1"));
        // The marker column ignores the click, so the descending order from the second click must
        // still stand.
        clickHeader("grdAramaViewStokIcon");
        QCOMPARE(shownCodes(), QStringLiteral("P3,P2,P1"));
    }

    // Money and codes are shown whole, and no caption word is cut (the narrow discount columns
    // take a smaller header font); the widths kept between runs stay the designed ones.
    void moneyCodesAndCaptionsAreNeverCut()
    {
        db::ResultSet::Row wide = productRow("BSH-0986479852-XL", "1VAR", 5, 0);
        // Position 8 in Fields. A seven-digit amount gives a text much longer than the usual
        // 1.000,00 TL.
        wide[8] = 1234567.89;  // netmaliyet
        show({wide, productRow("P1", "1VAR", 5, 0)});
        const QStringList shown = {"grdAramaViewstokkodu", "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet",
                                   "grdAramaViewIsk1", "grdAramaViewIsk2", "grdAramaViewIsk3", "grdAramaViewIsk4"};
        for (const QString& name : shown)
            grid().setColumnVisible(name, true);
        QHeaderView* header = grid().view()->horizontalHeader();
        for (const QString& name : shown) {
            const int section = grid().model()->columnOf(name);
            const int width = header->sectionSize(section);
            // Cost columns are measured in bold, which takes more room than the view's normal
            // font. The 6 added to the text width leaves space for the cell's margins.
            QFont cellFont = grid().view()->font();
            cellFont.setBold(grid().column(name).cost);
            QVERIFY2(QFontMetrics(cellFont).horizontalAdvance(grid().displayText(0, name)) + 6 <= width, qPrintable(name));
            // The font comes from the model because it can differ by column. Captions are checked
            // word by word, since they may break at spaces but not within a word.
            const QFontMetrics captionMetrics(grid().model()->headerData(section, Qt::Horizontal, Qt::FontRole).value<QFont>());
            for (const QString& word : grid().column(name).caption.split(' ', Qt::SkipEmptyParts))
                QVERIFY2(captionMetrics.horizontalAdvance(word) + 6 <= width, qPrintable(name + ": " + word));
        }
        // The width on screen had to grow to fit the long amount, yet the width reported for
        // keeping is still the designed 60. Otherwise one long price would widen the column for
        // good.
        QCOMPARE(grid().columnWidths().value("grdAramaViewNetMaliyet"), 60);
    }

    void pictureColumnsShowAPictureInTheirHeader()
    {
        // A column without a header picture yields a null icon here, which is what the last check
        // expects of the plain code column.
        const auto headerIcon = [](const widgets::DataGrid& grid, const char* column) {
            const int section = grid.model()->columnOf(QString::fromLatin1(column));
            return grid.model()->headerData(section, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        };
        QVERIFY(!headerIcon(grid(), "grdAramaViewResim").isNull());
        QVERIFY(!headerIcon(m_fixture->windows().sepetPage->grid(), "grdSepetViewResim").isNull());
        QVERIFY(headerIcon(grid(), "grdAramaViewstokkodu").isNull());
    }
};

// The test object is created after the application and destroyed before it, so the client windows
// held by m_fixture are gone while the application still exists.
QTEST_MAIN(ResultGridTest)
#include "tst_resultgrid.moc"
