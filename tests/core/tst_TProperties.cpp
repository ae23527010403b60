/*
 * Tests the program-wide properties object, which joins build values, the loaded installation and
 * a settings file whose connection values are enciphered. Before each test init() saves an
 * installation into a new temporary home, loads it and builds the object from it; no settings file
 * exists until a test writes one. The tests then write hosts and ports through the object and read
 * them back, or damage the file and watch for exceptions, defaults or calls of the read error
 * handler.
 */
#include "BuildInfo.h"
#include "core/CipherError.h"
#include "core/ConversionError.h"
#include "core/SettingsCipher.h"
#include "core/SixBitCodec.h"
#include "core/TProperties.h"

#include "support/TempHome.h"

#include <QtTest>

namespace {

const QString kHost = QStringLiteral("sql.velmora.example\\SIPARIS");
const QString kLocalHost = QStringLiteral("192.168.1.10\\YEREL");

// One call of the read error handler, kept so that a test can count the reports and compare their
// texts.
struct ReadError {
    QString text;
    QString title;
};

}  // namespace

// Qt Test calls init() before and cleanup() after each test function and each table row, so no
// test sees the files or the edition set by another.
class TestTProperties : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheBuildValues();
    void holdsTheInstallationCredentialsEnciphered();
    void hostFollowsTheLocalBox();
    void servisHostCutsTheInstanceOnlyInBelkon_data();
    void servisHostCutsTheInstanceOnlyInBelkon();
    void portIsReadDecipheredAndConverted();
    void portThatIsNotANumberThrows();
    void brokenHostValueThrows();
    void missingSettingsFileGivesDefaults();
    void unreadableSettingsFileIsReportedOnce();
    void connectionSettingsAreNotWrittenInTheClear();

private:
    QString settingsFile() const { return m_home->file(kv::TProperties::SettingsFileName); }
    void writeConnectKey(const QString& key, const QString& plain);

    // Members are destroyed in reverse order, so the properties go before the home they refer to,
    // as in cleanup().
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<kv::TProperties> m_properties;
    QList<ReadError> m_readErrors;
};

void TestTProperties::init()
{
    m_home = std::make_unique<kv::test::TempHome>();
    kv::InstallationSettings installation;
    // The user code is needed because load() refuses an installation without one. The fields not
    // set here keep their defaults, which load() accepts.
    installation.userCode = QStringLiteral("C0042");
    installation.databaseLogin = QStringLiteral("velmora_app");
    installation.databasePassword = QStringLiteral("Parola-1");
    installation.databaseName = QStringLiteral("VELMORA");
    installation.mailPassword = QStringLiteral("postaŞifre");
    installation.defaultPort = 14330;
    installation.distributorWebAddress = QStringLiteral("https://www.velmora.example");
    // Saving and loading, rather than passing the struct on directly, creates the program key that
    // the object needs for its cipher.
    installation.save(m_home->path());
    m_properties = std::make_unique<kv::TProperties>(m_home->path(), kv::InstallationSettings::load(m_home->path()));
    m_readErrors.clear();
    // The handler captures this and appends to m_readErrors, so the list has to outlive the
    // properties object.
    m_properties->setReadErrorHandler([this](const QString& text, const QString& title) {
        m_readErrors.append({text, title});
    });
}

void TestTProperties::cleanup()
{
    m_properties.reset();
    m_home.reset();
}

// Enciphers with the object's own key, so the value gets through deciphering and can fail at a
// later step. WriteConnectionSettings() takes the port as a number and could not store a text such
// as "14x33".
void TestTProperties::writeConnectKey(const QString& key, const QString& plain)
{
    const kv::SettingsCipher cipher(m_properties->FProgramKey);
    QVERIFY(m_properties->WriteSetting(QStringLiteral("Connect"), key, cipher.encipherSetting(plain)));
}

