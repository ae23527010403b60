/*
 * Exercises the error window and the handler behind it on a client started by ClientFixture. An
 * error enters through client.errors.handle, directly or from a throwing event handler; it is
 * logged and shown in the modal window frmHata. handle() blocks while that window is open, so the
 * callback that answers it must be registered with whenModalOpens before the error is raised. The
 * tests of single buttons take another path: openWindow shows a TfrmHata without blocking, and the
 * test clicks on it directly.
 */
#include "core/Clock.h"
#include "app/ErrorHandler.h"
#include "app/KaveltraApplication.h"
#include "app/TfrmHata.h"
#include "core/ProgramVersion.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// What the customer cell looks like without a customer: code and name are both empty and just the
// separator is left.
const QString kNoCustomerCell = QStringLiteral("<TD Style=\"Color: Navy;\"><b> - <b>");

// Tries a line edit first and then a plain text edit. The name must belong to one of the two,
// because the second result is used unchecked.
QString text(QWidget* window, const char* name)
{
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    return window->findChild<QPlainTextEdit*>(name)->toPlainText();
}

void click(QWidget* window, const char* name)
{
    window->findChild<QPushButton*>(name)->click();
}

// The tests rely on one line per logged error. Empty parts are skipped, so "a\nb\n" counts as 2
// and not 3; a log that can't be opened counts as 0.
QStringList logLines(const ErrorHandler& handler)
{
    QFile log(handler.logFilePath());
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Sets up the session without showing any window: user fields first, then the password check, the
// customer's data and the open flag. A failed QCOMPARE leaves just this helper, so the calling
// test goes on with the session still closed.
void loginWithCustomer(ClientWindows& client)
{
    client.context.user->KullaniciKodu = "120.01.001";
    client.context.user->TerninalNo = 1;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest("120.01.001", "1234", 1), 0);
    client.customers.MusteriYukle("120.01.001", 1);
    client.context.session.open = true;
}

// Shows the main window and logs the customer in through the login window.
bool startAndLogin(ClientWindows& client)
{
    // Registered before show(), because showing the main window is what brings up the login
    // window.
    whenModalOpens(
        [](QWidget* login) {
            login->findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.01.001");
            login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
            click(login, "btnEvet");
        },
        "frmGirisEkrani");
    client.shell.show();
    // A reference, so the wait below sees the company name once the login fills it in. Without the
    // test for empty, a blank title would equal a blank name and end the wait too early.
    const QString& title = client.context.properties->Company;
    return QTest::qWaitFor([&] { return !title.isEmpty() && client.shell.windowTitle() == title; }, 15000);
}

// Answers the next `count` error windows with "Devam", keeping the error text each showed;
// `whileFirstOpen` runs while the first one is open.
void continueErrorWindows(int count, QStringList& shown, std::function<void()> whileFirstOpen = {})
{
    // The callback outlives this call and therefore copies its values; shown is held by reference
    // and must live until the last window has closed.
    whenModalOpens(
        [=, &shown](QWidget* window) {
            // Drops the two heading lines, so "DİKKAT! …\nTespit … : \nbirinci" leaves "birinci".
            shown << text(window, "memHATA").section('\n', 2);
            if (whileFirstOpen)
                whileFirstOpen();
            // Registers the answer for the next window before this one closes, since closing it
            // lets the next one open. The function argument is not passed on, so it runs once.
            if (count > 1)
                continueErrorWindows(count - 1, shown);
            click(window, "btnDEVAM");
        },
        "frmHata");
}

// Fills by hand the fields that describe an error and shows the window without blocking. The
// caller owns it although the shell is its parent; declared after the fixture, it is destroyed
// first and leaves the shell's children in time.
std::unique_ptr<TfrmHata> openWindow(ClientWindows& client)
{
    auto window = std::make_unique<TfrmHata>(client.context, &client.shell);
    window->fSenderClassName = "QPushButton";
    window->fClassName = "std::runtime_error";
    window->fCaption = "Velmora B2B";
    window->fVersion = ProgramVersion();
    window->fHata = TfrmHata::Heading + "tıklama hatası";
    window->show();
    return window;
}

}  // namespace

class ErrorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void anErrorOfAnEventHandlerOpensTheErrorWindow()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.shell.setWindowTitle("Velmora B2B");
        // A stopped clock makes the time shown in the window exact, so it can be compared to the
        // second.
        const ClockMoved clock(QDateTime(QDate(2026, 12, 22), QTime(10, 30)), Clock::Pace::Stopped);
        auto* application = static_cast<KaveltraApplication*>(QCoreApplication::instance());
        // Exceptions that escape an event handler reach this function together with the object
        // that was handling the event; its class name ends up in edtGONDEREN.
        application->setErrorHandler([&](QObject* sender, const std::exception& e) { client.errors.handle(sender, e); });
        QPushButton failing;
        QObject::connect(&failing, &QPushButton::clicked, [] { throw std::runtime_error("tıklama hatası"); });

        QMap<QString, QString> shown;
        bool toolWindowOnTop = false;
        // Starts true and is combined with each edit field and the memo, so a single editable one
        // turns it false for good.
        bool allReadOnly = true;
        whenModalOpens(
            [&](QWidget* window) {
                shown["caption"] = window->windowTitle();
                for (const char* name : {"edtZAMAN", "edtBASLIK", "edtSINIF", "edtGONDEREN", "edtVersiyon", "memHATA"})
                    shown[name] = text(window, name);
                // testFlags wants both flags present, not just one of them.
                toolWindowOnTop = window->windowFlags().testFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
                for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                    allReadOnly = allReadOnly && edit->isReadOnly();
                auto* memo = window->findChild<QPlainTextEdit*>("memHATA");
                allReadOnly = allReadOnly && memo->isReadOnly()
                              && memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
                click(window, "btnDEVAM");
            },
            "frmHata");
        // A simulated mouse click travels through the application's event delivery, where the
        // error handler applies. Calling failing.click() would run the slot directly and throw
        // into the test.
        QTest::mouseClick(&failing, Qt::LeftButton);
        // The handler refers to the local client, so it is removed before a failing check below
        // can leave the function.
        application->setErrorHandler({});

        QCOMPARE(shown["caption"], QStringLiteral("Hata"));
        QCOMPARE(shown["edtZAMAN"], QStringLiteral("22.12.2026 10:30:00"));
        QCOMPARE(shown["edtBASLIK"], QStringLiteral("Velmora B2B"));
        QCOMPARE(shown["edtSINIF"], QStringLiteral("std::runtime_error"));
        QCOMPARE(shown["edtGONDEREN"], QStringLiteral("QPushButton"));
        QCOMPARE(shown["edtVersiyon"], ProgramVersion());
        QCOMPARE(shown["memHATA"],
                 QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \ntıklama hatası"));
        QVERIFY(toolWindowOnTop);
        QVERIFY(allReadOnly);
        QVERIFY(fixture.dialogs.messages().isEmpty());
        QCOMPARE(logLines(client.errors).size(), 1);
        QVERIFY(!client.shell.findChild<TfrmHata*>());  // freed after it closed
    }

    void reportCarriesTheSessionCustomer()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        const auto beforeAnyCustomer = openWindow(client);
        // Positions in lines() count from 0: 14 is the customer cell, 24 the window caption and 33
        // the error text. A new line in the report's template shifts them.
        QCOMPARE(beforeAnyCustomer->report().lines().at(14), kNoCustomerCell);

        loginWithCustomer(client);
        const auto withCustomer = openWindow(client);
        const ErrorReport report = withCustomer->report();
        // The customer's name is expected in escaped form, as it goes into HTML.
        QCOMPARE(report.lines().at(14), "<TD Style=\"Color: Navy;\"><b>120.01.001 - "
                                            + ErrorReport::escaped(client.context.user->Cariisim) + "<b>");
        QCOMPARE(report.lines().at(24), QStringLiteral("Velmora B2B"));
        // The report keeps "\r\n" between the lines, while the memo of the window gives "\n".
        QCOMPARE(report.lines().at(33), "DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\ntıklama hatası");
    }

    void kaydetWritesTheReportAndCloses()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        const auto window = openWindow(client);
        const QString path = fixture.homeFolder() + "/rapor.html";
        // The file dialog is scripted, so its answer must be queued before the click that opens
        // it.
        fixture.dialogs.queueFileName(path);
        // The saved file has to match byte for byte, which covers the encoding as well as the
        // text.
        const QByteArray expected = window->report().bytes();
        click(window.get(), "btnKAYDET");

        QCOMPARE(fixture.dialogs.fileRequests().size(), 1);
        const ScriptedDialogs::FileRequest request = fixture.dialogs.fileRequests().first();
        QVERIFY(request.save);
        QCOMPARE(request.defaultName, QStringLiteral("Hata"));
        QCOMPARE(request.filter, QStringLiteral("*.html|*.html"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("html"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);
        QVERIFY(!window->isVisible());
    }

    void kaydetThatSavesNothingKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("messages");
        // With an empty name no answer is queued, and the dialog then counts as cancelled: no
        // message, no file. The %1 in the other row stands for the full path, which is known only
        // once the fixture has its home folder.
        QTest::newRow("cancelled") << QString() << QStringList();
        QTest::newRow("folder missing") << "missing/rapor.html" << QStringList{"Dosya kaydedilemedi: %1"};
    }

    void kaydetThatSavesNothingKeepsTheWindow()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, messages);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        const auto window = openWindow(client);
        const QString path = fileName.isEmpty() ? QString() : fixture.homeFolder() + "/" + fileName;
        if (!path.isEmpty())
            fixture.dialogs.queueFileName(path);
        click(window.get(), "btnKAYDET");
        QVERIFY(window->isVisible());
        QCOMPARE(fixture.dialogs.fileRequests().size(), 1);
        // Puts the path into the expected message; with no messages expected the list simply stays
        // empty.
        QCOMPARE(fixture.dialogs.messageTexts(), messages.replaceInStrings("%1", path));
        QVERIFY(path.isEmpty() || !QFile::exists(path));
    }

    void devamClosesAndTheSessionGoesOn()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        loginWithCustomer(client);
        const auto window = openWindow(client);
        click(window.get(), "btnDEVAM");
        QVERIFY(!window->isVisible());
        QVERIFY(client.context.session.open);
        // Closing with "Devam" must leave this flag unset, in contrast to leaving through btnExit.
        QVERIFY(!window->programEnded());
    }

    void cikisEndsTheProgramWithoutTheClosingQuestion()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // A real login with a visible main window is needed here, because that is the state in
        // which closing normally asks a question.
        QVERIFY(startAndLogin(client));
        QVERIFY(client.context.session.open);
        int windows = 0;
        QString caption;
        whenModalOpens(
            [&](QWidget* window) {
                ++windows;
                caption = text(window, "edtBASLIK");
                // Raised while the first window is open, this error would normally be shown next;
                // ending the program drops that second window.
                client.errors.handle(nullptr, std::runtime_error("sonraki hata"));
                click(window, "btnExit");
            },
            "frmHata");
        client.errors.handle(nullptr, std::runtime_error("ilk hata"));

        QVERIFY(!client.context.session.open);
        // The main window may go only after events have been processed, so the test waits instead
        // of checking at once.
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 5000));
        QVERIFY(fixture.dialogs.questions().isEmpty());
        QCOMPARE(windows, 1);  // the error raised meanwhile is only logged
        QCOMPARE(caption, client.context.properties->Company);
        // Both errors are in the log, although just the first had a window.
        QCOMPARE(logLines(client.errors).size(), 2);
    }

    void errorsRaisedWhileTheWindowIsOpenAreShownAfterIt()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QStringList shown;
        // Four errors arrive while "birinci" is on screen: the same text again, "ikinci" twice and
        // "üçüncü". The repeats get no window, so five errors give three windows but five log
        // lines.
        continueErrorWindows(3, shown, [&] {
            client.errors.handle(nullptr, std::runtime_error("birinci"));
            client.errors.handle(nullptr, std::runtime_error("ikinci"));
            client.errors.handle(nullptr, std::runtime_error("ikinci"));
            client.errors.handle(nullptr, std::logic_error("üçüncü"));
        });
        client.errors.handle(nullptr, std::runtime_error("birinci"));
        // Checked without waiting, so handle() must not return before the errors held back have
        // been shown too.
        QCOMPARE(shown, (QStringList{"birinci", "ikinci", "üçüncü"}));
        QCOMPARE(logLines(client.errors).size(), 5);
        QVERIFY(fixture.dialogs.messages().isEmpty());
    }

    void anUnwritableLogStillShowsTheWindow()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // Opening a folder for writing fails, which makes the log unwritable without touching
        // permissions.
        QVERIFY(QDir().mkpath(client.errors.logFilePath()));  // a folder where the log file belongs
        QStringList shown;
        continueErrorWindows(1, shown);
        client.errors.handle(nullptr, std::runtime_error("günlük yazılamadı"));
        QCOMPARE(shown, QStringList{"günlük yazılamadı"});
    }
};

// KaveltraApplication provides setErrorHandler, and the first test casts the running application
// to it, so the plain application of QTEST_MAIN would not do.
int main(int argc, char** argv)
{
    kv::KaveltraApplication application(argc, argv);
    ErrorWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorreport_window.moc"
