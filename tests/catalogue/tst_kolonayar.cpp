/*
 * Drives the column settings window and the code that applies those settings to the catalogue
 * grid, against a server database prepared by ClientFixture. The tests mostly follow one path:
 * write a record with settingsUpdate, start the client, log in, then open the window or call
 * GetGridValues and compare the widgets, the grid or the stored row. Server rows and the fields of
 * client.context are the shared inputs, and they are set before the object under test reads them.
 * Saving is judged by reading the record back with storedRow, not by what the window shows.
 */
#include "app/TDataListeModul.h"
#include "catalogue/KolonAyar.h"
#include "catalogue/KolonAyarCheck.h"
#include "catalogue/KolonAyarGridValues.h"
#include "catalogue/KolonAyarTable.h"
#include "catalogue/ProductDetailPanel.h"
#include "db/Query.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "widgets/DataGrid.h"
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using namespace kv::catalogue;
using kv::test::ClientFixture;

namespace {

// Key of the customer record that most tests prepare and read back. The supplier status update in
// gridValuesShowAndHideTheGovernedColumns spells the same code out in its SQL, so the two must
// change together.
const QString Customer = QStringLiteral("120.01.001");

// Fills in the user code and terminal number before the login call and expects 0 from it. Only
// login kind 1 loads customer data afterwards; a representative logs in without that step.
// QCOMPARE returns from this helper alone, so after a failed login the calling test still runs on,
// with the failure recorded.
void logIn(ClientWindows& client, const ClientFixture::Terminal& terminal)
{
    client.context.user->KullaniciKodu = terminal.userCode;
    client.context.user->TerninalNo = terminal.terminalNo;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest(terminal.userCode, "1234", terminal.loginKind), 0);
    if (terminal.loginKind == 1)
        client.customers.MusteriYukle(terminal.userCode, terminal.terminalNo);
}

// Every visibility setting of one record set to the given value, then the listed exceptions.
QString settingsUpdate(const QString& table, const QString& key, const QString& code, int all,
                       const QHash<QString, int>& exceptions)
{
    // The title and multiplier are fixed here, so tests can tell an untouched record by 'Bayi
    // Fiyatı' and 1.25. With all = 1 and {kl_resim: 0} the list continues with kl_resim=0 and
    // gives 1 to each other setting.
    QStringList assignments{QStringLiteral("kl_baslik='Bayi Fiyatı'"), QStringLiteral("kl_carpan=1.25")};
    for (const KolonAyarSetting& setting : kolonAyarSettings())
        assignments << QStringLiteral("%1=%2").arg(setting.name).arg(exceptions.value(setting.name, all));
    // The four-argument form of arg fills all places in one pass, so a percent sign inside an
    // inserted value is not taken for a placeholder. Values go into the SQL unescaped, which suits
    // the plain literals used here.
    return QStringLiteral("update %1 set %2 where %3='%4'").arg(table, assignments.join(u','), key, code);
}

// Reads one record into a hash keyed by lower-case column name, so callers must look settings up
// with toLower(). An empty hash means that no record has this key, which the missing record test
// relies on.
QHash<QString, QVariant> storedRow(ClientWindows& client, const QString& table, const QString& key,
                                   const QString& code)
{
    db::Query query(client.data.dbSirket());
    query.add(QStringLiteral("select * from %1 where %2=:kod").arg(table, key));
    query.setText("kod", code);
    const db::ResultSet& row = query.open();
    QHash<QString, QVariant> values;
    if (row.isEmpty())
        return values;
    for (const QString& column : row.columns())
        values.insert(column.toLower(), row.value(column));
    return values;
}

// Rows are found by object name, which is the setting's name. The result is null for an unknown
// name, and callers dereference it directly.
KolonAyarCheck* row(TfrmKolonAyar& window, const QString& setting)
{
    return window.findChild<KolonAyarCheck*>(setting);
}