void TestTProperties::startsWithTheBuildValues()
{
    const kv::TProperties& p = *m_properties;
    QCOMPARE(p.FCompanyBr, QString::fromUtf8(kv::build::companyBr));
    QCOMPARE(p.QORHost, kv::build::qorHost);
    // This address comes from the installation saved in init(), not from the build values.
    QCOMPARE(p.FCompanyWeb, QStringLiteral("https://www.velmora.example"));
    QCOMPARE(p.FProgramKey, p.installation().programKey());
    QCOMPARE(p.StokDurumCaption, QStringLiteral("Stok Durumu"));
    QCOMPARE(p.FP_GridKmpColor, QColor(QStringLiteral("#00FFFF")));
    QCOMPARE(p.Company, QString());
    QCOMPARE(p.SanalPos, false);
    QCOMPARE(p.Vade_GecmisGun, 0);
}

void TestTProperties::holdsTheInstallationCredentialsEnciphered()
{
    const kv::TProperties& p = *m_properties;
    const kv::SettingsCipher cipher(p.FProgramKey);
    // The 11 letters of the login are padded to 16 bytes, which Base64 writes as 24 letters.
    QCOMPARE(p.FUserName.size(), 24);
    QCOMPARE(cipher.decipherProfile(p.FUserName), QStringLiteral("velmora_app"));
    QCOMPARE(cipher.decipherProfile(p.FPassword), QStringLiteral("Parola-1"));
    QCOMPARE(cipher.decipherProfile(p.FDatabase), QStringLiteral("VELMORA"));
    // The mail password is held in the six-bit form, unlike the three database values, so it is
    // read back without the cipher.
    QCOMPARE(kv::SixBitCodec::decodeText(p.FEmailPass), QStringLiteral("postaŞifre"));
}

void TestTProperties::hostFollowsTheLocalBox()
{
    // Both hosts are stored at once; SetLocalConnection() then chooses which of them GetHostName()
    // returns, with no further write.
    QVERIFY(m_properties->WriteConnectionSettings(kHost, kLocalHost, 1455));
    QCOMPARE(m_properties->GetHostName(), kHost);
    m_properties->SetLocalConnection(true);
    QCOMPARE(m_properties->FLocalConnection, true);
    QCOMPARE(m_properties->GetHostName(), kLocalHost);
    m_properties->SetLocalConnection(false);
    QCOMPARE(m_properties->GetHostName(), kHost);
}

void TestTProperties::servisHostCutsTheInstanceOnlyInBelkon_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("servisHost");
    // In this edition the text from the backslash on is dropped: "sql.velmora.example\SIPARIS"
    // becomes "sql.velmora.example". The other editions get the host unchanged.
    QTest::newRow("Belkon") << "Belkon" << false << kHost << "sql.velmora.example";
    QTest::newRow("Belkon, local") << "Belkon" << true << kHost << "192.168.1.10";
    QTest::newRow("Belkon, no instance") << "Belkon" << false << "sql.velmora.example" << "sql.velmora.example";
    QTest::newRow("default edition") << "Velmora" << false << kHost << kHost;
    QTest::newRow("default edition, local") << "Velmora" << true << kHost << kLocalHost;
    // The edition name is compared with case, so the small first letter counts as a different
    // edition and the instance stays.
    QTest::newRow("belkon is another key") << "belkon" << false << kHost << kHost;
}

void TestTProperties::servisHostCutsTheInstanceOnlyInBelkon()
{
    QFETCH(QString, edition);
    QFETCH(bool, local);
    QFETCH(QString, host);
    QFETCH(QString, servisHost);
    QVERIFY(m_properties->WriteConnectionSettings(host, kLocalHost, 1433));
    // Setting the public field is enough to change the edition, so GetServisHost() has to look at
    // it on each call.
    m_properties->FCompanyBr = edition;
    m_properties->SetLocalConnection(local);
    QCOMPARE(m_properties->GetServisHost(), servisHost);
}

