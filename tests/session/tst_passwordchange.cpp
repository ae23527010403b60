/*
 * Checks the password change window from both ends: the messages and focus the user gets, and the
 * digest that is afterwards in the database. Most tests start a client, log in through
 * LoginService without a login window, fill the three boxes and click, then query the table over
 * the client's own connection. The refusal tests confirm that the old digest is still there.
 * Customers have one password column per terminal in tb_carisabit, while staff have a single one
 * in tb_plasiyer.
 */
#include "app/TDataListeModul.h"
#include "core/PasswordDigest.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "session/LoginService.h"
#include "session/TfrmUserPasswordChange.h"
#include "support/ClientFixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

namespace {

// Code and terminal are put on the user object first, since the service call is given no terminal
// number. A result of 0 means accepted. For login kind 1 the customer is then loaded by hand,
// because no login window is there to do it.
void logIn(ClientWindows& client, const ClientFixture::Terminal& terminal)
{
    client.context.user->KullaniciKodu = terminal.userCode;
    client.context.user->TerninalNo = terminal.terminalNo;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest(terminal.userCode, "1234", terminal.loginKind), 0);
    if (terminal.loginKind == 1)
        client.customers.MusteriYukle(terminal.userCode, terminal.terminalNo);
}

// The click runs the save before it returns, and an exception thrown by the save comes out of this
// function; the test for an unknown password column depends on that.
void fill(TfrmUserPasswordChange& window, const QString& old, const QString& fresh, const QString& again)
{
    window.findChild<QLineEdit*>("edtOldPassword")->setText(old);
    window.findChild<QLineEdit*>("edtNewPassword")->setText(fresh);
    window.findChild<QLineEdit*>("edtConfirmPassword")->setText(again);
    window.findChild<QPushButton*>("btnOk")->click();
}

// Returns the first column of the result whatever its name, so the statement should select a
// single value. open() has to run before result() is asked for its columns, an order that C++17
// guarantees for this expression.
QString stored(ClientWindows& client, const QString& sql)
{
    db::Query query(client.data.dbSirket());
    query.add(sql);
    return query.open().text(query.result().columns().first());
}

}  // namespace

