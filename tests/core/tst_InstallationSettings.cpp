/*
 * Tests that an installation's settings survive saving and loading, that its secrets are
 * unreadable on disk, and that damaged files are refused. Each test works in a temporary home of
 * its own and fills it through save(), which also puts the program key file beside the settings
 * file. From there a test loads the pair back, searches the raw bytes, or spoils one of the two
 * files and expects load() to throw. The two files belong together: settings saved under one key
 * must not load under another.
 */
#include "core/InstallationError.h"
#include "core/InstallationSettings.h"
#include "core/SixBitCodec.h"
#include "core/Windows1254.h"

#include "support/TempHome.h"

#include <QtTest>

namespace {

// Every field gets a different value, so two fields swapped in save() or load() show up in the
// comparison. Some secrets hold Turkish letters because their bytes differ between UTF-8 and
// Windows-1254.
kv::InstallationSettings filledSettings()
{
    kv::InstallationSettings settings;
    settings.loginKind = 0;
    settings.terminalNo = 12;
    settings.userCode = QStringLiteral("PLS07");
    settings.databaseLogin = QStringLiteral("velmora_app");
    settings.databasePassword = QStringLiteral("Gü9lü-Şifre!");
    settings.databaseName = QStringLiteral("VELMORA_SIPARIS");
    settings.defaultPort = 14330;
    settings.initialPassword = QStringLiteral("ilk-parola-1");
    settings.mailHost = QStringLiteral("smtp.velmora.example");
    settings.mailUser = QStringLiteral("hata@velmora.example");
    settings.mailPassword = QStringLiteral("posta-Parolası");
    settings.supportMailAddress = QStringLiteral("destek@kaveltra.example");
    settings.remoteSupportProgram = QStringLiteral("UzakDestek.exe");
    settings.distributorWebAddress = QStringLiteral("https://www.velmora.example");
    settings.updateServerAddress = QStringLiteral("https://guncelleme.kaveltra.example");
    settings.clickToChatAddress = QStringLiteral("https://sohbet.example");
    settings.oemPriceAddress = QStringLiteral("https://oem.example/fiyat");
    return settings;
}

// Both the load test and the clear-text test go through this list, so a secret field added here
// gets both checks at once.
QStringList secretsOf(const kv::InstallationSettings& settings)
{
    return {settings.databaseLogin, settings.databasePassword, settings.databaseName,
            settings.initialPassword, settings.mailPassword};
}

// A file that cannot be opened reads as empty. A search for something that must be absent would
// then pass, so the caller first checks for text that must be present.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Has to return void, because QVERIFY leaves the function with a plain return when it fails. The
// QFile destructor closes the file, so a load() that follows sees the new bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

// Qt Test pairs slots by name: brokenInstallationIsRefused_data() fills a table, and
// brokenInstallationIsRefused() then runs once for each row. Q_OBJECT in a .cpp file needs the
// .moc include at the end.
class TestInstallationSettings : public QObject {
    Q_OBJECT

private slots:
    void savedSettingsLoadBack();
    void filesHoldNoSecretInTheClear();
    void programKeyIsMadeOnceAndKeptPrivate();
    void brokenInstallationIsRefused_data();
    void brokenInstallationIsRefused();
    void anotherKeyFileCannotReadTheSecrets();
};

void TestInstallationSettings::savedSettingsLoadBack()
{
    kv::test::TempHome home;
    const kv::InstallationSettings saved = filledSettings();
    saved.save(home.path());

    const kv::InstallationSettings loaded = kv::InstallationSettings::load(home.path());
    QCOMPARE(loaded.loginKind, saved.loginKind);
    QCOMPARE(loaded.terminalNo, saved.terminalNo);
    QCOMPARE(loaded.userCode, saved.userCode);
    QCOMPARE(secretsOf(loaded), secretsOf(saved));
    QCOMPARE(loaded.defaultPort, saved.defaultPort);
    QCOMPARE(loaded.mailHost, saved.mailHost);
    QCOMPARE(loaded.mailUser, saved.mailUser);
    QCOMPARE(loaded.supportMailAddress, saved.supportMailAddress);
    QCOMPARE(loaded.remoteSupportProgram, saved.remoteSupportProgram);
    QCOMPARE(loaded.distributorWebAddress, saved.distributorWebAddress);
    QCOMPARE(loaded.updateServerAddress, saved.updateServerAddress);
    QCOMPARE(loaded.clickToChatAddress, saved.clickToChatAddress);
    QCOMPARE(loaded.oemPriceAddress, saved.oemPriceAddress);
    // save() has already made the key, so ensureProgramKey() returns the stored one here instead
    // of making another.
    QCOMPARE(loaded.programKey(), kv::InstallationSettings::ensureProgramKey(home.path()));
}

void TestInstallationSettings::filesHoldNoSecretInTheClear()
{
    kv::test::TempHome home;
    const kv::InstallationSettings settings = filledSettings();
    settings.save(home.path());

    const QByteArray files = readFile(home.file(kv::InstallationSettings::FileName))
                             + readFile(home.file(kv::InstallationSettings::KeyFileName));
    // The user code is not a secret and stays readable. Finding it proves that the settings file
    // was really read before the searches below.
    QVERIFY(files.contains("PLS07"));
    // Three spellings of each secret are searched, since a plain re-encoding would hide nothing.
    // The ü in the database password is C3 BC in UTF-8 but FC in Windows-1254, and the six-bit
    // form can be decoded without a key.
    for (const QString& secret : secretsOf(settings)) {
        QVERIFY2(!files.contains(secret.toUtf8()), qPrintable(secret));
        QVERIFY2(!files.contains(kv::Windows1254::fromUnicode(secret)), qPrintable(secret));
        QVERIFY2(!files.contains(kv::SixBitCodec::encodeText(secret).toLatin1()), qPrintable(secret));
    }
}

void TestInstallationSettings::programKeyIsMadeOnceAndKeptPrivate()
{
    kv::test::TempHome home;
    const QString key = kv::InstallationSettings::ensureProgramKey(home.path());
    // 22 letters of six bits carry 132 bits, which is room for 16 whole bytes.
    QCOMPARE(key.size(), 22);
    QVERIFY(kv::SixBitCodec::isEncoded(key));
    // Qt reports the rights of the owner and of the current user as separate flags, so both pairs
    // are expected. Comparing for equality also fails if group or others get a right.
    QCOMPARE(QFile::permissions(home.file(kv::InstallationSettings::KeyFileName)),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Saving over an existing key must keep it, or secrets enciphered earlier could no longer be
    // read.
    filledSettings().save(home.path());
    QCOMPARE(kv::InstallationSettings::ensureProgramKey(home.path()), key);

    // A second home must get a different key, which rules out a constant built into the program.
    kv::test::TempHome otherHome;
    QVERIFY(kv::InstallationSettings::ensureProgramKey(otherHome.path()) != key);
}

void TestInstallationSettings::brokenInstallationIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // "<remove>" is a marker for the test body, which deletes the file instead of writing this
    // text into it.
    QTest::newRow("no key file") << kv::InstallationSettings::KeyFileName << QByteArray("<remove>");
    QTest::newRow("short key file") << kv::InstallationSettings::KeyFileName << QByteArray("AKCVotJuhj\n");
    // This key has the full 22 letters, so its length cannot be the reason for refusal; '=' lies
    // outside the six-bit alphabet.
    QTest::newRow("foreign letters in key file") << kv::InstallationSettings::KeyFileName
                                                 << QByteArray("AKCVotJuhj0L1G8MBsrg=+\n");
    QTest::newRow("no settings file") << kv::InstallationSettings::FileName << QByteArray("<remove>");
    QTest::newRow("no identity") << kv::InstallationSettings::FileName << QByteArray("[Posta]\nSunucu=x\n");
    // The rows from here on replace the whole settings file but leave the saved key file intact,
    // so the refusal must come from the settings text.
    QTest::newRow("login kind 2") << kv::InstallationSettings::FileName
                                  << QByteArray("[Kimlik]\nGirisTuru=2\nTerminalNo=1\nKullaniciKodu=C1\n");
    QTest::newRow("terminal not a number") << kv::InstallationSettings::FileName
                                           << QByteArray("[Kimlik]\nGirisTuru=1\nTerminalNo=bir\nKullaniciKodu=C1\n");
    QTest::newRow("empty user code") << kv::InstallationSettings::FileName
                                     << QByteArray("[Kimlik]\nGirisTuru=1\nTerminalNo=1\nKullaniciKodu=\n");
    // The identity section is filled in, and the password stands there as plain text. load() must
    // refuse it and not take it over as the password.
    QTest::newRow("secret in the clear") << kv::InstallationSettings::FileName
                                         << QByteArray("[Kimlik]\nGirisTuru=1\nTerminalNo=1\nKullaniciKodu=C1\n"
                                                       "[Veritabani]\nSifre=parola\n");
}

void TestInstallationSettings::brokenInstallationIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    kv::test::TempHome home;
    filledSettings().save(home.path());
    // The home is complete at this point, so the one file changed here is the sole cause of the
    // exception.
    if (content == "<remove>")
        QVERIFY(QFile::remove(home.file(file)));
    else
        writeFile(home.file(file), content);
    QVERIFY_THROWS_EXCEPTION(kv::InstallationError, kv::InstallationSettings::load(home.path()));
}

void TestInstallationSettings::anotherKeyFileCannotReadTheSecrets()
{
    kv::test::TempHome home;
    filledSettings().save(home.path());
    kv::test::TempHome otherHome;
    const QString otherKey = kv::InstallationSettings::ensureProgramKey(otherHome.path());
    // The foreign key is well formed, since it comes from ensureProgramKey() itself. The failure
    // therefore has to come from deciphering, and load() must report it as InstallationError like
    // other damage.
    writeFile(home.file(kv::InstallationSettings::KeyFileName), otherKey.toLatin1());
    QVERIFY_THROWS_EXCEPTION(kv::InstallationError, kv::InstallationSettings::load(home.path()));
}

QTEST_GUILESS_MAIN(TestInstallationSettings)
#include "tst_InstallationSettings.moc"