void TestTProperties::portIsReadDecipheredAndConverted()
{
    // Nothing is written yet, so the port comes from defaultPort in init(). Once a port is stored,
    // it takes precedence.
    QCOMPARE(m_properties->GetPort(), 14330);
    QVERIFY(m_properties->WriteConnectionSettings(kHost, kLocalHost, 1455));
    QCOMPARE(m_properties->GetPort(), 1455);
}

void TestTProperties::portThatIsNotANumberThrows()
{
    writeConnectKey(QStringLiteral("Port"), QStringLiteral("14x33"));
    QVERIFY_THROWS_EXCEPTION(kv::ConversionError, m_properties->GetPort());
    QVERIFY(QFile::remove(settingsFile()));
    // A key that is present but empty is not the same as a missing one: it deciphers to an empty
    // text, which is no number, so GetPort() throws instead of falling back to 14330. Removing the
    // file first drops the earlier bad value.
    QVERIFY(m_properties->WriteSetting(QStringLiteral("Connect"), QStringLiteral("Port"), QString()));
    QVERIFY_THROWS_EXCEPTION(kv::ConversionError, m_properties->GetPort());
}

void TestTProperties::brokenHostValueThrows()
{
    // A host typed into the file by hand, not enciphered.
    QVERIFY(m_properties->WriteSetting(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("sql.velmora")));
    QVERIFY_THROWS_EXCEPTION(kv::CipherError, m_properties->GetHostName());
    // SetLocalConnection() does more than set a flag: it also reads the host, so a damaged value
    // already throws here.
    QVERIFY_THROWS_EXCEPTION(kv::CipherError, m_properties->SetLocalConnection(false));
}

void TestTProperties::missingSettingsFileGivesDefaults()
{
    // No settings file is a normal state, as on a first start. The getters return empty hosts and
    // the default port, and the error handler must stay silent.
    QCOMPARE(m_properties->GetHostName(), QString());
    QCOMPARE(m_properties->GetServisHost(), QString());
    QCOMPARE(m_properties->GetPort(), 14330);
    QCOMPARE(m_properties->ReadSetting(QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")),
             QStringLiteral("False"));
    QVERIFY(m_readErrors.isEmpty());
}

void TestTProperties::unreadableSettingsFileIsReportedOnce()
{
    // A directory under the file's name cannot be opened as a file, whatever rights the user
    // running the test has.
    QVERIFY(QDir(m_home->path()).mkdir(kv::TProperties::SettingsFileName));
    // The result is nullopt and not the default "x", so a caller can tell a failed read from a
    // missing key.
    QCOMPARE(m_properties->ReadSetting(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("x")),
             std::nullopt);
    QCOMPARE(m_readErrors.size(), 1);
    QCOMPARE(m_readErrors[0].text, QStringLiteral("Ini dosyadan okunamadı"));
    QCOMPARE(m_readErrors[0].title, QStringLiteral("Hata"));

    // GetHostName() turns the failed read into an empty host, but the error is reported again:
    // once per read, not once per object.
    QCOMPARE(m_properties->GetHostName(), QString());
    QCOMPARE(m_readErrors.size(), 2);
    // A failed write is told through the return value alone and does not reach the read error
    // handler.
    QVERIFY(!m_properties->WriteSetting(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("C1")));
    QCOMPARE(m_readErrors.size(), 2);
}

void TestTProperties::connectionSettingsAreNotWrittenInTheClear()
{
    QVERIFY(m_properties->WriteConnectionSettings(kHost, kLocalHost, 1455));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The section name stays readable and shows that the file was written, without which the
    // searches below would mean nothing.
    QVERIFY(content.contains("[Connect]"));
    QVERIFY(!content.contains("sql.velmora.example"));
    QVERIFY(!content.contains("192.168.1.10"));
    QVERIFY(!content.contains("1455"));
}

QTEST_GUILESS_MAIN(TestTProperties)
#include "tst_TProperties.moc"
