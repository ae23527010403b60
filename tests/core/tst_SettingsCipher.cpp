/*
 * Tests the keyed cipher that protects single values in the settings, in its two variants for
 * settings and for profiles. Small helpers choose the variant from a Kind, so most tests run the
 * same body over a table with one row per variant. Values must survive a round trip, match fixed
 * texts made outside the program, and be unreadable under another key. Empty input counts as a
 * missing value, while other text that is no enciphered value must throw CipherError.
 */
#include "core/CipherError.h"
#include "core/SettingsCipher.h"

#include <QtTest>

namespace {

// Both keys have 22 letters, the length tst_InstallationSettings expects of a generated key.
const QString kProgramKey = QStringLiteral("q7WzR3eXk9TcY1uVb5NiA0");
const QString kOtherProgramKey = QStringLiteral("AKCVotJuhj0L1G8MBsrgOT");

enum class Kind { Setting, Profile };

QString encipher(const kv::SettingsCipher& cipher, Kind kind, const QString& plain)
{
    return kind == Kind::Setting ? cipher.encipherSetting(plain) : cipher.encipherProfile(plain);
}

QString decipher(const kv::SettingsCipher& cipher, Kind kind, const QString& enciphered)
{
    return kind == Kind::Setting ? cipher.decipherSetting(enciphered) : cipher.decipherProfile(enciphered);
}

// Rows built here fill just the Kind column, so the calling _data() function must declare that
// column first and no other.
void addBothKinds(const char* name)
{
    QTest::addRow("%s, settings cipher", name) << Kind::Setting;
    QTest::addRow("%s, profile cipher", name) << Kind::Profile;
}

}  // namespace

// Lets Kind travel through the test table as a QVariant. It stands outside the anonymous namespace
// because the macro specialises a Qt template and must be used at global scope.
Q_DECLARE_METATYPE(Kind)

class TestSettingsCipher : public QObject {
    Q_OBJECT

private slots:
    void valuesSurviveTheRoundTrip_data();
    void valuesSurviveTheRoundTrip();
    void matchesValuesWrittenByEarlierInstallations();
    void emptyTextIsAMissingValue_data();
    void emptyTextIsAMissingValue();
    void refusesTextsThatAreNotEncipheredValues_data();
    void refusesTextsThatAreNotEncipheredValues();
    void anotherProgramKeyCannotReadTheValues_data();
    void anotherProgramKeyCannotReadTheValues();
};

void TestSettingsCipher::valuesSurviveTheRoundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("plain");
    // The 16-letter value ends exactly on a block boundary, where the padding must still be added
    // on the way in and removed on the way out.
    const QList<std::pair<const char*, QString>> values = {
        {"host with instance", QStringLiteral("sql.velmora.local\\SQLEXPRESS")},
        {"port", QStringLiteral("1433")},
        {"one full block", QStringLiteral("0123456789abcdef")},
        {"Turkish letters", QStringLiteral("Şifre-ĞÜİıöç")},
        {"empty value", QString()},
    };
    for (const auto& [name, plain] : values) {
        QTest::addRow("%s, settings cipher", name) << Kind::Setting << plain;
        QTest::addRow("%s, profile cipher", name) << Kind::Profile << plain;
    }
}

void TestSettingsCipher::valuesSurviveTheRoundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(QString, plain);
    const kv::SettingsCipher cipher(kProgramKey);
    const QString enciphered = encipher(cipher, kind, plain);
    // Even an empty value enciphers to some text, so a stored empty value differs from a missing
    // one.
    QVERIFY(!enciphered.isEmpty());
    // Every string contains the empty string, so the empty row has to be let through here.
    QVERIFY(!enciphered.contains(plain) || plain.isEmpty());
    QCOMPARE(decipher(cipher, kind, enciphered), plain);
}