class PasswordChangeTest : public QObject {
    Q_OBJECT
private slots:
    // The checks have an order. "new empty" and "repeat empty" also hold two differing passwords,
    // yet expect the message for an empty box, so emptiness is tested before equality. The last
    // column names the box that has to receive the focus for the correction.
    void refusals_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("old empty") << "" << "5678" << "5678" << "Şifre Boş Bırakılamaz" << "edtOldPassword";
        QTest::newRow("new empty") << "1234" << "" << "5678" << "Şifre Boş Bırakılamaz" << "edtNewPassword";
        QTest::newRow("repeat empty") << "1234" << "5678" << "" << "Şifre Boş Bırakılamaz" << "edtConfirmPassword";
        QTest::newRow("mismatch") << "1234" << "5678" << "5679" << "Şifreler Uyuşmuyor...." << "edtConfirmPassword";
        QTest::newRow("same") << "1234" << "1234" << "1234" << "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."
                              << "edtNewPassword";
        QTest::newRow("wrong old") << "9999" << "5678" << "5678" << "Eski şifreniz doğru değil. Tekrar deneyiniz..."
                                   << "edtOldPassword";
    }

    void refusals()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        TfrmUserPasswordChange window(client.context, false);
        window.show();
        // Without an active window focusWidget() is null, and the focus check below dereferences
        // it.
        QApplication::setActiveWindow(&window);
        fill(window, old, fresh, again);
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{message});
        QVERIFY(window.isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(stored(client, "select sifre1 from tb_carisabit where cari_kod='120.01.001'"), PasswordDigest("1234"));
    }

    // Enter walks through the boxes to "Tamam" and saves nothing on the way; every box shows "*".
    void enterMovesToTheNextControlAndNeverSaves()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        TfrmUserPasswordChange window(client.context, false);
        window.show();
        QApplication::setActiveWindow(&window);
        const QStringList boxes = {"edtOldPassword", "edtNewPassword", "edtConfirmPassword"};
        const QStringList typed = {"1234", "5678", "5678"};
        window.findChild<QLineEdit*>(boxes.first())->setFocus();
        for (int i = 0; i < boxes.size(); ++i) {
            auto* box = window.findChild<QLineEdit*>(boxes[i]);
            QCOMPARE(QApplication::focusWidget(), box);
            QTest::keyClicks(box, typed[i]);
            QCOMPARE(box->displayText(), QString(typed[i].size(), u'*'));
            // Each Return has to land on the box that the next round expects; after the third one
            // the focus is on btnOk, which has not been pressed.
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnOk"));
        QVERIFY(window.isVisible());
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
        QCOMPARE(stored(client, "select sifre1 from tb_carisabit where cari_kod='120.01.001'"), PasswordDigest("1234"));
    }

    void customerChangesOnlyItsTerminal()
    {
        ClientFixture fixture({1, 2, "120.01.001"});
        ClientWindows& client = fixture.start();
        // The same terminal as in the fixture. Number 2 selects the column sifre2, so the new
        // digest goes there and sifre1, the password of terminal 1, keeps the old one.
        logIn(client, {1, 2, "120.01.001"});
        TfrmUserPasswordChange window(client.context, false);
        window.show();
        fill(window, "1234", "Yeni5678", "Yeni5678");
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"Şifreniz başarıyla değiştirildi...."});
        QVERIFY(!window.isVisible());
        QCOMPARE(stored(client, "select sifre2 from tb_carisabit where cari_kod='120.01.001'"), PasswordDigest("Yeni5678"));
        QCOMPARE(stored(client, "select sifre1 from tb_carisabit where cari_kod='120.01.001'"), PasswordDigest("1234"));
    }

    void representativeChangesTheStaffRecord()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::representative());
        TfrmUserPasswordChange window(client.context, false);
        window.show();
        fill(window, "1234", "abcd", "abcd");
        QCOMPARE(stored(client, "select sifre from tb_plasiyer where plasiyer_giris_kodu='PLS01'"), PasswordDigest("abcd"));
    }

    void oldPasswordInOtherCaseIsRefused()
    {
        ClientFixture fixture(ClientFixture::office());
        // The mixed-case password is put in before the client starts. logIn() cannot be used here
        // because it logs in with "1234", so the user fields are set by hand. "Gizli" is accepted
        // at the login, and "gizli" then has to fail as the old password.
        fixture.execOnServer(
            QString("update tb_plasiyer set sifre='%1' where plasiyer_giris_kodu='OFIS'").arg(PasswordDigest("Gizli")));
        ClientWindows& client = fixture.start();
        client.context.user->KullaniciKodu = "OFIS";
        client.context.user->KullaniciTipi = 2;
        TfrmUserPasswordChange window(client.context, false);
        QCOMPARE(LoginService(client.context).KullaniciGirisTest("OFIS", "Gizli", 0), 0);
        window.show();
        fill(window, "gizli", "yeni", "yeni");
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."));
    }

    void compulsoryModeCannotBeLeftBeforeAChange()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        TfrmUserPasswordChange window(client.context, true);
        window.show();
        window.findChild<QPushButton*>("btnCancel")->click();
        window.close();
        QVERIFY(window.isVisible());
        // Cancel and close() are each refused with the same message, hence two entries. The
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(fixture.dialogs.messageTexts(),
                 (QStringList{"İlk şifreyi kesinlikle değiştirmeniz gerekiyor...",
                              "İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."}));
        fill(window, "1234", "5678", "5678");
        QVERIFY(!window.isVisible());
        // A successful change lifts the compulsory mode, and only then does the window close.
        QVERIFY(!window.Zorunlu());
    }

    void terminalWithoutPasswordColumnFailsAndWritesNothing()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client, ClientFixture::customer());
        // Changed after the login, which needs a valid terminal. The save then looks for a
        // password column of terminal 9 and has to stop with UnknownField before anything is
        // written.
        client.context.user->TerninalNo = 9;
        TfrmUserPasswordChange window(client.context, false);
        window.show();
        bool failed = false;
        try {
            fill(window, "1234", "5678", "5678");
        } catch (const db::DbError& error) {
            failed = error.kind() == db::DbError::Kind::UnknownField;
        }
        QVERIFY(failed);
        QCOMPARE(stored(client, "select sifre1 from tb_carisabit where cari_kod='120.01.001'"), PasswordDigest("1234"));
    }
};

QTEST_MAIN(PasswordChangeTest)
#include "tst_passwordchange.moc"
