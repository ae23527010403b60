/*
 * Drives a client and its update wizard against a local server that offers a signed release, and
 * checks what the dialogs say and what happens to the files. init() gives every test a fresh
 * server, signer, program folder and release folder; publish() then signs the release folder and
 * puts it on the server, and startClient() points a client at it. The dialogs are modal, so a
 * handler must be registered with whenModalOpens before the call that opens the dialog.
 * clickInTurn presses the wizard's buttons from timers while the modal loop runs, and snapshot()
 * compares whole folders.
 */
#include "core/ProgramVersion.h"
#include "support/ClientFixture.h"
#include "support/LocalUpdateServer.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "support/TempHome.h"
#include "support/WebUpdateWizard.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

const QByteArray kOldProgram = "#!/bin/sh\necho eski\n";
// Writes its own arguments to baslatildi.txt in its own folder. The file shows that the new copy
// was really started, and with which command line.
const QByteArray kNewProgram = "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/baslatildi.txt\"\n";

void writeFile(const QString& path, const QByteArray& content, bool executable = false)
{
    // A fresh TempHome has no Media folder, and QFile::open does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns only from this helper: a failed open marks the test as failed, but the
    // caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // Without the owner's execute bit the script could not be started as a program.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Maps each file's path, relative to the folder, to its content, so that two different folders
// compare equal when they hold the same files. Permissions and empty folders are not part of the
// comparison.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, so a leftover dot file from an installation would make the
    // comparison fail.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// Clicks the wizard's buttons in turn, each once it shows ("a|b": whichever shows first),
// polling on timers so that the wizard's own waits are never blocked. `beforeClick` sees the
// wizard before each click; `clicked` lists what was clicked.
void clickInTurn(QPointer<QWidget> wizard, QStringList names, std::function<void(QWidget*)> beforeClick,
                 std::shared_ptr<QStringList> clicked, int triesLeft = 500)
{
    // The QPointer turns null when the wizard is destroyed, which ends the chain of timers even if
    // names are left.
    if (!wizard || names.isEmpty())
        return;
    for (const QString& name : names.first().split(u'|')) {
        auto* button = wizard->findChild<QPushButton*>(name);
        if (button && button->isVisible() && button->isEnabled()) {
            if (beforeClick)
                beforeClick(wizard);
            *clicked << name;
            names.removeFirst();
            // Both timers are set before the click runs. If the click opens a dialog of its own
            // and does not return for a while, the next poll still fires inside that dialog's
            // loop. The button is the first timer's context, so the click is dropped if the button
            // is destroyed first.
            QTimer::singleShot(0, button, &QPushButton::click);
            // Leaves out triesLeft, so the next button gets the full 500 tries again.
            QTimer::singleShot(20, [=] { clickInTurn(wizard, names, beforeClick, clicked); });
            return;
        }
    }
    // 500 tries 20 ms apart are about 10 s for one button. Closing the wizard then lets its modal
    // loop end, and the test fails on its own checks instead of hanging.
    if (triesLeft == 0) {
        wizard->close();
        return;
    }
    QTimer::singleShot(20, [=] { clickInTurn(wizard, names, beforeClick, clicked, triesLeft - 1); });
}

// A label of this name must exist under the wizard; the pointer is used unchecked.
QString labelText(QWidget* wizard, const char* name) { return wizard->findChild<QLabel*>(name)->text(); }

// click() runs the button's handlers before it returns, so the handler for a dialog they open must
// be registered before this is called.
void typeLoginAndPressGiris(QWidget* login)
{
    login->findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.01.001");
    login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
    login->findChild<QPushButton*>("btnEvet")->click();
}

}  // namespace

