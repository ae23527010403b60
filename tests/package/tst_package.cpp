/*
 * Builds the Debian package with CPack, unpacks it into a temporary folder and checks its
 * contents, control fields and desktop entry before running the installed programs. initTestCase
 * has to succeed first, because it sets the package path and fills the scratch root that the test
 * slots read. Qt Test calls the slots in the order they are declared, and the last two rely on
 * that: the server makes the data folder, the client installs against it, and the login window
 * test starts from that installation. Outside programs go through run, whose exit code of 0 is the
 * sign of success.
 */
#include "platform/PackagedInstallation.h"
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using kv::platform::PackagedInstallation;

namespace {

struct Run {
    // Stays -1 unless the program ends normally, so a comparison with 0 also catches crashes and
    // timeouts.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end; a program that does not end in time counts as failed.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {},
        int timeoutMs = 120000)
{
    QProcess process;
    // With the default argument nothing is set here, and QProcess lets the child inherit the
    // environment of this process.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // The wait is also false when the program could not be started, so a missing tool ends up here
    // too, with the same text in err.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Lets the killed child be reaped before the QProcess goes out of scope, since destroying
        // it while the child still runs would block and warn.
        process.waitForFinished();
        result.err = QStringLiteral("%1 did not end in time").arg(program);
        return result;
    }
    // exitCode() means nothing after a crash, so a crash is turned into -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting gives the same list on every file system.
    files.sort();
    return files;
}

}  // namespace

// Makes the Debian package from this build tree, unpacks it into a scratch root and runs the
// programs from there as a user of the package would.
class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // Full path of the package; empty until initTestCase has built it.
    QString m_deb;

    QString root() const { return m_work.filePath(QStringLiteral("root")); }
    QString installed(const QString& path) const { return QDir(root()).filePath(path); }
    QString client() const { return installed(QStringLiteral("usr/bin/kaveltra")); }
    QString server() const { return installed(QStringLiteral("usr/bin/kaveltra-server")); }
    QString dataFolder() const { return m_work.filePath(QStringLiteral("data")); }
    QString userHome() const { return m_work.filePath(QStringLiteral("home")); }
    // The .local/share part is the default below HOME and applies only while XDG_DATA_HOME is
    // unset, which userEnvironment sees to.
    QString userDataFolder() const { return QDir(userHome()).filePath(QStringLiteral(".local/share/Kaveltra/Kaveltra")); }

    // A user whose home is in the scratch folder, so the user's data folder is there too.
    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), userHome());
        // If the tester's session sets these, they win over HOME and the programs would work in
        // the real user's folders.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(name));
        // Lets the client run without a display; clientShowsItsLoginWindow overrides it with xcb.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    QString control(const QString& field) const
    {
        // Asked for a single field, dpkg-deb prints the value alone without the field name. A
        // failed call gives an empty string, which then fails the caller's comparison.
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, field}).out.trimmed();
    }

