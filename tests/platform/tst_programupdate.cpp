/*
 * Tests the program's self-update against a local server: reading the signed control file,
 * comparing versions, replacing changed files, and leaving the folder alone when something is
 * wrong. Before each test init makes a new server, an installed program folder and a release
 * folder. publish signs a control file for the release and puts both on the server, and settings
 * points ProgramUpdate at that server and the program folder. The install tests then fetch the
 * control file, install what changed and compare snapshots of the folders. The remaining tests
 * cover the log's time stamps, the handover to a restarted copy and the package marker.
 */
#include "core/Clock.h"
#include "platform/PackagedInstallation.h"
#include "platform/UpdateLog.h"
#include "platform/ProcessWait.h"
#include "platform/ProgramUpdate.h"
#include "support/LocalUpdateServer.h"
#include "support/TempHome.h"
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <signal.h>

using namespace kv;
using namespace kv::platform;

namespace {

// publish puts the release files into the same server folder, so its "private/Velmora/" prefix
// must change together with this path.
const QString kControlPath = QStringLiteral("private/Velmora/KVupdate.inf");

void writeFile(const QString& path, const QByteArray& content)
{
    // Makes missing parent folders, so a nested name can be written directly; some tests use this
    // to create a folder where a file is expected.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY marks the test as failed but returns only from this helper; the caller
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // The keys are relative paths, so snapshots of two different folders can be compared as a
    // whole. Empty folders leave no trace in it, and a link to a file appears under its own name
    // with the bytes of its target.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

QByteArray fileLine(const QByteArray& content, const QString& name)
{
    // Gives "File: <SHA-256 in hex> <size> <name>" and a newline; for content "x" and name
    // "kaveltra" the size is 1.
    return "File: " + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + ' '
        + QByteArray::number(content.size()) + ' ' + name.toUtf8() + '\n';
}

}  // namespace

class ProgramUpdateTest : public QObject {
    Q_OBJECT

    test::UpdateSigner m_signer;
    // The three members from here on are replaced by init before each test, while the signer above
    // lives for the whole run. Texts signed in a _data function therefore still fit the key that
    // settings() hands out later.
    std::unique_ptr<test::LocalUpdateServer> m_server;
    std::unique_ptr<test::TempHome> m_program;
    std::unique_ptr<test::TempHome> m_release;

    UpdateSettings settings(int timeoutMs = 5000) const
    {
        UpdateSettings s;
        s.controlAddress = m_server->url(kControlPath).toString();
        s.programFolder = m_program->path();
        s.programFile = m_program->file("kaveltra");
        s.runningVersion = "1.0.0.1";
        s.publicKeyPem = m_signer.publicKeyPem();
        // The test server's own certificate is the one authority given; the "untrusted" row clears
        // this list.
        s.authorities = {m_server->certificate()};
        // The log lies inside the program folder, so tests have to take it out of a snapshot made
        // after an update.
        s.logFile = m_program->file("UPDATE.LOG.test");
        s.checkTimeoutMs = timeoutMs;
        return s;
    }