// Holds the server, the signer and the two folders as members, so that the helpers and the
// handlers of every test work on the same set.
class UpdateWizardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalUpdateServer> m_server;
    std::unique_ptr<UpdateSigner> m_signer;
    // The installed program, which an update changes.
    std::unique_ptr<TempHome> m_program;
    // What publish() signs and uploads; its files must be written before publish() is called.
    std::unique_ptr<TempHome> m_release;

    // The server offers this version of the release folder.
    void publish(const QString& version)
    {
        // The control file is made from the release folder as it is now. The files go below the
        // same path, under their names relative to that folder.
        m_server->put("private/Velmora/KVupdate.inf", m_signer->controlFile(m_release->path(), version, "Yeni katalog sayfası"));
        for (auto [name, content] : snapshot(m_release->path()).asKeyValueRange())
            m_server->put("private/Velmora/" + name, content);
    }

    ClientWindows& startClient(ClientFixture& fixture, const QString& serverAddress)
    {
        // Set before start(), while the settings below belong to the started client and are
        // changed before a login uses them.
        fixture.installation.updateServerAddress = serverAddress;
        ClientWindows& client = fixture.start();
        platform::UpdateSettings& settings = client.updates.settings;
        settings.programFolder = m_program->path();
        settings.programFile = m_program->file("kaveltra");
        // The restarted copy must get these arguments back; newerVersionAtGiris checks its command
        // line for them.
        settings.arguments = {"--home", fixture.homeFolder()};
        settings.publicKeyPem = m_signer->publicKeyPem();
        // The local server's own certificate is the authority, so the client accepts the
        // connection to it.
        settings.authorities = {m_server->certificate()};
        return client;
    }

    // Drops the last character, so the address ends at the port like the dead server's address in
    // the tests below.
    QString serverAddress() const { return m_server->url().toString().chopped(1); }

