/*
 * Checks the product detail panel, its F12 action and the OEM number page against a DataGrid that
 * stands in for the catalogue list. The panel and the page are attached to the grid first; the
 * tests then change its rows, current row or column visibility and expect the attached widget to
 * follow. Sample rows come from listRows or from the server database of ClientFixture, and edition
 * rules are switched through the shared context's properties and user.
 */
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "catalogue/ProductDetailOemPage.h"
#include "catalogue/ProductDetailPanel.h"
#include "catalogue/ProductDetailToggle.h"
#include "db/Query.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace kv;
using namespace kv::catalogue;
using kv::test::ClientFixture;

namespace {

// Sets the user code and terminal number in the context before the login, then loads the
// customer's data. Only the tests that read product data from the database call it; the others
// work with the client as started.
void logIn(ClientWindows& client)
{
    client.context.user->KullaniciKodu = "120.01.001";
    client.context.user->TerninalNo = 1;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest("120.01.001", "1234", 1), 0);
    client.customers.MusteriYukle("120.01.001", 1);
}

// Two rows chosen to differ in the fields the tests read: the first has discounts 1, 2, 4 and 5,
// the second only discount 7. The costs are given figures that the panel is expected to display,
// not to calculate, so changing a discount here does not change the expected cost.
db::ResultSet listRows()
{
    return db::ResultSet({"stok_kodu", "stok_adi", "liste_fiat", "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6",
                          "ORAN7", "netmaliyet", "KDVNETMALIYET"},
                         {{"DTY-001", "Yağ Filtresi", 1234.5, 10.0, 5.0, 0.0, 3.0, 2.0, 0.0, 0.0, 1023.46, 1207.68},
                          {"DTY-002", "Hava Filtresi", 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 12.5, 87.5, 103.25}});
}

// The catalogue's discount columns, as far as the panel follows them.
std::vector<widgets::GridColumn> discountColumns()
{
    // Pairs column grdAramaViewIskN with field ORANN for N from 1 to 7. The column name is what
    // visibility is switched by, the field is where the value comes from.
    std::vector<widgets::GridColumn> columns;
    for (int i = 1; i <= 7; ++i)
        columns.push_back({.name = QString("grdAramaViewIsk%1").arg(i), .field = QString("ORAN%1").arg(i)});
    columns.push_back({.name = "grdAramaViewstokkodu", .field = "stok_kodu"});
    return columns;
}

// Reads the formatted text, so thousands separator and decimals are checked too. The name must
// belong to an existing line edit, as the search result is used directly.
QString shown(const ProductDetailPanel& panel, const char* name)
{
    return panel.findChild<QLineEdit*>(name)->text();
}

}  // namespace

class ProductDetailTest : public QObject {
    Q_OBJECT
private slots:
    void panelShowsTheFocusedRow()
    {
        ClientFixture fixture;
        // Only DTY-002 gets an information text, so moving from the first row to the second must
        // change the memo from empty to filled. OR REPLACE sets the text even if the product
        // already has a record.
        fixture.execOnServer("INSERT OR REPLACE INTO erp.TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('DTY-002', "
                             "'Doblo 1.3 Multijet uyumlu')");
        ClientWindows& client = fixture.start();
        logIn(client);
        TProperties& p = *client.context.properties;
        p.IskKolon1 = "Genel 1";
        p.IskKolon4 = "Satır 1";
        p.IskKolon7 = "Satır 4";
        widgets::DataGrid list("grdAramaView");
        list.setColumns(discountColumns());
        ProductDetailPanel panel(client.context);
        // Called after the captions are set in the properties, since it carries them over to the
        // labels: IskKolon1 goes to lblGenel1, IskKolon4 to lblSatir1 and IskKolon7 to lblSatir4.
        panel.setDiscountCaptions();
        panel.attach(list);
        QCOMPARE(panel.title(), QStringLiteral("Ürün Bilgileri (F12)"));
        QCOMPARE(shown(panel, "numListeFiyati"), QString());

        // Loading rows is enough to fill the panel with the first one; no row is selected by hand.
        // 1234.5 appears as 1.234,50, and ORAN4 and ORAN5 land in numSatir1 and numSatir2.
        list.setResultSet(listRows());
        QCOMPARE(shown(panel, "numListeFiyati"), QStringLiteral("1.234,50"));
        QCOMPARE(shown(panel, "numGenel1"), QStringLiteral("10,00"));
        QCOMPARE(shown(panel, "numGenel2"), QStringLiteral("5,00"));
        QCOMPARE(shown(panel, "numSatir1"), QStringLiteral("3,00"));
        QCOMPARE(shown(panel, "numSatir2"), QStringLiteral("2,00"));
        QCOMPARE(shown(panel, "numNetMaliyet"), QStringLiteral("1.023,46"));
        QCOMPARE(shown(panel, "numKdvliNetMaliyet"), QStringLiteral("1.207,68"));
        QCOMPARE(panel.findChild<QLabel*>("lblGenel1")->text(), QStringLiteral("Genel 1"));
        QCOMPARE(panel.findChild<QLabel*>("lblSatir1")->text(), QStringLiteral("Satır 1"));
        QCOMPARE(panel.findChild<QLabel*>("lblSatir4")->text(), QStringLiteral("Satır 4"));
        QCOMPARE(panel.findChild<QPlainTextEdit*>("mmBilgi")->toPlainText(), QString());

        list.setCurrentRow(1);
        QCOMPARE(shown(panel, "numSatir4"), QStringLiteral("12,50"));
        QCOMPARE(shown(panel, "numKdvliNetMaliyet"), QStringLiteral("103,25"));
        QCOMPARE(panel.findChild<QPlainTextEdit*>("mmBilgi")->toPlainText(), QStringLiteral("Doblo 1.3 Multijet uyumlu"));

        // Same columns but no rows: the panel must clear its fields and the memo and not keep
        // showing the last product.
        list.setResultSet(db::ResultSet(listRows().columns(), {}));
        QCOMPARE(shown(panel, "numListeFiyati"), QString());
        QCOMPARE(panel.findChild<QPlainTextEdit*>("mmBilgi")->toPlainText(), QString());
    }