    // The release folder as the server offers it: the control file and every file beside it.
    void publish(const QString& version = "1.0.0.2")
    {
        // Sizes and hashes are fixed here from the release folder. A test that changes a file on
        // the server afterwards makes it disagree with the signed list.
        const QByteArray control = m_signer.controlFile(m_release->path(), version, "Yeni sepet\nYeni katalog");
        m_server->put(kControlPath, control);
        for (auto [name, content] : snapshot(m_release->path()).asKeyValueRange())
            m_server->put("private/Velmora/" + name, content);
    }

private slots:
    // Each line of the update log carries the clock's moment, on any day.
    void updateLogStampsTheClocksMoment_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("1 January just after midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 5, 7));
        QTest::newRow("29 February") << QDateTime(QDate(2028, 2, 29), QTime(12, 0));
        QTest::newRow("1 March") << QDateTime(QDate(2028, 3, 1), QTime(8, 30, 1));
        QTest::newRow("31 December late") << QDateTime(QDate(2027, 12, 31), QTime(23, 59, 30));
    }
    void updateLogStampsTheClocksMoment()
    {
        QFETCH(QDateTime, now);
        // With the clock stopped both lines must carry the same stamp; a running clock could reach
        // the next second between the two writes.
        const ClockMoved clock(now, Clock::Pace::Stopped);
        test::TempHome home;
        const UpdateLog log(home.path() + "/" + UpdateLog::FileName);
        log.write("Kontrol");
        log.write("Kurulum");
        QFile file(log.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first row gives "01/01/2027 00:05:07", so leading zeros are checked as well.
        const QString stamp = now.toString("dd/MM/yyyy HH:mm:ss");
        QCOMPARE(QString::fromUtf8(file.readAll()), stamp + " Kontrol\n" + stamp + " Kurulum\n");
    }

    void init()
    {
        // Qt Test calls init before each data row too, so no row sees files or server settings
        // left by another. The _data functions run before it and can use only the signer.
        m_server = std::make_unique<test::LocalUpdateServer>();
        m_program = std::make_unique<test::TempHome>();
        m_release = std::make_unique<test::TempHome>();
        writeFile(m_program->file("kaveltra"), "eski program");
        writeFile(m_program->file("lib/ortak.so"), "ortak kitaplık");
        // The installed program starts out executable; installPutsTheChangedFilesInPlace checks
        // that its replacement is executable too.
        QFile::setPermissions(m_program->file("kaveltra"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(m_release->file("kaveltra"), "yeni program, daha uzun");
        // The same bytes as in the program folder: this file is listed in the control file but
        // must not count as changed.
        writeFile(m_release->file("lib/ortak.so"), "ortak kitaplık");
        writeFile(m_release->file("Media/yeni dosya.txt"), "yeni");
    }

    void signedControlFileIsRead()
    {
        publish();
        ProgramUpdate update(settings());
        const UpdateControlFile control = update.fetchControlFile();
        QCOMPARE(control.version, QString("1.0.0.2"));
        QCOMPARE(control.news, QString("Yeni sepet\nYeni katalog"));
        QVERIFY(control.date.isValid());
        QCOMPARE(control.files.size(), 3);
        QVERIFY(update.newerVersionAvailable());
        QStringList changed;
        for (const UpdateFile& file : update.changedFiles(control))
            changed << file.name;
        // Two of the three files remain, because lib/ortak.so has equal content. Media comes first
        // since upper case sorts before lower case.
        QCOMPARE(changed, QStringList({"Media/yeni dosya.txt", "kaveltra"}));
    }

    void refusedControlFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray body = "Kaveltra-Update: 1\nVersion: 1.0.0.2\nDate: 24/12/2026 19:30\n" + fileLine("x", "kaveltra");
        const QByteArray good = m_signer.sign(body);
        QByteArray tampered = good;
        // Changes the version after signing, so the text still reads well but no longer fits its
        // signature.
        tampered.replace("1.0.0.2", "1.0.0.3");
        test::UpdateSigner other;
        QTest::newRow("tampered") << tampered;
        QTest::newRow("unsigned") << body;
        QTest::newRow("other key") << other.sign(body);
        // The signature itself is genuine; the line added behind it is not covered by it.
        QTest::newRow("signature not last") << good + "News: sonradan\n";
        const QByteArray head = "Kaveltra-Update: 1\nVersion: 1.0.0.2\nDate: 24/12/2026 19:30\n";
        // These texts are signed with the right key, so only the file name can cause the refusal:
        // parent steps, absolute paths, backslashes, a drive letter, and empty or dot parts.
        for (const char* name : {"../kaveltra", "/etc/passwd", "lib\\x.dll", "C:x.exe", "lib//x", "./x", "lib/.."})
            QTest::newRow(name) << m_signer.sign(head + fileLine("x", name));
        // "a" and "A" differ only in case and must count as the same name given twice.
        QTest::newRow("twice") << m_signer.sign(head + fileLine("x", "a") + fileLine("y", "A"));
        QTest::newRow("bad version") << m_signer.sign("Kaveltra-Update: 1\nVersion: 1.x\nDate: 24/12/2026 19:30\n");
        QTest::newRow("no date") << m_signer.sign("Kaveltra-Update: 1\nVersion: 1.0.0.2\n");
        QTest::newRow("other format") << m_signer.sign("Kaveltra-Update: 2\nVersion: 1.0.0.2\nDate: 24/12/2026 19:30\n");
    }

    void refusedControlFiles()
    {
        QFETCH(QByteArray, text);
        try {
            UpdateControlFile::parse(text, m_signer.publicKeyPem());
            QFAIL("accepted");
        } catch (const UpdateError& error) {
            // The kind matters as well: a bad text has to be reported as refused, not as some
            // other update error.
            QCOMPARE(error.kind(), UpdateError::Kind::Refused);
        }
        // The same text now comes through the server. The check answers no instead of throwing,
        // although the text may offer a version above the running 1.0.0.1.
        m_server->put(kControlPath, text);
        QVERIFY(!ProgramUpdate(settings()).newerVersionAvailable());
    }

    void versionsCompareByParts_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("newer");
        QTest::newRow("build") << "1.0.0.2" << "1.0.0.1" << true;
        QTest::newRow("same") << "1.0.0.1" << "1.0.0.1" << false;
        // Missing parts count as zero, so 1.0 equals 1.0.0.0.
        QTest::newRow("short same") << "1.0" << "1.0.0.0" << false;
        QTest::newRow("tens") << "1.0.0.10" << "1.0.0.9" << true;
        // The first differing part decides: 0 is below 1, whatever the nines after it say.
        QTest::newRow("older") << "0.9.9.9" << "1.0.0.0" << false;
        QTest::newRow("not a version") << "yeni" << "1.0.0.0" << false;
    }

    void versionsCompareByParts()
    {
        QFETCH(QString, offered);
        QFETCH(QString, running);
        QFETCH(bool, newer);
        QCOMPARE(isNewerVersion(offered, running), newer);
    }

    void installPutsTheChangedFilesInPlace()
    {
        publish();
        ProgramUpdate update(settings());
        const UpdateControlFile control = update.fetchControlFile();
        QList<qint64> totals;
        update.install(update.changedFiles(control), [&](int, qint64, qint64 total) { totals << total; });
        QMap<QString, QByteArray> installed = snapshot(m_program->path());
        installed.remove("UPDATE.LOG.test");
        // Equality of the whole maps also shows that no .kvnew or .kvold file is left behind.
        QCOMPARE(installed, snapshot(m_release->path()));
        QVERIFY(QFileInfo(m_program->file("kaveltra")).isExecutable());
        QVERIFY(!totals.isEmpty());
        // The total counts only the changed files: 23 bytes for kaveltra and 4 for "yeni",
        // together 27. The unchanged library is not in it.
        QCOMPARE(totals.last(), qint64(QByteArray("yeni program, daha uzun").size() + 4));
        QVERIFY(update.changedFiles(control).isEmpty());
    }

    // A link planted at an update name (a staged download, a backup) is never followed: the
    // update is refused, the file it names outside the folder is untouched.
    void linksAtUpdateNamesAreRefused_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("staged download") << "kaveltra.kvnew";
        QTest::newRow("backup") << "kaveltra.kvold";
        QTest::newRow("staged download in a subfolder") << "Media/yeni dosya.txt.kvnew";
    }