private slots:
    // QtTest runs this before every test function and every data row. Both folders get the same
    // two paths with different content, so after an update they are equal only if both files were
    // replaced.
    void init()
    {
        m_server = std::make_unique<LocalUpdateServer>();
        m_signer = std::make_unique<UpdateSigner>();
        m_program = std::make_unique<TempHome>();
        m_release = std::make_unique<TempHome>();
        writeFile(m_program->file("kaveltra"), kOldProgram, true);
        writeFile(m_program->file("Media/katalog.pdf"), "eski katalog");
        writeFile(m_release->file("kaveltra"), kNewProgram, true);
        writeFile(m_release->file("Media/katalog.pdf"), "yeni katalog");
    }

    // "Giriş" finds the newer version; the wizard installs it and starts the new copy, or
    // refuses a tampered file and leaves the program as it was. No login happens either way.
    void newerVersionAtGiris_data()
    {
        QTest::addColumn<bool>("tampered");
        QTest::newRow("installs and restarts") << false;
        QTest::newRow("tampered file") << true;
    }

    void newerVersionAtGiris()
    {
        QFETCH(bool, tampered);
        publish("99.0.0.0");
        // Swapped after signing: the control file was made from the 12 bytes of "yeni katalog",
        // while the server now sends 13, since İ takes two bytes in UTF-8.
        if (tampered)
            m_server->put("private/Velmora/Media/katalog.pdf", "YENİ katalog");
        const QMap<QString, QByteArray> before = snapshot(m_program->path());
        ClientFixture fixture;
        ClientWindows& client = startClient(fixture, serverAddress());
        QStringList versions, results;
        auto clicked = std::make_shared<QStringList>();
        // The login's handler registers the wizard's handler before it presses the button, because
        // that press is what opens the wizard.
        whenModalOpens([&](QWidget* login) {
            whenModalOpens([&, clicked](QWidget* wizard) {
                clickInTurn(wizard, {"btnNext", "btnNext", "btnGetUpdates", "btnRestart|btnExit"}, [&](QWidget* w) {
                    // Runs before each of the four clicks: the first entry is what the wizard
                    // found, the last is the outcome shown when the final button is pressed.
                    versions << labelText(w, "lblVersionResult");
                    results << labelText(w, "lblResult");
                }, clicked);
            }, "WebUpdateWizard", 10000);
            typeLoginAndPressGiris(login);
        }, "frmGirisEkrani");
        client.shell.show();
        // Both outcomes end the program, so the shell's disappearance marks the end of the
        // wizard's work.
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 20000));
        QVERIFY(!client.context.session.open);
        QVERIFY(client.context.user->CariKodu.isEmpty());
        // Fewer than four clicks would mean that clickInTurn gave up waiting for a button.
        QCOMPARE(clicked->size(), 4);
        QCOMPARE(versions.first(), QString("Yeni sürümü bulundu"));
        const QString result = results.last();
        if (tampered) {
            QCOMPARE(result, QString("Güncelleme yüklemesi yapılamadı"));
            QCOMPARE(clicked->last(), QString("btnExit"));
            QCOMPARE(snapshot(m_program->path()), before);
            return;
        }
        QVERIFY(result.startsWith("Güncelleme tamamlandı ..."));
        QCOMPARE(clicked->last(), QString("btnRestart"));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(m_program->file("baslatildi.txt")); }, 10000));
        QFile started(m_program->file("baslatildi.txt"));
        // The shell creates the file empty before echo writes to it, so its existence alone does
        // not mean that the arguments are there.
        QVERIFY(QTest::qWaitFor([&] { return started.size() > 0; }, 5000));
        started.open(QIODevice::ReadOnly);
        // The new copy gets the configured arguments, followed by the process id of the program
        // that started it, here the test itself.
        QCOMPARE(QString::fromUtf8(started.readAll()).trimmed(),
                 QString("--home %1 --after-update %2").arg(fixture.homeFolder()).arg(QCoreApplication::applicationPid()));
        // The new program wrote baslatildi.txt itself; without it the folder must match the
        // release exactly, with no file left over or missing.
        QMap<QString, QByteArray> installed = snapshot(m_program->path());
        installed.remove("baslatildi.txt");
        QCOMPARE(installed, snapshot(m_release->path()));
        QFile log(QDir(fixture.homeFolder()).filePath("UPDATE.LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Güncelleme tamamlandı"));
    }

    // The "Neler Yeni" text opens, from its pop-up entry, in a read-only window of its own.
    void newsOpensInATextWindow()
    {
        publish("99.0.0.0");
        platform::UpdateSettings settings;
        settings.controlAddress = m_server->url("private/Velmora/KVupdate.inf").toString();
        settings.programFolder = m_program->path();
        settings.runningVersion = ProgramVersion();
        settings.publicKeyPem = m_signer->publicKeyPem();
        settings.authorities = {m_server->certificate()};
        platform::ProgramUpdate update(settings);
        QString shownText, title;
        bool readOnly = false;
        whenModalOpens([&](QWidget* window) {
            title = window->windowTitle();
            auto* text = window->findChild<QPlainTextEdit*>("memMetin");
            shownText = text->toPlainText();
            readOnly = text->isReadOnly();
            window->close();
        }, "frmMetinGoster");
        auto clicked = std::make_shared<QStringList>();
        whenModalOpens([&, clicked](QWidget* wizard) {
            clickInTurn(wizard, {"btnNext"}, {}, clicked);
            QPointer<QWidget> guard(wizard);
            // A shared function, so that it can hand itself to the next timer until the news text
            // is visible.
            auto openMenu = std::make_shared<std::function<void()>>();
            *openMenu = [=] {
                if (!guard)
                    return;
                auto* news = guard->findChild<QPlainTextEdit*>("memWhatsNew");
                if (!news->isVisible()) {
                    QTimer::singleShot(20, *openMenu);
                    return;
                }
                // Set before the signal, because the emit may not return until the menu closes;
                // the timer then fires in the menu's own loop. Down selects the first entry and
                // Return triggers it.
                QTimer::singleShot(50, [] {
                    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                        QTest::keyClick(menu, Qt::Key_Down);
                        QTest::keyClick(menu, Qt::Key_Return);
                    }
                });
                emit news->customContextMenuRequested(QPoint(5, 5));
                // Closing the wizard without installing makes run() return NotUpdated.
                guard->close();
            };
            QTimer::singleShot(20, *openMenu);
        }, "WebUpdateWizard");
        QCOMPARE(support::WebUpdateWizard::run(update), support::WebUpdateWizard::Outcome::NotUpdated);
        QCOMPARE(title, QString("Neler Yeni"));
        QCOMPARE(shownText, QString("Yeni katalog sayfası"));
        QVERIFY(readOnly);
    }

    // Nothing newer, or no answer: the login goes on.
    void loginGoesOnWithoutNewerVersion_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("server down") << "down";
        QTest::newRow("same version") << "same";
        QTest::newRow("not configured") << "none";
    }

    void loginGoesOnWithoutNewerVersion()
    {
        QFETCH(QString, server);
        publish(ProgramVersion());
        // "down" is a port where nothing answers, "none" an empty address, and "same" the real
        // server, which offers the running version.
        const QString address = server == "down" ? QString("https://127.0.0.1:1")
            : server == "none"                   ? QString()
                                                 : serverAddress();
        ClientFixture fixture;
        ClientWindows& client = startClient(fixture, address);
        QVERIFY(startSession(client, "120.01.001"));
        QVERIFY(client.context.session.open);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // After login a required version other than the program's runs the wizard; when it
    // returns, the program ends with the failure message.
    void requiredVersionDiffers_data()
    {
        QTest::addColumn<QString>("required");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("wizardSays");
        // An empty required version also counts as different from the program's.
        QTest::newRow("empty, no server") << "" << false << "Sunucu veya güncelleme bağlantısı kurulamadı";
        QTest::newRow("without build number, nothing newer") << "1.0.0" << true << "Yeni sürüm mevcut değil.";
    }

    void requiredVersionDiffers()
    {
        QFETCH(QString, required);
        QFETCH(bool, serverUp);
        QFETCH(QString, wizardSays);
        publish(ProgramVersion());
        ClientFixture fixture;
        fixture.execOnServer(QString("update tb_ayarlar set VERSIYON = '%1'").arg(required));
        ClientWindows& client = startClient(fixture, serverUp ? serverAddress() : QString("https://127.0.0.1:1"));
        QString said;
        auto clicked = std::make_shared<QStringList>();
        whenModalOpens([&, clicked](QWidget* wizard) {
            // The label is read before the click, while the wizard still shows it.
            clickInTurn(wizard, {"btnExit"}, [&](QWidget* w) { said = labelText(w, "lblVersionResult"); }, clicked);
        }, "WebUpdateWizard", 20000);
        startSession(client, "120.01.001");
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 10000));
        QCOMPARE(said, wizardSays);
        QCOMPARE(fixture.dialogs.lastMessage(), QString("Güncelleme başarısız.."));
        QVERIFY(!client.context.session.open);
    }

    // An installation from the distribution package: the server's newer version is not even
    // asked for at "Giriş"; after login the required version runs the wizard, which only says
    // that the package manager updates this installation, and the program ends. No file of the
    // program folder changes, and installing is refused outright.
    void packageManagedInstallationIsLeftToThePackageManager()
    {
        publish("99.0.0.0");
        const QMap<QString, QByteArray> before = snapshot(m_program->path());
        ClientFixture fixture;
        fixture.execOnServer("update tb_ayarlar set VERSIYON = '99.0.0.0'");
        ClientWindows& client = startClient(fixture, serverAddress());
        // Must be set before the login, which is where the update check would start.
        client.updates.settings.packageManaged = true;
        QString said;
        QStringList buttons;
        auto clicked = std::make_shared<QStringList>();
        whenModalOpens([&, clicked](QWidget* wizard) {
            clickInTurn(wizard, {"btnExit"}, [&](QWidget* w) {
                said = labelText(w, "lblResult");
                for (auto* button : w->findChildren<QPushButton*>())
                    if (button->isVisible())
                        buttons << button->objectName();
            }, clicked);
        }, "WebUpdateWizard", 20000);
        startSession(client, "120.01.001");
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 10000));
        QCOMPARE(said, QString("Bu kurulum paket yöneticisi ile güncellenir; programı güncellemek için "
                               "dağıtımınızın paket yöneticisini kullanın."));
        QCOMPARE(buttons, QStringList({"btnExit"}));
        QCOMPARE(fixture.dialogs.lastMessage(), QString("Güncelleme başarısız.."));
        // Not even the control file was requested, although a newer version was published.
        QCOMPARE(m_server->requestCount(), 0);

        platform::ProgramUpdate update(client.updates.settings);
        // Calls install directly with a made-up entry for an existing program file: it must throw
        // before it sends a request or touches the folder.
        QVERIFY_THROWS_EXCEPTION(platform::UpdateError, update.install({{"kaveltra", 6, {}}}, {}));
        QCOMPARE(m_server->requestCount(), 0);
        QCOMPARE(snapshot(m_program->path()), before);
    }
};

QTEST_MAIN(UpdateWizardTest)
#include "tst_updatewizard.moc"
