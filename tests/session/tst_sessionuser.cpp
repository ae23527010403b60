/*
 * Runs the client's main window through a login as a customer, a representative or an office user
 * and checks what the session then shows or allows. A test builds its own ClientFixture, changes
 * the installation or the server's tables if it needs to, calls start() and then startSession(),
 * which answers the login and the customer lookup from callbacks. The order counts: start() saves
 * the installation and builds the windows from it, so installation fields are set before it, and a
 * modal callback is registered before the action that opens its window.
 */
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include "server/engine/Database.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// The widgets are found by object name at run time, so renaming one in the login window means
// changing it here too. The click comes last because it submits what the two fields hold at that
// moment.
void typeLogin(QWidget* login, const QString& code)
{
    login->findChild<QLineEdit*>("edtKullaniciKodu")->setText(code);
    login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
    login->findChild<QPushButton*>("btnEvet")->click();
}

// In the customer lookup: searches with the filter and chooses row `row` (or cancels when -1).
void pickCustomer(QWidget* lookup, const QString& nameFilter, int row, QStringList* listed = nullptr)
{
    // An empty filter leaves the field as the window set it up.
    if (!nameFilter.isEmpty())
        lookup->findChild<QLineEdit*>("cari_isim")->setText(nameFilter);
    // The grid is read straight after this click, so the search has to be finished when click()
    // returns.
    lookup->findChild<QPushButton*>("btnBul")->click();
    auto* grid = lookup->findChild<widgets::DataGrid*>("grdRehber");
    // Collects the first visible column of each row, and does so before either button closes the
    // lookup.
    if (listed) {
        for (int i = 0; i < grid->rowCount(); ++i)
            listed->append(grid->displayText(i, grid->visibleColumns().front()->name));
    }
    if (row < 0) {
        lookup->findChild<QPushButton*>("btnHayir")->click();
        return;
    }
    // Rows count from 0. The row is made current first because the button confirms the current
    // one.
    grid->setCurrentRow(row);
    lookup->findChild<QPushButton*>("btnEvet")->click();
}

// The caller's list is filled through the pointer while this function runs the event loop, so it
// must stay alive until the return. True means the wait ended in time, not that a login succeeded.
bool startSession(ClientWindows& client, const QString& code, int pickedRow, QStringList* listed = nullptr)
{
    // Captures by value: the callback runs on a later turn of the event loop, and the nested one
    // later still.
    whenModalOpens([=](QWidget* login) {
        typeLogin(login, code);
        // This code is itself a customer, so no lookup is expected and pickedRow goes unused. For
        // the others the lookup's callback is registered only after the login was submitted, so it
        // cannot act on the login window.
        if (code != "120.01.001")
            whenModalOpens([=](QWidget* lookup) { pickCustomer(lookup, {}, pickedRow, listed); }, "BaseRehberForm");
    }, "frmGirisEkrani");
    // Shown after the callback is registered, as the login it answers belongs to this first
    // showing.
    client.shell.show();
    // Ends on either outcome: the window is hidden again, as after a cancelled lookup, or its
    // first showing is complete. A test that needs an open window therefore checks isVisible() or
    // a later effect itself.
    return QTest::qWaitFor(
        [&] { return !client.shell.isVisible() || client.shell.firstShowingComplete(); },
        15000);
}


}  // namespace

// Takes the addresses handed to the system's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must remain a slot
    // with that name.
    void open(const QUrl& url) { opened << url.toString(); }
};