    void linksAtUpdateNamesAreRefused()
    {
        QFETCH(QString, link);
        publish();
        test::TempHome outside;
        writeFile(outside.file("hedef"), "dışarıdaki dosya");
        // The Media folder is not in the program folder yet, and a link can only be made in a
        // folder that exists.
        QDir().mkpath(QFileInfo(m_program->file(link)).absolutePath());
        QVERIFY(QFile::link(outside.file("hedef"), m_program->file(link)));
        // Taken with the link in place, so the map holds the link's name with the bytes of the
        // outside file.
        const QMap<QString, QByteArray> before = snapshot(m_program->path());
        ProgramUpdate update(settings());
        const UpdateControlFile control = update.fetchControlFile();
        // The control file is fetched outside this check, so only install itself can satisfy it.
        QVERIFY_THROWS_EXCEPTION(UpdateError, update.install(update.changedFiles(control), {}));
        QCOMPARE(snapshot(outside.path()).value("hedef"), QByteArray("dışarıdaki dosya"));
        QMap<QString, QByteArray> after = snapshot(m_program->path());
        after.remove("UPDATE.LOG.test");
        QMap<QString, QByteArray> expected = before;
        expected.remove(link);  // the planted link itself may go with the downloads
        after.remove(link);
        QCOMPARE(after, expected);
    }

    // Whatever goes wrong, the program folder stays byte for byte as it was.
    void failedInstallLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("tampered file") << "tampered";
        QTest::newRow("longer file") << "longer";
        QTest::newRow("file missing on the server") << "missing";
        QTest::newRow("replace fails half way") << "replace";
    }

    void failedInstallLeavesTheFolderAsItWas()
    {
        QFETCH(QString, fault);
        publish();
        // The faults are set after publish, so the signed control file still describes the
        // original content.
        if (fault == "tampered")
            m_server->put("private/Velmora/kaveltra", "YENİ program, daha uzun");
        if (fault == "longer")
            m_server->put("private/Velmora/kaveltra", "yeni program, daha uzun ve daha da uzun");
        if (fault == "missing")
            QFile::remove(m_server->folder() + "/private/Velmora/kaveltra");
        // Makes kaveltra.kvold a folder with a file in it, which can neither be overwritten by
        // renaming a file onto it nor deleted like a file.
        if (fault == "replace")
            writeFile(m_program->file("kaveltra.kvold/dolu"), "silinemeyen yedek");  // blocks the second rename
        // Taken after the fault is set up, so the blocking folder belongs to the state that must
        // survive.
        const QMap<QString, QByteArray> before = snapshot(m_program->path());
        ProgramUpdate update(settings());
        const UpdateControlFile control = update.fetchControlFile();
        try {
            update.install(update.changedFiles(control), {});
            // QFAIL returns from the test, so the comparison below is reached only after an
            // UpdateError.
            QFAIL("installed");
        } catch (const UpdateError&) {
        }
        QMap<QString, QByteArray> after = snapshot(m_program->path());
        after.remove("UPDATE.LOG.test");
        QCOMPARE(after, before);
        // This file had no earlier version, so undoing the update means that it must be absent,
        // not restored.
        QVERIFY(!QFileInfo::exists(m_program->file("Media/yeni dosya.txt")));
    }

