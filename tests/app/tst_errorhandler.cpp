/*
 * Checks how ErrorHandler sorts failures: signs of a lost connection lead to a reconnect or the
 * end of the session, other errors to a log line and an error window. The handling tests start a
 * client from a ClientFixture, pass exceptions to client.errors.handle() or let them escape from a
 * click, then read the log, the recorded dialogs and the session state. continueErrorWindow() has
 * to be called before each error that shows the window, or the modal window would hold the test.
 */
#include "core/Clock.h"
#include "app/ErrorHandler.h"
#include "app/KaveltraApplication.h"
#include "core/SilentAbort.h"
#include "db/DbError.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {
// A log that can't be opened counts as one without entries, so tests expecting no log line also
// pass when the file was never created.
QStringList logLines(const ErrorHandler& handler)
{
    QFile log(handler.logFilePath());
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}
// Logs in without the login window: the user code and terminal number are put into the context
// first, then the check itself must return 0.
void loginDirectly(ClientWindows& client)
{
    client.context.user->KullaniciKodu = "120.01.001";
    client.context.user->TerninalNo = 1;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest("120.01.001", "1234", 1), 0);
}
// Closes the next error window with "Devam", keeping the error text it showed.
void continueErrorWindow(QStringList& shown)
{
    // The list is captured by reference and filled later, when the window opens, so it has to
    // outlive that moment.
    whenModalOpens(
        [&shown](QWidget* window) {
            // Skips the first two lines of the memo and keeps the rest: "a", "b", "error" on three
            // lines gives "error".
            shown << window->findChild<QPlainTextEdit*>("memHATA")->toPlainText().section('\n', 2);
            window->findChild<QPushButton*>("btnDEVAM")->click();
        },
        "frmHata");
}
}  // namespace

class ErrorHandlerTest : public QObject {
    Q_OBJECT
private slots:
    void connectionSigns_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("connection");
        QTest::newRow("parametre") << "x Parametre nesnesi hatalı tanımlanmış. y" << true;
        QTest::newRow("closed dataset") << "cannot perform this operation on a closed dataset" << true;
        QTest::newRow("dbnetlib") << "[DBNETLIB][ConnectionWrite (send())." << true;
        QTest::newRow("baglanti") << "Bağlantı başarısız oldu" << true;
        QTest::newRow("10053") << "Socket Error # 10053" << true;
        QTest::newRow("10054") << "Socket Error # 10054 Connection reset" << true;
        // Differs from the recognised "Socket Error # 10054" only in its capitals, so the
        // comparison must not ignore case.
        QTest::newRow("case matters") << "socket error # 10054" << false;
        QTest::newRow("plain") << "Invalid column name 'X'" << false;
    }

    void connectionSigns()
    {
        QFETCH(QString, message);
        QFETCH(bool, connection);
        QCOMPARE(ErrorHandler::HataKontrol(message), connection);
    }

    void connectionErrorOnlyReopensTheDatabase()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        loginDirectly(client);
        // Set by hand so that the last check can tell whether the handler left the session open.
        client.context.session.open = true;
        client.errors.handle(nullptr, db::DbError("Socket Error # 10054"));
        QVERIFY(logLines(client.errors).isEmpty());
        QVERIFY(fixture.dialogs.messages().isEmpty());
        QVERIFY(client.data.dbSirket().connected());
        QVERIFY(client.context.session.open);
    }

    void unreachableServerEndsTheSession()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        loginDirectly(client);
        client.context.session.open = true;
        client.shell.show();
        // With a plain file standing under the folder's name, the folder can't simply be created
        // again, so the attempt to reconnect has to fail.
        QDir(fixture.dataFolder()).removeRecursively();
        QFile(fixture.dataFolder()).open(QIODevice::WriteOnly);  // a file where the data folder was
        client.errors.handle(nullptr, db::DbError("[DBNETLIB][ConnectionRead (recv()).]"));
        QCOMPARE(fixture.dialogs.messageTexts(),
                 QStringList{"Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"});
        QVERIFY(!client.context.session.open);
        // The shell may close only once the event loop runs, so it gets up to 5000 ms.
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 5000));
        QVERIFY(fixture.dialogs.questions().isEmpty());
        QVERIFY(logLines(client.errors).isEmpty());
    }

    void lostBackEndConnectionCountsAsConnectionError()
    {
        // This text holds none of the signs tested above; the kind Connection is enough by itself.
        // The second error has neither and is not a connection error.
        QVERIFY(ErrorHandler::isConnectionError(db::DbError("unable to open database file", db::DbError::Kind::Connection)));
        QVERIFY(!ErrorHandler::isConnectionError(db::DbError("no such column: X")));
    }

    void otherErrorsAppendOneLineEach()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // The clock stands still, so the time stamp in the log can be compared down to the second
        // however long the test takes.
        const ClockMoved clock(QDateTime(QDate(2026, 12, 22), QTime(10, 30)), Clock::Pace::Stopped);
        QStringList shown;
        continueErrorWindow(shown);
        client.errors.handle(nullptr, db::DbError("no such column: X"));
        // One call closes one window, so the second error needs its own.
        continueErrorWindow(shown);
        client.errors.handle(nullptr, std::runtime_error("ikinci hata"));
        const QStringList lines = logLines(client.errors);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(" :  : kv::db::DbError : no such column: X"));
        QVERIFY(lines[1].endsWith(" :  : std::runtime_error : ikinci hata"));
        QVERIFY(lines[0].startsWith("22.12.2026 10:30:00 : "));
        QCOMPARE(shown, (QStringList{"no such column: X", "ikinci hata"}));
    }

    void errorsEscapingAnEventHandlerReachTheHandler()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // The cast holds because main() below creates a KaveltraApplication as the application
        // object.
        auto* application = static_cast<KaveltraApplication*>(QCoreApplication::instance());
        application->setErrorHandler([&](QObject* sender, const std::exception& e) { client.errors.handle(sender, e); });
        QPushButton failing;
        QObject::connect(&failing, &QPushButton::clicked, [] { throw std::runtime_error("tıklama hatası"); });
        QPushButton silent;
        // SilentAbort ends an action without a report: this click may add neither a window nor a
        // log line, which leaves one of each from the other button.
        QObject::connect(&silent, &QPushButton::clicked, [] { throw SilentAbort(); });
        QStringList shown;
        continueErrorWindow(shown);
        // Real mouse events are sent, so the exception leaves the slot through event delivery, the
        // path this test is about.
        QTest::mouseClick(&failing, Qt::LeftButton);
        QTest::mouseClick(&silent, Qt::LeftButton);
        // The handler refers to the local client, so it is removed before the client goes out of
        // scope.
        application->setErrorHandler({});
        QCOMPARE(shown, QStringList{"tıklama hatası"});
        QCOMPARE(logLines(client.errors).size(), 1);
    }
};

// Written out instead of using QTEST_MAIN, which would create a plain QApplication without
// setErrorHandler().
int main(int argc, char** argv)
{
    kv::KaveltraApplication application(argc, argv);
    ErrorHandlerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorhandler.moc"
