/*
 * Runs the program's install command in a separate process and checks the exit code and the ini
 * files it leaves in a temporary home folder. The files are looked at in two ways: as raw bytes,
 * to see that the secrets do not stand there readable, and through InstallationSettings and
 * TProperties, to see that the values come back.
 */
#include "core/IniFile.h"
#include "core/InstallationSettings.h"
#include "core/TProperties.h"
#include "support/TempHome.h"
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace kv;

namespace {

// Puts install in front of the arguments, feeds the program its input and waits up to 20 seconds.
// Closing the write channel gives the program end of file, so a read from standard input cannot
// wait for more.
int install(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(KAVELTRA_EXE), QStringList{"install"} + arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return process.exitCode();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT
private slots:
    void installationIsWrittenWithoutSecretsInTheClear()
    {
        test::TempHome home;
        // A password given as - is read from standard input, one line each: the first line goes to
        // the database password, the second to the mail password.
        const int code = install({"--home", home.path(), "--kind", "1", "--terminal", "3", "--user", "120.01.001",
                                  "--host", "SRV01\\B2B", "--port", "1499", "--db-login", "b2b_user",
                                  "--db-password", "-", "--db-name", "B2B_DB", "--initial-password", "İlkŞifre",
                                  "--mail-password", "-"},
                                 "VeritabaniSifresi\nPostaSifresi\n");
        QCOMPARE(code, 0);
        const QByteArray files = contentsOf(home.file("Kurulum.ini")) + contentsOf(home.file("Ayarlar.ini"));
        for (const char* secret : {"VeritabaniSifresi", "PostaSifresi", "b2b_user", "B2B_DB", "SRV01"})
            QVERIFY2(!files.contains(secret), secret);
        QVERIFY(!contentsOf(home.file("Ayarlar.ini")).contains("1499"));  // host and port are enciphered
        QVERIFY(!files.contains(QString("İlkŞifre").toUtf8()));

        // Files that simply left the secrets out would pass the checks above; loading proves that
        // they are stored and can be recovered.
        const InstallationSettings settings = InstallationSettings::load(home.path());
        QCOMPARE(settings.loginKind, 1);
        QCOMPARE(settings.terminalNo, 3);
        QCOMPARE(settings.userCode, QStringLiteral("120.01.001"));
        QCOMPARE(settings.databasePassword, QStringLiteral("VeritabaniSifresi"));
        QCOMPARE(settings.mailPassword, QStringLiteral("PostaSifresi"));
        QCOMPARE(settings.initialPassword, QStringLiteral("İlkŞifre"));
        const TProperties profile(home.path(), settings);
        QCOMPARE(profile.GetHostName(), QStringLiteral("SRV01\\B2B"));
        QCOMPARE(profile.GetPort(), 1499);
    }

    void reinstallingKeepsWhatIsNotGiven()
    {
        test::TempHome home;
        QCOMPARE(install({"--home", home.path(), "--kind", "0", "--terminal", "1", "--user", "PLS01", "--host", "/data",
                          "--db-login", "kv"}),
                 0);
        // The second run names the host alone: user and login must survive it, and the host must
        // change.
        QCOMPARE(install({"--home", home.path(), "--host", "/veri"}), 0);
        const InstallationSettings settings = InstallationSettings::load(home.path());
        QCOMPARE(settings.userCode, QStringLiteral("PLS01"));
        QCOMPARE(settings.databaseLogin, QStringLiteral("kv"));
        QCOMPARE(TProperties(home.path(), settings).GetHostName(), QStringLiteral("/veri"));
    }

    void missingHostIsRefused()
    {
        test::TempHome home;
        // The refusal is exit code 2 and comes before Kurulum.ini is written.
        QCOMPARE(install({"--home", home.path(), "--user", "X"}), 2);
        QVERIFY(!QFile::exists(home.file("Kurulum.ini")));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