private slots:
    void initTestCase()
    {
        // A skip inside initTestCase makes Qt Test leave out all the test slots of the class, not
        // just this one.
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            QSKIP("dpkg-deb is missing: this machine cannot make or unpack Debian packages");
        QVERIFY(m_work.isValid());
        const QString out = m_work.filePath(QStringLiteral("out"));
        // KV_CPACK and KV_BUILD_DIR are string literals set by the build, so the config path is
        // joined at compile time. -B sends the package to the scratch folder that is searched
        // next, and packing gets 240 seconds instead of the usual 120.
        const Run cpack = run(QStringLiteral(KV_CPACK),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                               QStringLiteral(KV_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out},
                              {}, 240000);
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
        const QStringList debs = QDir(out).entryList({QStringLiteral("kaveltra_*.deb")}, QDir::Files);
        // The underscore ends the package name in a .deb file name, so a package named
        // kaveltra-something would not match. The check also has to come before debs.first(),
        // which needs a list that is not empty.
        QCOMPARE(debs.size(), 1);
        m_deb = QDir(out).filePath(debs.first());
        // -x only extracts the files: no maintainer scripts run, no root rights are needed and the
        // system's package database is not touched.
        const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, root()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
        QVERIFY(QDir().mkpath(userHome()));
    }

    // Both programs, their data, the desktop entry with its icons and Debian's own files.
    void holdsProgramsDataAndDesktopEntry()
    {
        const QStringList files = filesUnder(root());
        QStringList expected = {
            "usr/bin/kaveltra",
            "usr/bin/kaveltra-server",
            "usr/share/applications/kaveltra.desktop",
            "usr/share/icons/hicolor/scalable/apps/kaveltra.svg",
            "usr/share/kaveltra/package-managed",
            "usr/share/kaveltra/reports/Fatura.json",
            "usr/share/kaveltra/reports/SiparisKontrolFisi.json",
            "usr/share/doc/kaveltra/copyright",
            "usr/share/doc/kaveltra/changelog.gz",
            "usr/share/man/man1/kaveltra.1.gz",
            "usr/share/man/man1/kaveltra-server.1.gz",
        };
        // arg() replaces every %1 at once, so 48 gives the folder 48x48.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/kaveltra.png").arg(size);
        // Looks in one direction only: a file missing from the package fails the test, an extra
        // one does not.
        for (const QString& file : expected)
            QVERIFY2(files.contains(file), qPrintable(file + " is not in the package"));
        // A missing or unreadable PNG gives a null image of size 0x0, so the size check covers
        // loading as well.
        const QImage icon(installed("usr/share/icons/hicolor/48x48/apps/kaveltra.png"));
        QCOMPARE(icon.size(), QSize(48, 48));
        QVERIFY(PackagedInstallation::isPackageManaged(installed("usr/bin")));
    }

    // The libraries come from dpkg-shlibdeps (with their versions); the run-time plugins by name.
    void dependsOnWhatTheProgramsLoad()
    {
        QCOMPARE(control("Package"), QString("kaveltra"));
        QCOMPARE(control("Version"), QString(KV_VERSION));
        const QString depends = control("Depends");
        // Entries ending in "(>=" demand a versioned dependency. The last three match by name
        // alone, and "libxlsxwriter" accepts whatever suffix follows it.
        for (const char* library : {"libc6 (>=", "libqt6widgets6 (>=", "libqt6sql6 (>=", "libsqlite3-0 (>=",
                                    "libssl3 (>=", "libcurl4 (>=", "libxlsxwriter", "libqt6sql6-odbc",
                                    "qt6-translations-l10n"})
            QVERIFY2(depends.contains(QString::fromLatin1(library)), qPrintable(depends));
    }

    void desktopEntryValidates()
    {
        const QString entry = installed("usr/share/applications/kaveltra.desktop");
        const Run check = run(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, QString> keys;
        // Group headers and blank lines hold no "=" and are skipped. The cut is at the first "=",
        // so a value may contain more of them, and a key that occurs again in a later group would
        // replace the earlier value.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (const qsizetype equals = line.indexOf(u'='); equals > 0)
                keys.insert(line.left(equals), line.mid(equals + 1));
        QCOMPARE(keys.value("Exec"), QString("kaveltra"));
        QCOMPARE(keys.value("Icon"), QString("kaveltra"));
        QCOMPARE(keys.value("Categories"), QString("Office;"));
        QVERIFY(keys.value("Name[tr]").contains(QString("Kaveltra")));
        QVERIFY(keys.value("Comment[tr]").contains(QString("sipariş")));
        // Desktops in a language without its own entry fall back to the plain Comment, which has
        // to be the Turkish text.
        QCOMPARE(keys.value("Comment"), keys.value("Comment[tr]"));
    }

    void lintianFindsNoError()
    {
        // Only tags of error level are set to fail the run; warnings do not change the exit code.
        const Run lintian = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), m_deb});
        QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.out + lintian.err));
    }

    void programsTellTheirVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("client") << "usr/bin/kaveltra" << "kaveltra";
        QTest::newRow("server") << "usr/bin/kaveltra-server" << "kaveltra-server";
    }

    void programsTellTheirVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        const Run version = run(installed(program), {QStringLiteral("--version")}, userEnvironment());
        QCOMPARE(version.exitCode, 0);
        // The whole output is compared, so one extra line printed at start-up would fail the row.
        QCOMPARE(version.out.trimmed(), name + QStringLiteral(" " KV_VERSION));
    }

    // The installed server makes the databases and the demo data; the installed client's
    // installation command, given no home folder, sets the user's data folder up, not /usr/bin.
    void serverAndInstallationInScratchFolders()
    {
        const Run init = run(server(), {"init", "--data", dataFolder()}, userEnvironment());
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        const Run demo = run(server(), {"demo", "--data", dataFolder(), "--scale", "200"}, userEnvironment());
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        // The install command below passes this same code as --user, so the demo data has to
        // contain it.
        QVERIFY(demo.out.contains("120.01.001"));
        QVERIFY(QFile::exists(QDir(dataFolder()).filePath("siparis.db")));

        const Run install = run(client(),
                                {"install", "--kind", "1", "--terminal", "1", "--user", "120.01.001", "--host",
                                 dataFolder(), "--db-login", "kaveltra", "--db-name", "B2B", "--initial-password", "0000"},
                                userEnvironment());
        QVERIFY2(install.exitCode == 0, qPrintable(install.err));
        QVERIFY2(QFile::exists(QDir(userDataFolder()).filePath("Kurulum.ini")), qPrintable(install.out));
        // An exact listing: a settings or log file written beside the programs would show up as a
        // third entry.
        QCOMPARE(QDir(installed("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"kaveltra", "kaveltra-server"}));
    }

    // Started from the menu (no --home), the installed client opens its login window on the
    // installation in the user's data folder and writes nothing beside its program file. The
    // window is looked for on a virtual X server, the way a desktop shows it.
    void clientShowsItsLoginWindow()
    {
        // When this slot is run alone, it stops here with a clear message instead of waiting for a
        // window.
        QVERIFY2(QFile::exists(QDir(userDataFolder()).filePath("Kurulum.ini")), "needs the installation made above");
        // Starts the client in the background and looks for the window title up to 300 times, 0.1
        // seconds apart, so for about 30 seconds. It stops early when the title is found or when
        // kill -0 reports that the client has gone. The client is ended in either case, and the
        // marker is printed only if the window was seen.
        const QString script = QStringLiteral(
            "\"$KV_CLIENT\" & pid=$!\n"
            "for i in $(seq 300); do\n"
            "  if xwininfo -root -tree | grep -q '\"Kullanıcı Girişi\"'; then found=1; break; fi\n"
            "  kill -0 $pid 2>/dev/null || break\n"
            "  sleep 0.1\n"
            "done\n"
            "kill $pid 2>/dev/null; wait $pid 2>/dev/null\n"
            "[ -n \"$found\" ] && echo LOGIN-WINDOW-SHOWN\n");
        QProcessEnvironment environment = userEnvironment();
        // Replaces the offscreen value, under which no X window would exist for xwininfo to list.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The path travels in a variable, so the script needs no quoting of its characters.
        environment.insert(QStringLiteral("KV_CLIENT"), client());
        // -a picks a free display number, so other X servers on the machine do not get in the way.
        const Run shown = run(QStringLiteral("xvfb-run"),
                              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                               QStringLiteral("sh"), QStringLiteral("-c"), script},
                              environment);
        QVERIFY2(shown.out.contains("LOGIN-WINDOW-SHOWN"), qPrintable(shown.out + shown.err));
        QCOMPARE(QDir(installed("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"kaveltra", "kaveltra-server"}));
    }
};

QTEST_MAIN(PackageTest)
#include "tst_package.moc"