void TestSettingsCipher::matchesValuesWrittenByEarlierInstallations()
{
    // Made with the openssl command line from the documented key derivation; a change of
    // the derivation or of a cipher would make every installed Ayarlar.ini unreadable.
    QCOMPARE(kv::SettingsCipher::deriveKey(kProgramKey).toHex(), QByteArray("a1c2b259e3ae863d7af3fea2c251d4c1"));
    const kv::SettingsCipher cipher(kProgramKey);
    // Comparing with a fixed text requires the same input to give the same output each time; a
    // random start value would break this. The 24 letters become 32 bytes, or 44 Base64 letters.
    QCOMPARE(cipher.encipherSetting(QStringLiteral("db.velmora.local\\SQL2019")),
             QStringLiteral("O40KffYD0nHHQiTAjLC07Y1+OHkp4iAZ1pN6gC5adNg="));
    // For profiles just the reading direction is compared with a fixed text; the round-trip test
    // covers writing.
    QCOMPARE(cipher.decipherProfile(QStringLiteral("6YjIkBoULv72i/UAmhOI/g==")), QStringLiteral("kv_kullanici"));
}

void TestSettingsCipher::emptyTextIsAMissingValue_data()
{
    QTest::addColumn<Kind>("kind");
    addBothKinds("empty");
}

void TestSettingsCipher::emptyTextIsAMissingValue()
{
    QFETCH(Kind, kind);
    // An empty text must come back empty without an exception, although the decipher functions
    // throw on other malformed input. QCOMPARE treats null and empty strings as equal.
    QCOMPARE(decipher(kv::SettingsCipher(kProgramKey), kind, QString()), QString());
}

void TestSettingsCipher::refusesTextsThatAreNotEncipheredValues_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("enciphered");
    // Qt's Base64 decoder skips foreign letters by default, so "@@@@####" could shrink to zero
    // bytes and pass for a missing value. The 3, 12 and 15 byte rows are valid Base64 but no whole
    // number of blocks.
    const QList<std::pair<const char*, QString>> garbage = {
        {"plain host name", QStringLiteral("sql.velmora.local")},
        {"not Base64", QStringLiteral("@@@@####")},
        {"three bytes", QStringLiteral("QUJD")},
        {"twelve bytes", QString::fromLatin1(QByteArray(12, 'x').toBase64())},
        {"fifteen bytes", QString::fromLatin1(QByteArray(15, 'x').toBase64())},
    };
    for (const auto& [name, text] : garbage) {
        QTest::addRow("%s, settings cipher", name) << Kind::Setting << text;
        QTest::addRow("%s, profile cipher", name) << Kind::Profile << text;
    }
    // These two rows stand outside the loop because the block length depends on the variant: 16
    // bytes for settings, 8 for profiles. The length is right, so the padding check has to refuse
    // them.
    QTest::newRow("block of zeros has bad padding, settings cipher")
        << Kind::Setting << QString::fromLatin1(QByteArray(16, '\0').toBase64());
    QTest::newRow("block of zeros has bad padding, profile cipher")
        << Kind::Profile << QString::fromLatin1(QByteArray(8, '\0').toBase64());
}

void TestSettingsCipher::refusesTextsThatAreNotEncipheredValues()
{
    QFETCH(Kind, kind);
    QFETCH(QString, enciphered);
    QVERIFY_THROWS_EXCEPTION(kv::CipherError, decipher(kv::SettingsCipher(kProgramKey), kind, enciphered));
}

void TestSettingsCipher::anotherProgramKeyCannotReadTheValues_data()
{
    QTest::addColumn<Kind>("kind");
    addBothKinds("database name");
}

void TestSettingsCipher::anotherProgramKeyCannotReadTheValues()
{
    QFETCH(Kind, kind);
    const QString plain = QStringLiteral("VELMORA_SIPARIS");
    const QString enciphered = encipher(kv::SettingsCipher(kProgramKey), kind, plain);
    QVERIFY(encipher(kv::SettingsCipher(kOtherProgramKey), kind, plain) != enciphered);
    // A wrong key usually leaves bad padding, which throws. By chance the padding can look valid,
    // and then the result must at least differ from the original. Both outcomes count as
    // unreadable.
    try {
        QVERIFY(decipher(kv::SettingsCipher(kOtherProgramKey), kind, enciphered) != plain);
    } catch (const kv::CipherError&) {
    }
}

QTEST_GUILESS_MAIN(TestSettingsCipher)
#include "tst_SettingsCipher.moc"
