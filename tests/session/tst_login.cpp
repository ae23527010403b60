/*
 * Drives the login window through its widgets, found by object name, on a client that each test
 * starts from its own ClientFixture. The helper login() fills the boxes and clicks; the tests then
 * read the outcome from the window's visibility, client.context, the dialogs recorded by the
 * fixture and Ayarlar.ini in its home folder. The fixture is configured before start(), and the
 * window is built on the context that start() returns. Some tests change the settings file between
 * start() and the login to see how the window reacts.
 */
#include "app/TDataListeModul.h"
#include "core/IniFile.h"
#include "core/ProgramVersion.h"
#include "core/SettingsCipher.h"
#include "core/TProperties.h"
#include "session/TfrmGirisEkrani.h"
#include "support/ClientFixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

namespace {

struct LoginRun {
    bool windowClosed = false;
};

// Types into the login window and presses "Giriş".
LoginRun login(TfrmGirisEkrani& window, const QString& code, const QString& password, bool remember = false)
{
    // click() returns only after the login has run, so the visibility read at the end is already
    // its result. The window has to be shown first, or a login that leaves it open would look like
    // one that closed it.
    window.show();
    window.findChild<QLineEdit*>("edtKullaniciKodu")->setText(code);
    window.findChild<QLineEdit*>("edtKullaniciSifre")->setText(password);
    window.findChild<QCheckBox*>("chkSifre")->setChecked(remember);
    window.findChild<QPushButton*>("btnEvet")->click();
    return {!window.isVisible()};
}

QString iniValue(const ClientFixture& fixture, const QString& key)
{
    return IniFile(fixture.homeFolder() + "/Ayarlar.ini").readString("Giris", key, "<none>").value_or("<error>");
}

}  // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    // kind, installedCode and terminal describe the installation, typedCode and password what the
    // user enters. A wrong password leaves the window open for another try, while a code or
    // terminal that does not fit closes it.
    void loginResults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("installedCode");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sessionOpen");
        QTest::addColumn<bool>("windowClosed");
        QTest::addColumn<QString>("message");

        QTest::newRow("customer accepted") << 1 << "120.01.001" << 1 << "120.01.001" << "1234" << true << true << "";
        QTest::newRow("customer second terminal") << 1 << "120.01.001" << 2 << "120.01.001" << "1234" << true << true << "";
        QTest::newRow("wrong password stays open")
            << 1 << "120.01.001" << 1 << "120.01.001" << "4321" << false << false << "Şifreniz yanlış tekrar deneyiniz...";
        QTest::newRow("another user code") << 1 << "120.01.001" << 1 << "120.01.002" << "1234" << false << true
                                           << "Bu kullanıcı kodu ile giriş yapamazsınız...";
        QTest::newRow("code differs in case") << 1 << "PLS01" << 1 << "pls01" << "1234" << false << true
                                              << "Bu kullanıcı kodu ile giriş yapamazsınız...";
        QTest::newRow("terminal not defined") << 1 << "120.01.001" << 7 << "120.01.001" << "1234" << false << true
                                              << "Terminal Ayarları bulunamadı...";
        QTest::newRow("representative accepted") << 0 << "PLS01" << 3 << "PLS01" << "1234" << true << true << "";
        QTest::newRow("office accepted") << 0 << "OFIS" << 1 << "OFIS" << "1234" << true << true << "";
        // The quote and the SQL condition have to be taken as plain password text: the row expects
        // the ordinary wrong-password answer and no session.
        QTest::newRow("representative wrong password")
            << 0 << "PLS01" << 1 << "PLS01" << "' or 1=1 --" << false << false << "Şifreniz yanlış tekrar deneyiniz...";
    }

    void loginResults()
    {
        QFETCH(int, kind);
        QFETCH(QString, installedCode);
        QFETCH(int, terminal);
        QFETCH(QString, typedCode);
        QFETCH(QString, password);
        QFETCH(bool, sessionOpen);
        QFETCH(bool, windowClosed);
        QFETCH(QString, message);

        // The braces take login kind, terminal number and user code, an order that differs from
        // the columns above.
        ClientFixture fixture({kind, terminal, installedCode});
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        const LoginRun run = login(window, typedCode, password);
        QCOMPARE(client.context.session.open, sessionOpen);
        QCOMPARE(run.windowClosed, windowClosed);
        // The whole list is compared, so a second or unexpected dialog fails the row too; an empty
        // message column means no dialog at all.
        QCOMPARE(fixture.dialogs.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(iniValue(fixture, "bayi_kodu"), sessionOpen ? typedCode : QStringLiteral("<none>"));
    }

    void anotherUserCodeNeverConnects()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        login(window, "120.01.999", "1234");
        // The code is refused before the server is contacted, so the connection has to be still
        // closed here.
        QVERIFY(!client.data.dbSirket().connected());
    }

    void representativeWorksAsTerminalOne()
    {
        // Login kind 0 on terminal 4: afterwards the user object carries terminal 1, while the
        // connection string checked at the end still carries t4.
        ClientFixture fixture({0, 4, "PLS01"});
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        login(window, "PLS01", "1234");
        const TProgramUser& user = *client.context.user;
        QCOMPARE(user.TerninalNo, 1);
        QCOMPARE(user.Plasiyermi, QStringLiteral("E"));
        QCOMPARE(user.PlasiyerKodu, QStringLiteral("PLS01"));
        QVERIFY(!user.PlasiyerCariKisit.isEmpty());
        // The connection still announced the installation's terminal number.
        QVERIFY(client.data.dbSirket().connectionString().endsWith("Application Name=PLS01.t4.v" + ProgramVersion()));
    }

    void customerLoginLoadsTheCustomer()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        // The window hands the loading of the customer to this callback. The lambda holds a
        // reference to client, which has to stay alive as long as the window can call it.
        window.loadCustomer = [&](const QString& code, int terminal) { client.customers.MusteriYukle(code, terminal); };
        login(window, "120.01.001", "1234");
        const TProgramUser& user = *client.context.user;
        QCOMPARE(user.Plasiyermi, QStringLiteral("H"));
        QCOMPARE(user.KullaniciTipi, 0);
        QCOMPARE(user.CariKodu, QStringLiteral("120.01.001"));
        QVERIFY(!user.Cariisim.isEmpty());
        QVERIFY(user.SiparisGecebilme);
    }

    void initialPasswordForcesTheChange()
    {
        ClientFixture fixture;
        // Makes the password typed below the initial one, and is set before the client starts. The
        // login still opens the session and only raises passwordChangeRequired beside it.
        fixture.installation.initialPassword = "1234";
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        login(window, "120.01.001", "1234");
        QVERIFY(client.context.session.open);
        QVERIFY(client.context.session.passwordChangeRequired);
    }

    void rememberedPasswordIsNeverStoredInTheClear()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        {
            TfrmGirisEkrani window(client.context);
            login(window, "120.01.001", "1234", true);
        }
        const QString stored = iniValue(fixture, "Pass");
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("1234"));
        QCOMPARE(iniValue(fixture, "PassChk"), QStringLiteral("-1"));
        TfrmGirisEkrani again(client.context);
        again.show();
        // The stored text has to be reversible, because a new window shows the password again as
        // it was typed; a one-way digest would not do here.
        QCOMPARE(again.findChild<QLineEdit*>("edtKullaniciSifre")->text(), QStringLiteral("1234"));
        QCOMPARE(again.findChild<QLineEdit*>("edtKullaniciKodu")->text(), QStringLiteral("120.01.001"));
    }

    void untickedBoxEmptiesThePasswordEvenAfterAFailedLogin()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        {
            TfrmGirisEkrani window(client.context);
            login(window, "120.01.001", "1234", true);
        }
        TfrmGirisEkrani window(client.context);
        // Wrong password and unticked box: the login fails and the window stays open until
        // reject() closes it, yet the password saved by the first login has to go.
        login(window, "120.01.001", "bad", false);
        window.reject();
        QCOMPARE(iniValue(fixture, "Pass"), QString());
        QCOMPARE(iniValue(fixture, "PassChk"), QStringLiteral("0"));
    }

    void closedDatabasePortEndsTheLoginBeforeConnecting()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->QORHost = false;
        client.context.properties->WriteConnectionSettings(fixture.dataFolder(), fixture.dataFolder(), 1);
        TfrmGirisEkrani window(client.context);
        const LoginRun run = login(window, "120.01.001", "1234");
        QVERIFY(run.windowClosed);
        QVERIFY(!client.data.dbSirket().connected());
        QCOMPARE(fixture.dialogs.lastMessage(),
                 QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."));
    }

    // A broken Ayarlar.ini is told with the file and the remedy; the window stays open and a
    // login after the file is mended goes in.
    void brokenSettingsFileIsToldAndMendable_data()
    {
        QTest::addColumn<QString>("contents");  // {host}, {port}: values enciphered for this installation
        QTest::addColumn<QString>("problem");
        QTest::newRow("truncated") << "[Conn" << "[Connect] Host değeri yok";
        QTest::newRow("host in the clear") << "[Connect]\nHost=sql.velmora\n" << "[Connect] Host değeri çözülemiyor";
        // Proper cipher text, but made with another key, so deciphering has to report a failure
        // rather than deliver a wrong host.
        QTest::newRow("another installation's")
            << "[Connect]\nHost=" + SettingsCipher("AAAAAAAAAAAAAAAAAAAAAA").encipherSetting("sql.velmora") + "\n"
            << "[Connect] Host değeri çözülemiyor";
        // Host and port both decipher, so only the check of the number can refuse these last two
        // rows: 14x33 is no number, and 70000 lies above 65535, the highest TCP port.
        QTest::newRow("port not a number") << "[Connect]\nHost={host}\nPort={port:14x33}\n" << "[Connect] Port değeri bir sayı değil";
        QTest::newRow("port out of range") << "[Connect]\nHost={host}\nPort={port:70000}\n" << "[Connect] Port değeri 70000";
    }

    void brokenSettingsFileIsToldAndMendable()
    {
        QFETCH(QString, contents);
        QFETCH(QString, problem);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        const TProperties& profile = *client.context.properties;
        // The placeholders need the key the client itself uses; with another one the port rows
        // would already stop at Host.
        const SettingsCipher cipher(profile.FProgramKey);
        const QString path = fixture.homeFolder() + "/Ayarlar.ini";
        QFile mended(path);
        QVERIFY(mended.open(QIODevice::ReadOnly));
        const QByteArray good = mended.readAll();
        mended.close();
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The rows are written before an installation exists, so the cipher text is put in here.
        // Rows without a placeholder pass through unchanged.
        contents.replace("{host}", cipher.encipherSetting(fixture.dataFolder()));
        for (const QString port : {"14x33", "70000"})
            contents.replace("{port:" + port + "}", cipher.encipherSetting(port));
        broken.write(contents.toUtf8());
        broken.close();

        TfrmGirisEkrani window(client.context);
        QVERIFY(!login(window, "120.01.001", "1234").windowClosed);
        QVERIFY(!client.data.dbSirket().connected());
        const QString message = fixture.dialogs.lastMessage();
        QVERIFY2(message.startsWith("Bağlantı ayarları okunamadı: " + QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(problem), qPrintable(message));
        QVERIFY(message.contains("Satıcınızı arayın"));

        // The port check tells the same instead of opening on settings it cannot read.
        const int told = fixture.dialogs.messages().size();
        QTimer guard;  // closes a port check window opened by mistake, so the test cannot hang
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] {
            if (QWidget* opened = QApplication::activeModalWidget())
                opened->close();
        });
        guard.start(2000);
        // Emitting the signal acts like a click on the label's link. Directly connected slots run
        // before emit returns, so the message count can be compared at once.
        emit window.findChild<QLabel*>("lblPortKontrol")->linkActivated(QString());
        QCOMPARE(fixture.dialogs.messages().size(), told + 1);
        QCOMPARE(fixture.dialogs.lastMessage(), message);

        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(good);
        broken.close();
        // The same window is used again with code and password still in its boxes, so this press
        // has to read the mended file instead of repeating the earlier failure.
        window.findChild<QPushButton*>("btnEvet")->click();
        QVERIFY(client.context.session.open);
    }

    // Enter in the code and the password box moves the focus on and logs nobody in; the
    // password is shown as "*".
    void enterMovesTheFocusAndThePasswordShowsStars()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context, &client.shell);  // over the main window and its look
        window.show();
        // Keyboard focus belongs to the active window; without this wait focusWidget() could still
        // be null.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* code = window.findChild<QLineEdit*>("edtKullaniciKodu");
        auto* password = window.findChild<QLineEdit*>("edtKullaniciSifre");
        code->setText("120.01.001");
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), password);
        QTest::keyClicks(password, "1234");
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.findChild<QCheckBox*>("chkSifre"));
        QVERIFY(window.isVisible());
        QVERIFY(!client.context.session.open);
        // displayText() is what the box paints, four stars for four characters, while text() keeps
        // the real input for the login.
        QCOMPARE(password->displayText(), QStringLiteral("****"));
        QCOMPARE(password->text(), QStringLiteral("1234"));
    }

    void cancelChangesNothing()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        TfrmGirisEkrani window(client.context);
        window.show();
        window.findChild<QPushButton*>("btnHayir")->click();
        QVERIFY(!window.isVisible());
        QVERIFY(!client.context.session.open);
        QVERIFY(fixture.dialogs.messages().isEmpty());
    }
};

// QTEST_MAIN supplies main() and the QApplication that widgets need. The .moc file has to follow
// the class, because Q_OBJECT is used in a source file here.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