// A click on the row's check box.
void click(KolonAyarCheck* check)
{
    // mouseClick aims at the widget's centre by default; the point 6 pixels from the left edge, at
    // half height, lands on the box instead of the caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

// Gives the seven discounts distinct names, so that a row wired to the wrong discount shows up as
// a wrong caption. It must run before the window is built, because the captions are checked
// without any later refresh.
void nameDiscounts(TProperties& p)
{
    p.IskKolon1 = "Genel 1";
    p.IskKolon2 = "Genel 2";
    p.IskKolon3 = "Genel 3";
    p.IskKolon4 = "İsk 4";
    p.IskKolon5 = "KMP %";
    p.IskKolon6 = "İsk 6";
    p.IskKolon7 = "İsk 7";
}

// A catalogue grid with every governed column, all shown to begin with.
std::vector<widgets::GridColumn> catalogueColumns()
{
    // Name, field and caption are the same text, so a caption that differs later was set by the
    // code under test. The tests also walk this list to check visibility: a newly governed column
    // is covered only once it is added here, and the missing record test counts what is left of
    // these 22 columns.
    const QStringList names = {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi",
                               "grdAramaViewMarka", "grdAramaViewArac", "grdAramaViewFabrikaStok",
                               "grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
                               "grdAramaViewBakiye", "grdAramaViewIsk1", "grdAramaViewIsk2", "grdAramaViewIsk3",
                               "grdAramaViewIsk4", "grdAramaViewIsk5", "grdAramaViewIsk6", "grdAramaViewIsk7",
                               "grdAramaViewSizinFiat", "grdAramaViewKoliAdet", "grdAramaViewPuan",
                               "grdAramaViewPuanDeger", "grdAramaViewStokIcon"};
    std::vector<widgets::GridColumn> columns;
    for (const QString& name : names)
        columns.push_back({.name = name, .field = name, .caption = name});
    return columns;
}

}  // namespace

class KolonAyarTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsTheStoredSettings()
    {
        // The four stored values each lead to a different row: 0 is unchecked, 1 is checked, 2
        // hides the row, and 3 keeps it visible but gives it the value 2. So kl_marka=2 disappears
        // while kl_arac=3 stays and reports 2.
        ClientFixture fixture;
        fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1,
                                            {{"kl_resim", 0}, {"kl_marka", 2}, {"kl_arac", 3}}));
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        nameDiscounts(*client.context.properties);
        TfrmKolonAyar window(client.context, {});
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Ayarlar"));
        QCOMPARE(window.findChild<QLineEdit*>("edtBaslik")->text(), QStringLiteral("Bayi Fiyatı"));
        // The text is compared, not the number, which also pins the decimal comma and the two
        // decimals.
        QCOMPARE(window.findChild<QDoubleSpinBox*>("numCarpan")->text(), QStringLiteral("1,25"));
        QCOMPARE(row(window, "kl_resim")->checkState(), Qt::Unchecked);
        QCOMPARE(row(window, "kl_stok_kodu")->checkState(), Qt::Checked);
        QVERIFY(row(window, "kl_marka")->isHidden());
        QVERIFY(!row(window, "kl_arac")->isHidden());
        QCOMPARE(row(window, "kl_arac")->value(), 2);
        // The trailing space is part of the expected caption.
        QCOMPARE(row(window, "kl_tamamlayici")->text(), QStringLiteral("Tamamlayıcı "));
        QCOMPARE(row(window, "kl_isk1")->text(), QStringLiteral("Genel 1"));
        QCOMPARE(row(window, "kl_isk5")->text(), QStringLiteral("KMP %"));
        QCOMPARE(window.findChildren<KolonAyarCheck*>().size(), 30);
    }

    void savingWritesEverySettingOfTheUsersOwnRecord_data()
    {
        QTest::addColumn<bool>("representative");
        QTest::newRow("customer") << false;
        QTest::newRow("representative working for a customer") << true;
    }

    // Runs the same edits for both kinds of user, who differ only in table, key column and login.
    // The customer's settings are keyed by cari_kod in tb_carisabit, the representative's by
    // plasiyer_giris_kodu in tb_plasiyer.
    void savingWritesEverySettingOfTheUsersOwnRecord()
    {
        QFETCH(bool, representative);
        const ClientFixture::Terminal terminal =
            representative ? ClientFixture::representative() : ClientFixture::customer();
        const QString table = representative ? "tb_plasiyer" : "tb_carisabit";
        const QString key = representative ? "plasiyer_giris_kodu" : "cari_kod";
        ClientFixture fixture(terminal);
        const QHash<QString, int> start = {{"kl_resim", 0}, {"kl_marka", 2}, {"kl_arac", 3}, {"kl_isk7", 0}};
        // Gives the customer's record known values of its own, so the end of the test can show
        // that a representative's save left it alone.
        if (representative)
            fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1, {}));
        fixture.execOnServer(settingsUpdate(table, key, terminal.userCode, 1, start));
        ClientWindows& client = fixture.start();
        logIn(client, terminal);
        // For the representative this names a customer other than the record to be saved. A save
        // that went by CariKodu instead of the user's own code would show up in the customer's
        // row.
        client.context.user->CariKodu = Customer;
        int applied = 0;
        TfrmKolonAyar window(client.context, [&] { ++applied; });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QLineEdit*>("edtBaslik")->setText("Özel Fiyat");
        window.findChild<QDoubleSpinBox*>("numCarpan")->setValue(2.5);
        // kl_resim starts at 0 and kl_stok_kodu at 1, so the two clicks cover both directions,
        // switching on and switching off.
        click(row(window, "kl_resim"));
        click(row(window, "kl_stok_kodu"));
        // Despite its name, this is the button that saves, runs the callback and closes the
        // window.
        window.findChild<QPushButton*>("btnSepeteEkle")->click();

        QCOMPARE(applied, 1);
        QVERIFY(!window.isVisible());
        const QHash<QString, QVariant> stored = storedRow(client, table, key, terminal.userCode);
        QCOMPARE(stored.value("kl_baslik").toString(), QStringLiteral("Özel Fiyat"));
        QCOMPARE(stored.value("kl_carpan").toDouble(), 2.5);
        // Traced from the start values: kl_resim 0 is clicked to 1, kl_stok_kodu 1 is clicked to
        // 0, the hidden kl_marka keeps its 2, kl_arac goes in as 3 and comes back as 2, and
        // kl_isk7 stays 0. Each setting not listed must still be 1.
        const QHash<QString, int> expected = {{"kl_resim", 1}, {"kl_stok_kodu", 0}, {"kl_marka", 2}, {"kl_arac", 2},
                                              {"kl_isk7", 0}};
        // Both sides carry the setting's name, so a failure message says which setting differs.
        for (const KolonAyarSetting& setting : kolonAyarSettings())
            QCOMPARE(QString("%1=%2").arg(setting.name).arg(stored.value(setting.name.toLower()).toInt()),
                     QString("%1=%2").arg(setting.name).arg(expected.value(setting.name, 1)));
        if (representative) {
            const QHash<QString, QVariant> customer = storedRow(client, "tb_carisabit", "cari_kod", Customer);
            QCOMPARE(customer.value("kl_baslik").toString(), QStringLiteral("Bayi Fiyatı"));
            QCOMPARE(customer.value("kl_resim").toInt(), 1);
        }
    }

    void cancelWritesNothing()
    {
        ClientFixture fixture;
        fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1, {}));
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        int applied = 0;
        TfrmKolonAyar window(client.context, [&] { ++applied; });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Leaves a pending change from 1 to 0, without which an accidental save would write the
        // same value and go unnoticed.
        click(row(window, "kl_resim"));
        window.findChild<QPushButton*>("btnIptal")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(applied, 0);
        QCOMPARE(storedRow(client, "tb_carisabit", "cari_kod", Customer).value("kl_resim").toInt(), 1);
    }

    // No button is the default: Enter in the title, the multiplier or a row saves nothing.
    void enterSavesNothing()
    {
        ClientFixture fixture;
        fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1, {}));
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        int applied = 0;
        TfrmKolonAyar window(client.context, [&] { ++applied; });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* title = window.findChild<QLineEdit*>("edtBaslik");
        title->setFocus();
        // The typed text makes the title differ from the stored one, so a save triggered by any of
        // the Enter presses below would be visible in kl_baslik.
        QTest::keyClicks(title, " Yeni");
        for (QWidget* control : {static_cast<QWidget*>(title), static_cast<QWidget*>(window.findChild<QDoubleSpinBox*>("numCarpan")),
                                 static_cast<QWidget*>(row(window, "kl_resim"))}) {
            // Focus takes effect only in an active window, hence the wait above. The window must
            // still be open after each key press, since closing it would be the first sign that a
            // button had reacted.
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            QVERIFY(window.isVisible());
        }
        QCOMPARE(applied, 0);
        QCOMPARE(storedRow(client, "tb_carisabit", "cari_kod", Customer).value("kl_baslik").toString(),
                 QStringLiteral("Bayi Fiyatı"));
    }

    // Covers a user whose customer code has no record. The rows start at 2 yet stay visible,
    // unlike a stored 2, which hides its row. Saving must not create the record, and applying the
    // settings to a grid then hides 21 of the 22 columns.
    void missingRecordStartsEveryRowAtTwoAndSavesNothing()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        // Replaces the code after login, which still needs the existing customer.
        client.context.user->CariKodu = "999.99.999";
        TfrmKolonAyar window(client.context, {});
        window.show();
        for (KolonAyarCheck* check : window.findChildren<KolonAyarCheck*>()) {
            QVERIFY(!check->isHidden());
            QCOMPARE(check->value(), 2);
        }
        window.findChild<QPushButton*>("btnSepeteEkle")->click();
        QVERIFY(storedRow(client, "tb_carisabit", "cari_kod", "999.99.999").isEmpty());

        widgets::DataGrid grid("grdAramaView");
        grid.setColumns(catalogueColumns());
        KolonAyarGridValues(client.context, grid).GetGridValues();
        QCOMPARE(grid.visibleColumns().size(), std::size_t(1));  // only "Alım / Sepet" is not governed
    }

    void gridValuesShowAndHideTheGovernedColumns()
    {
        ClientFixture fixture;
        fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1,
                                            {{"kl_resim", 0}, {"kl_marka", 2}, {"kl_arac", 3}, {"kl_isk1", 0},
                                             {"kl_isk2", 2}, {"kl_isk3", 0}, {"kl_isk5", 0}}));
        // Comes after settingsUpdate, so that the 1 given to the listed settings cannot overwrite
        // this 0.
        fixture.execOnServer("update tb_carisabit set kl_TedarikciDurum=0 where cari_kod='120.01.001'");
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        // These properties also decide visibility, on top of the stored settings: two locations
        // hide the third stock status column, and PuanDeger = false hides the point value column
        // although its setting is 1.
        client.context.properties->StokDurum = 2;
        client.context.properties->PuanUygulamasi = true;
        client.context.properties->PuanDeger = false;
        widgets::DataGrid grid("grdAramaView");
        grid.setColumns(catalogueColumns());
        // Resim is already hidden and its setting is 0, so this checks that applying the settings
        // leaves it hidden and does not merely flip it.
        grid.setColumnVisible("grdAramaViewResim", false);
        ProductDetailPanel panel(client.context);
        KolonAyarGridValues values(client.context, grid);
        // Panel, shell and receiver are attached before GetGridValues, which passes the result on
        // to them during the call. The receiver must be called exactly once.
        values.attachDetailPanel(panel);
        values.attachShell(client.shell);
        QStringList received;
        values.addReceiver([&](const KolonAyarValues& v) { received << v.baslik; });
        values.GetGridValues();

        // Both 0 and 2 hide a column, as Isk1 and Isk2 show, while Arac with 3 stays visible.
        const QStringList hidden = {"grdAramaViewResim", "grdAramaViewMarka", "grdAramaViewFabrikaStok",
                                    "grdAramaViewStokDurumu2", "grdAramaViewIsk1", "grdAramaViewIsk2",
                                    "grdAramaViewIsk3", "grdAramaViewIsk5", "grdAramaViewPuanDeger"};
        for (const widgets::GridColumn& column : catalogueColumns())
            QCOMPARE(column.name + (grid.isColumnVisible(column.name) ? " shown" : " hidden"),
                     column.name + (hidden.contains(column.name) ? " hidden" : " shown"));
        QCOMPARE(grid.column("grdAramaViewSizinFiat").caption, QStringLiteral("Bayi Fiyatı"));
        QCOMPARE(received, QStringList{"Bayi Fiyatı"});
        QVERIFY(client.shell.isComponentVisible("tabPuan"));
        // The panel is never shown, so isVisible would be false for every child; isVisibleTo asks
        // whether the child would appear if the panel did. Fields numGenel1 to 3 follow Isk1 to 3
        // and numSatir1 onwards follows Isk4, so numSatir1 remains while numSatir2 goes with Isk5.
        QVERIFY(!panel.findChild<QLabel*>("lblGenel1")->isVisibleTo(&panel));
        QVERIFY(!panel.findChild<QLineEdit*>("numGenel3")->isVisibleTo(&panel));
        QVERIFY(panel.findChild<QLineEdit*>("numSatir1")->isVisibleTo(&panel));
        QVERIFY(!panel.findChild<QLineEdit*>("numSatir2")->isVisibleTo(&panel));
    }

    void stockStatusColumnsFollowTheLocationCount_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("locations");
        QTest::addColumn<QString>("shown");
        // Each digit of the last value stands for one status column, 1 for shown. A setting of 1
        // shows as many columns as there are locations, so two locations give 110; settings 0 and
        // 2 hide all three even with three locations.
        QTest::newRow("one location") << 1 << 1 << "100";
        QTest::newRow("two locations") << 1 << 2 << "110";
        QTest::newRow("three locations") << 1 << 3 << "111";
        QTest::newRow("hidden") << 0 << 3 << "000";
        QTest::newRow("withheld") << 2 << 3 << "000";
    }

    void stockStatusColumnsFollowTheLocationCount()
    {
        QFETCH(int, setting);
        QFETCH(int, locations);
        QFETCH(QString, shown);
        ClientFixture fixture;
        fixture.execOnServer(settingsUpdate("tb_carisabit", "cari_kod", Customer, 1, {{"kl_stok_durumu", setting}}));
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        client.context.properties->StokDurum = locations;
        widgets::DataGrid grid("grdAramaView");
        grid.setColumns(catalogueColumns());
        KolonAyarGridValues(client.context, grid).GetGridValues();
        QString actual;
        for (const char* name : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"})
            actual += grid.isColumnVisible(name) ? '1' : '0';
        QCOMPARE(actual, shown);
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc include has to
// follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(KolonAyarTest)
#include "tst_kolonayar.moc"