    void checkAnswersNoWhenTheServerCannotAnswer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("not configured") << "none";
        QTest::newRow("plain http elsewhere") << "http";
        QTest::newRow("untrusted certificate") << "untrusted";
        QTest::newRow("no control file") << "empty";
        QTest::newRow("silent") << "silent";
        QTest::newRow("no key built in") << "nokey";
    }

    void checkAnswersNoWhenTheServerCannotAnswer()
    {
        QFETCH(QString, server);
        publish();
        // The silent server is only given up when the time limit runs out, so that row gets a
        // shorter one.
        UpdateSettings s = settings(server == "silent" ? 1500 : 5000);
        // Each row breaks one thing in a setup that otherwise offers a newer version, so a no can
        // only come from that fault.
        if (server == "none")
            s.controlAddress.clear();
        if (server == "http")
            s.controlAddress = "http://192.0.2.1/private/Velmora/KVupdate.inf";
        if (server == "untrusted")
            s.authorities.clear();
        if (server == "empty")
            QFile::remove(m_server->folder() + "/" + kControlPath);
        if (server == "silent")
            m_server->setSilent(true);
        if (server == "nokey")
            s.publicKeyPem.clear();
        ProgramUpdate update(s);
        QVERIFY(!update.newerVersionAvailable());
        QFile log(s.logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log has to tell a check that could not be made from one that found nothing newer,
        // since both answer false.
        QVERIFY(log.readAll().contains("Kontrol yapılamadı"));
    }

    void startedCopyWaitsForTheEarlierOne()
    {
        qint64 shortOne = 0, longOne = 0;
        // Detached processes are not children of the test, just as an earlier copy of the program
        // is not a child of the new one, so the wait cannot rely on reaping them.
        QVERIFY(QProcess::startDetached("sleep", {"0.3"}, QString(), &shortOne));
        QVERIFY(QProcess::startDetached("sleep", {"30"}, QString(), &longOne));
        QVERIFY(waitForProcessEnd(shortOne, 10000));
        // False means that the time ran out while the process was still alive.
        QVERIFY(!waitForProcessEnd(longOne, 200));
        ::kill(pid_t(longOne), SIGTERM);
        QVERIFY(waitForProcessEnd(longOne, 10000));
    }

    void restartedCopyIsToldWhomToWaitFor()
    {
        const QStringList arguments = ProgramUpdate::restartArguments({"--home", "/tmp/x", "--after-update", "12"}, 345);
        // The old number 12 is replaced by 345 instead of a second --after-update being added, so
        // repeated updates do not make the list grow.
        QCOMPARE(arguments, QStringList({"--home", "/tmp/x", "--after-update", "345"}));
        QCOMPARE(ProgramUpdate::earlierCopy(arguments), qint64(345));
        // 0 stands for no earlier copy, when the argument is absent.
        QCOMPARE(ProgramUpdate::earlierCopy({"--home", "/tmp/x"}), qint64(0));
    }

    // The package's marker beside its data (<prefix>/share/kaveltra) makes <prefix>/bin a
    // package-managed program folder; a folder without it, or the marker as a folder, does not.
    void packageMarkerMakesTheFolderPackageManaged_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("managed");
        QTest::newRow("packaged") << "share/kaveltra/package-managed" << true;
        // An empty name means that the test writes no marker at all.
        QTest::newRow("a clone's build folder") << "" << false;
        QTest::newRow("marker of another program") << "share/other/package-managed" << false;
        // Writing the file x below that path turns package-managed itself into a folder.
        QTest::newRow("marker is a folder") << "share/kaveltra/package-managed/x" << false;
    }

    void packageMarkerMakesTheFolderPackageManaged()
    {
        QFETCH(QString, marker);
        QFETCH(bool, managed);
        test::TempHome prefix;
        writeFile(prefix.file("bin/kaveltra"), "program");
        if (!marker.isEmpty())
            writeFile(prefix.file(marker), "marker");
        QCOMPARE(PackagedInstallation::isPackageManaged(prefix.file("bin")), managed);
    }
};

// The tests need an event loop but no window system, so a QCoreApplication is enough and no
// display is required.
QTEST_GUILESS_MAIN(ProgramUpdateTest)
#include "tst_programupdate.moc"