// Qt Test runs each private slot as a test, except the one ending in _data, which supplies the
// rows for the test of the same name.
class SessionUserTest : public QObject {
    Q_OBJECT
private slots:
    void representativePicksOnlyOwnCustomers()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        QStringList listed;
        QVERIFY(startSession(client, "PLS01", 0, &listed));
        QVERIFY(client.shell.isVisible());
        QVERIFY(!listed.isEmpty());
        const TProgramUser& user = *client.context.user;
        // The login code was PLS01, yet the session's customer code is the one chosen in the
        // lookup, and the status panel has to show that one.
        QVERIFY(!user.CariKodu.isEmpty());
        QCOMPARE(client.shell.statusPanel(0)->text(), "Cari Kodu : " + user.CariKodu);
        QCOMPARE(client.shell.statusPanel(2)->text(), QStringLiteral("Terminal No: 1"));
        QVERIFY(client.shell.isComponentVisible("btnPlasiyer"));
        QVERIFY(!client.shell.isComponentVisible("btnSatisDestek"));
        QVERIFY(client.shell.action("actMusteriBilgileri")->isEnabled());
        QVERIFY(client.shell.isComponentVisible("btnMusteriBilgi"));
    }

    void representativeWithoutAChoiceEndsTheProgram()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        // The result is ignored because a hidden window and a completed showing both give true;
        // the next line waits for the outcome that matters here.
        startSession(client, "PLS01", -1);
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 10000));
        QVERIFY(!client.context.session.open);
        // Cancelling the lookup must end the program without asking the user to confirm.
        QVERIFY(fixture.dialogs.questions().isEmpty());
    }

    void officeUserSeesSalesSupport()
    {
        ClientFixture fixture(ClientFixture::office());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "OFIS", 0));
        QVERIFY(client.shell.isComponentVisible("btnSatisDestek"));
        // The comparison is exact, including the space before the line break.
        QCOMPARE(client.shell.toolButton("btnSatisDestek")->text(), QStringLiteral("Satış \nDestek"));
    }

    void customerSeesItsRepresentativeAndNoStaffButtons()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(!client.shell.isComponentVisible("btnPlasiyer"));
        QVERIFY(!client.shell.isComponentVisible("btnSatisDestek"));
        QVERIFY(!client.shell.action("actMusteriBilgileri")->isEnabled());
        auto* card = client.shell.findChild<QGroupBox*>("grpTemsilci");
        // isHidden() reports whether the card itself was hidden, whatever the state of its
        // parents, which isVisible() would mix in.
        QVERIFY(card && !card->isHidden());
        QVERIFY(!client.shell.findChild<QLabel*>("lblTemsilciAdi")->text().isEmpty());
        client.context.properties->FCompanyWeb.clear();
    }

    // With a chat address the picture opens it for the mobile number made international;
    // without one (a demo installation) it does nothing and shows no hand cursor.
    void chatPictureOpensTheChatAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        // The number 0532 111 22 33, set by the test below, loses its spaces and its leading 0 and
        // gets 90 in front: 905321112233.
        QTest::newRow("with address") << "https://sohbet.example" << "https://sohbet.example/send?phone=905321112233";
        QTest::newRow("without address") << "" << "";
    }

    // The number comes from the database: whatever it holds stays one query value, and an
    // address that is not http/https is never handed to the system.
    void chatAddressKeepsTheNumberOneValue()
    {
        ClientFixture fixture;
        fixture.installation.clickToChatAddress = "https://sohbet.example";
        // The & would start a second query parameter and the # a fragment if the number went into
        // the address unescaped.
        fixture.execOnServer("update TB_PLSKAYIT set CEPTEL = '0532&text=merhaba#x'");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QCOMPARE(client.representativeCard->chatAddress(),
                 QStringLiteral("https://sohbet.example/send?phone=90532%26text%3Dmerhaba%23x"));
        // Decoding gives the whole text back under phone, with 90 in place of the leading 0, so
        // nothing was cut off or split.
        QCOMPARE(QUrlQuery(QUrl(client.representativeCard->chatAddress())).queryItemValue("phone", QUrl::FullyDecoded),
                 QStringLiteral("90532&text=merhaba#x"));

    }

    void chatOpensOnlyWebAddresses()
    {
        ClientFixture fixture;
        fixture.installation.clickToChatAddress = "file:///etc";
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        UrlRecorder browser;
        // Catches file addresses inside the test, so one let through would be recorded instead of
        // opened on the machine.
        QDesktopServices::setUrlHandler("file", &browser, "open");
        QTest::mouseClick(client.representativeCard->findChild<QLabel*>("imgTemsilciMesaj"), Qt::LeftButton);
        // Unset before the check: a failing QVERIFY returns at once, and the handler would then
        // still point to the destroyed recorder.
        QDesktopServices::unsetUrlHandler("file");
        QVERIFY(browser.opened.isEmpty());
    }

    void chatPictureOpensTheChatAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        ClientFixture fixture;
        fixture.installation.clickToChatAddress = address;
        fixture.execOnServer("update TB_PLSKAYIT set CEPTEL = '0532 111 22 33'");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QCOMPARE(client.representativeCard->chatAddress(), opened);
        auto* picture = client.representativeCard->findChild<QLabel*>("imgTemsilciMesaj");
        // Checks both directions: a hand cursor with an address, another cursor without one.
        QCOMPARE(picture->cursor().shape() == Qt::PointingHandCursor, !address.isEmpty());
        UrlRecorder browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        QTest::mouseClick(picture, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        // One click opens the address exactly once, or not at all in the row without an address.
        QCOMPARE(browser.opened, opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void rightsRowHidesThePosPages()
    {
        ClientFixture fixture;
        // The old row is deleted first so that only this one applies. Its two zeros are
        // SIPARIS_GECME and POS_KULLANIM; the other rights stay on, which shows that just the
        // matching parts are switched off.
        fixture.execOnServer("delete from TB_CARIYETKI where CARIKOD = '120.01.001';"
                             "insert into TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME, HAREKET_GORME, "
                             "YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME) "
                             "values ('120.01.001', 1, 0, 1, 1, 0, 1, 1, 1)");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(!client.shell.isComponentVisible("tabPos"));
        QVERIFY(!client.shell.isComponentVisible("tabPosMakbuz"));
        QVERIFY(client.shell.isComponentVisible("tabCariHareket"));
        QVERIFY(!client.context.user->SiparisGecebilme);
    }

    void exchangeRatesShowWhenTheServerAsks()
    {
        ClientFixture fixture;
        // Only the EUR rate is put back, so the dollar has no row and its label falls back to
        // 0,0000. The euro's 36.12345 is shown with four decimals and a decimal comma: 36,1235.
        fixture.execOnServer("update tb_ayarlar set DOVIZ_ISVISIBLE = 1;"
                             "delete from TB_DOVIZ; insert into TB_DOVIZ (DOVIZ_ID, DOVIZ_KODU, DOVIZ_DEGER) values (2, 'EUR', 36.12345)");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(!client.shell.findChild<QGroupBox*>("pnlDoviz")->isHidden());
        QCOMPARE(client.shell.findChild<QLabel*>("pnlEuro")->text(), QStringLiteral("Euro : 36,1235"));
        QCOMPARE(client.shell.findChild<QLabel*>("pnlDolar")->text(), QStringLiteral("Dolar : 0,0000"));
    }

    void erpDatabaseOpensFromTheServerSettings()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(client.data.openErpDatabase());
        db::Query query(client.data.dbNetsis());
        query.add("select count(*) as ADET from TBLCASABIT");
        QVERIFY(query.open().toInt("ADET") > 0);
    }

    // A data folder copied elsewhere (a backup restored, a second demo) reads its own ERP
    // file; a copy whose settings still name the original's folder is refused.
    void copiedDataFolderUsesItsOwnErpFile()
    {
        ClientFixture fixture;
        // The roles are reversed for convenience: the fixture's folder plays the copy, and this
        // duplicate of its files plays the original.
        QTemporaryDir original;
        const QDir data(fixture.dataFolder());
        for (const QString& name : data.entryList(QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), QDir(original.path()).filePath(name)));
        // The original's ERP customers go; the copy must not see that.
        server::Database::openErp(original.path()).exec(QStringLiteral("DELETE FROM TBLCASABIT"));

        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(client.data.openErpDatabase());
        db::Query query(client.data.dbNetsis());
        query.add("select count(*) as ADET from TBLCASABIT");
        // The duplicate's table was emptied above, so a count over 0 can only come from the
        // fixture's own file.
        QVERIFY(query.open().toInt("ADET") > 0);
        // Closed so that the next openErpDatabase() has to connect anew with the changed setting.
        client.data.dbNetsis().close();

        // The settings as an earlier demo wrote them: an absolute folder path.
        client.context.properties->vtHostName = fixture.dataFolder();
        QVERIFY(client.data.openErpDatabase());  // the folder's own path names its own file
        client.data.dbNetsis().close();

        client.context.properties->vtHostName = original.path();
        QVERIFY(!client.data.openErpDatabase());
        QCOMPARE(fixture.dialogs.lastMessage(),
                 QStringLiteral("Netsis Server'e bağlanamadı !...Sunucu ayarlarındaki ERP veritabanı başka bir veri "
                                "klasörüne ait (%1); bu veri klasörü yalnız kendi ERP dosyasıyla açılır.")
                     .arg(QDir::toNativeSeparators(original.path())));
        QVERIFY(!client.data.dbNetsis().connected());
    }

    void unreachableErpDatabaseIsToldAndStaysClosed()
    {
        ClientFixture fixture;
        // Only the ERP address is changed, so the login still works and the failure appears when
        // the ERP database is opened.
        fixture.execOnServer("update tb_ayarlar set VTSUNUCU_ADRES = '/yok/boyle/bir/klasor'");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001", 0));
        QVERIFY(!client.data.openErpDatabase());
        QVERIFY(fixture.dialogs.lastMessage().startsWith("Netsis Server'e bağlanamadı !..."));
        QVERIFY(!client.data.dbNetsis().connected());
    }

    void analysisPickListsHoldTheRepresentatives()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        auto* combo = new QComboBox;
        combo->setObjectName("cmbPlsPrim");
        // The empty list is put on the page before the login, since starting the session is what
        // has to fill it.
        client.shell.setPageContent("tabPlasiyer", combo);
        QVERIFY(startSession(client, "PLS01", 0));
        QVERIFY(combo->count() > 1);
        // The first entry carries its own text as data, whereas a representative is found by code,
        // as the next check does.
        QCOMPARE(combo->itemData(0).toString(), combo->itemText(0));
        QVERIFY(combo->findData("PLS01") >= 0);
    }

    void representativeSwitchesCustomerWithCtrlF1()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "PLS01", 0));
        const QString first = client.context.user->CariKodu;
        // Row 1, because the session started with row 0; choosing that again would leave the
        // customer code unchanged and the wait below would time out.
        whenModalOpens([](QWidget* lookup) { pickCustomer(lookup, {}, 1); }, "BaseRehberForm");
        client.shell.action("ackCariSecim")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return client.context.user->CariKodu != first; }, 10000));
        QCOMPARE(client.shell.statusPanel(0)->text(), "Cari Kodu : " + client.context.user->CariKodu);
        QCOMPARE(client.shell.statusPanel(2)->text(), QStringLiteral("Terminal No: 1"));
        QCOMPARE(client.shell.findChild<QLabel*>("pnlMusteriAdi")->text(), client.context.user->Cariisim);
    }
};

// The moc include below is needed because classes with Q_OBJECT are defined in this source file
// rather than in a header.
QTEST_MAIN(SessionUserTest)
#include "tst_sessionuser.moc"