    // The digits list the discounts whose columns are visible. The first flag is for the group
    // holding discounts 1 to 3, the second for the group beginning with discount 4. In the 1237
    // case the second group is hidden although 7 is visible, and for "2" a single visible discount
    // keeps the first group.
    void discountsFollowTheirColumns_data()
    {
        QTest::addColumn<QString>("visibleDiscounts");
        QTest::addColumn<bool>("genelShown");
        QTest::addColumn<bool>("satirShown");
        QTest::newRow("all shown") << "1234567" << true << true;
        QTest::newRow("none shown") << "" << false << false;
        QTest::newRow("1 to 3 hidden") << "4567" << false << true;
        QTest::newRow("4 to 6 hidden, 7 shown") << "1237" << true << false;
        QTest::newRow("only the second") << "2" << true << false;
    }

    void discountsFollowTheirColumns()
    {
        QFETCH(QString, visibleDiscounts);
        QFETCH(bool, genelShown);
        QFETCH(bool, satirShown);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        widgets::DataGrid list("grdAramaView");
        list.setColumns(discountColumns());
        // Visibility is set before followColumns, so the panel has to take over the state it finds
        // and not only later changes.
        for (int i = 1; i <= 7; ++i)
            list.setColumnVisible(QString("grdAramaViewIsk%1").arg(i), visibleDiscounts.contains(QString::number(i)));
        ProductDetailPanel panel(client.context);
        panel.followColumns(list);
        const char* values[] = {"numGenel1", "numGenel2", "numGenel3", "numSatir1", "numSatir2", "numSatir3", "numSatir4"};
        // isVisibleTo also needs each parent up to the panel to be visible. In the 1237 case
        // numSatir4 must pass while the parent of lblSatir1 is hidden, so numSatir4 has to stay
        // outside that parent.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(panel.findChild<QLineEdit*>(values[i])->isVisibleTo(&panel),
                     visibleDiscounts.contains(QString::number(i + 1)));
        QCOMPARE(panel.findChild<QLabel*>("lblGenel1")->parentWidget()->isVisibleTo(&panel), genelShown);
        QCOMPARE(panel.findChild<QLabel*>("lblSatir1")->parentWidget()->isVisibleTo(&panel), satirShown);
        // List price and the two net costs do not depend on any discount column.
        for (const char* always : {"numListeFiyati", "numNetMaliyet", "numKdvliNetMaliyet"})
            QVERIFY(panel.findChild<QLineEdit*>(always)->isVisibleTo(&panel));
    }

    void informationCannotBeCopiedThroughTheKeyboard()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        ProductDetailPanel panel(client.context);
        panel.show();
        auto* memo = panel.findChild<QPlainTextEdit*>("mmBilgi");
        memo->setPlainText("Gizli bilgi metni");
        // The text is selected and focused so that an ordinary Ctrl+C would copy it; with no
        // selection the test would prove nothing.
        memo->selectAll();
        memo->setFocus();
        // Text already on the clipboard separates clearing from ignoring: if the key were merely
        // swallowed, this text would remain and the comparison with an empty string would fail.
        QGuiApplication::clipboard()->setText("önceden kopyalanan");
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(memo->toPlainText(), QStringLiteral("Gizli bilgi metni"));
    }

    void f12TogglesThePanel()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        auto* panel = client.shell.findChild<ProductDetailPanel*>("pnlIskonto");  // the search page's own
        QVERIFY(panel);
        QAction* f12 = client.shell.action("ackIskonto");
        // trigger() below runs the action directly without the keyboard, so the key binding is
        // checked separately here.
        QCOMPARE(f12->shortcut(), QKeySequence(Qt::Key_F12));
        // isHidden reports the panel's own hidden state, so the result does not depend on whether
        // the shell window is on screen.
        QVERIFY(!panel->isHidden());
        f12->trigger();
        QVERIFY(panel->isHidden());
        f12->trigger();
        QVERIFY(!panel->isHidden());
    }

    // Details are withheld only when both conditions meet: the first edition and a user with
    // Plasiyermi "H". A representative ("E") of that edition and a customer of another one keep
    // them.
    void brumoHidesDetailsFromCustomers_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("plasiyermi");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Brumo customer") << "Brumo" << "H" << false;
        QTest::newRow("Brumo representative") << "Brumo" << "E" << true;
        QTest::newRow("other edition customer") << "Velmora" << "H" << true;
    }

    void brumoHidesDetailsFromCustomers()
    {
        QFETCH(QString, edition);
        QFETCH(QString, plasiyermi);
        QFETCH(bool, enabled);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->FCompanyBr = edition;
        client.context.user->Plasiyermi = plasiyermi;
        // Edition and user must be in the context before this call, which sets the F12 action's
        // enabled state from them.
        applyDetailPanelShortcutEdition(client.context, client.shell);
        QCOMPARE(client.shell.action("ackIskonto")->isEnabled(), enabled);
        QTabWidget pgcAna;
        pgcAna.addTab(new QWidget, "Stok Listesi");
        // The tab widget takes ownership of the page in addTab, so it is not deleted here.
        // applyEdition follows addTab because its effect is checked on the page's tab, index 1.
        auto* oem = new ProductDetailOemPage(client.context);
        pgcAna.addTab(oem, ProductDetailOemPage::caption(*client.context.properties));
        oem->applyEdition();
        QCOMPARE(pgcAna.isTabVisible(1), enabled);
    }

    void oemPageShowsTheNumbersOfTheFocusedProduct()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client);
        // Takes the first product from the database instead of a made-up one, so code and name
        // match a real stock record when the page looks it up.
        db::Query product(client.data.dbSirket());
        product.add("select stok_kodu, stok_adi from tb_stoksabit order by stok_kodu");
        const db::ResultSet products = product.open();
        const QString code = products.text("stok_kodu");
        // Adds a recognisable number to that product. The page joins make and number, so ZZMARKA
        // and ZZ-4711 must appear as "ZZMARKA: ZZ-4711"; the test looks for it among all rows
        // because the product may have other numbers.
        fixture.execOnServer(QString("INSERT OR IGNORE INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) "
                                     "VALUES ('%1', 'ZZ-4711', 'ZZMARKA')").arg(code));
        widgets::DataGrid list("grdAramaView");
        list.setColumns(discountColumns());
        ProductDetailOemPage page(client.context);
        page.attach(list);
        list.setResultSet(products);
        page.show();
        QCOMPARE(page.findChild<QLabel*>("pnlStokKodu")->text(), code);
        QCOMPARE(page.findChild<QLabel*>("pnlStokAdi")->text(), products.text("stok_adi"));
        QCOMPARE(page.grid().column("grdv_OEM").caption, QStringLiteral("Oem Numaraları"));
        QStringList numbers;
        for (int row = 0; row < page.grid().rowCount(); ++row)
            numbers << page.grid().displayText(row, "grdv_OEM");
        QVERIFY2(numbers.contains("ZZMARKA: ZZ-4711"), qPrintable(numbers.join('|')));

        // The list is emptied while the page is hidden, so showing it again has to drop the
        // previous product's code and name.
        page.hide();
        list.setResultSet(db::ResultSet(products.columns(), {}));
        page.show();
        QCOMPARE(page.findChild<QLabel*>("pnlStokKodu")->text(), QString());
        QCOMPARE(page.findChild<QLabel*>("pnlStokAdi")->text(), QString());
    }

    void ferinCaptionsTheOemPage()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // Set before the page is built, because the grid caption is checked straight after
        // construction. This edition changes both the tab caption and the column heading, which
        // the previous test expects as "Oem Numaraları".
        client.context.properties->FCompanyBr = "ferin";
        ProductDetailOemPage page(client.context);
        QCOMPARE(ProductDetailOemPage::caption(*client.context.properties), QStringLiteral("Detaylı Bilgi"));
        QCOMPARE(page.grid().column("grdv_OEM").caption, QStringLiteral("Bilgi"));
    }
};

QTEST_MAIN(ProductDetailTest)
#include "tst_productdetail.moc"
