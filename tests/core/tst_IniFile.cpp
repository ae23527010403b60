/*
 * Checks how kv::IniFile reads and rewrites a settings file, down to the single byte. Before each
 * test init() supplies a new temporary home and the path of a file that does not exist yet; the
 * test then writes known bytes, calls IniFile and compares the returned value or the entire file.
 * Reads have three outcomes that are kept apart: the value found, the caller's default, or
 * std::nullopt when the file can't be opened.
 */
#include "core/IniFile.h"

#include "support/TempHome.h"

#include <QtTest>

namespace {

// Common sample whose lines each set a trap: a repeated key, an empty value, quotes, a commented
// key, and a second section that differs from the first only in case. Tests that edit it derive
// the expected bytes from it, so a change here affects them too.
const QByteArray kAyarlar =
    "; remembered login\r\n"
    "[Giris]\r\n"
    "  Bayi_Kodu =  C0042  \r\n"
    "local=-1\r\n"
    "bayi_kodu=second match\r\n"
    "Pass=\r\n"
    "Quoted=\"  spaced  \"\r\n"
    ";Terminal=9\r\n"
    "Formula=a=b;c\r\n"
    "\r\n"
    "[connect]\r\n"
    "Host=QUJDREVGR0hJSktMTU5PUA==\r\n"
    "\r\n"
    "[GIRIS]\r\n"
    "Terminal=7\r\n";

// Opened without text mode, so the line endings reach the disk exactly as given. The function
// returns void because QVERIFY leaves it with a plain return, which ends this helper but not the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, the same as a file without content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readsLikeWindowsProfileFiles_data();
    void readsLikeWindowsProfileFiles();
    void readsBooleansByTheTextToBooleanRule_data();
    void readsBooleansByTheTextToBooleanRule();
    void missingFileGivesDefaults();
    void unreadableFileIsReported();
    void readsTurkishAnsiFiles();

    void replacingAKeyKeepsEveryOtherLine();
    void addsKeyAtTheEndOfItsSection();
    void createsFileAndSection();
    void writesBooleansAsMinusOneAndZero();
    void refusesTextsThatWouldBreakTheFile_data();
    void refusesTextsThatWouldBreakTheFile();

private:
    std::unique_ptr<kv::test::TempHome> m_home;
    QString m_path;
};

// Runs before every test and every data row. Assigning the new home releases the previous one, so
// nothing written by one row is seen by the next.
void TestIniFile::init()
{
    m_home = std::make_unique<kv::test::TempHome>();
    m_path = m_home->file(QStringLiteral("Ayarlar.ini"));
}

void TestIniFile::readsLikeWindowsProfileFiles_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("case-insensitive, trimmed, first match") << "giris" << "BAYI_KODU" << "C0042";
    QTest::newRow("empty value is not the default") << "Giris" << "Pass" << "";
    QTest::newRow("enclosing quotes dropped") << "Giris" << "Quoted" << "  spaced  ";
    QTest::newRow("value holds '=' and ';'") << "Giris" << "Formula" << "a=b;c";
    // "<default>" stands for a key that was not found, which keeps it distinct from the empty
    // value of Pass. Terminal is commented out in the first [Giris], and the 7 under [GIRIS] must
    // not be used in its place.
    QTest::newRow("commented key is missing") << "Giris" << "Terminal" << "<default>";
    QTest::newRow("only the first section of a name counts") << "GIRIS" << "Terminal" << "<default>";
    QTest::newRow("other section") << "CONNECT" << "host" << "QUJDREVGR0hJSktMTU5PUA==";
    QTest::newRow("key of another section") << "Connect" << "local" << "<default>";
    QTest::newRow("missing section") << "Kimlik" << "Host" << "<default>";
}

void TestIniFile::readsLikeWindowsProfileFiles()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeFile(m_path, kAyarlar);
    QCOMPARE(kv::IniFile(m_path).readString(section, key, QStringLiteral("<default>")), value);
}

// Numbers count as true unless they are zero, so 2 is true and 0.0 is false. True and False are
// accepted in the spellings listed; other words and an empty text give the default.
void TestIniFile::readsBooleansByTheTextToBooleanRule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("withDefaultFalse");
    QTest::addColumn<bool>("withDefaultTrue");
    QTest::newRow("-1") << QByteArray("-1") << true << true;
    QTest::newRow("True") << QByteArray("True") << true << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true << true;
    QTest::newRow("0") << QByteArray("0") << false << false;
    QTest::newRow("False") << QByteArray("False") << false << false;
    QTest::newRow("false") << QByteArray("false") << false << false;
    QTest::newRow("other number") << QByteArray("2") << true << true;
    QTest::newRow("zero as decimal") << QByteArray("0.0") << false << false;
    QTest::newRow("word") << QByteArray("Evet") << false << true;
    QTest::newRow("empty") << QByteArray("") << false << true;
}

// Reads each text with both defaults. Equal answers show that the text itself decided, while false
// and true, as for "Evet", show that the default came through.
void TestIniFile::readsBooleansByTheTextToBooleanRule()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, withDefaultFalse);
    QFETCH(bool, withDefaultTrue);
    writeFile(m_path, "[Giris]\nPassChk=" + text + "\n");
    const kv::IniFile ini(m_path);
    QCOMPARE(ini.readBool(QStringLiteral("Giris"), QStringLiteral("PassChk"), false), withDefaultFalse);
    QCOMPARE(ini.readBool(QStringLiteral("Giris"), QStringLiteral("PassChk"), true), withDefaultTrue);
}

// A missing file is an ordinary case, not an error, and reading must not create it.
void TestIniFile::missingFileGivesDefaults()
{
    const kv::IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("Connect"), QStringLiteral("Host"), QString()), QString());
    QCOMPARE(ini.readBool(QStringLiteral("Giris"), QStringLiteral("local"), false), false);
    QVERIFY(!QFileInfo::exists(m_path));
}

// Unlike a missing file, one that exists but can't be opened gives std::nullopt even though a
// default was passed, and writing returns false.
void TestIniFile::unreadableFileIsReported()
{
    // A folder in place of the file cannot be opened, whoever runs the test.
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("Ayarlar.ini")));
    const kv::IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")), std::nullopt);
    QCOMPARE(ini.readBool(QStringLiteral("Giris"), QStringLiteral("local"), true), std::nullopt);
    QVERIFY(!ini.writeString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("C1")));
}

void TestIniFile::readsTurkishAnsiFiles()
{
    // The bytes DE, DD and F0 are Ş, İ and ğ in the Turkish Windows code page and don't form valid
    // UTF-8 here.
    writeFile(m_path, "[Giris]\r\nbayi_kodu=\xDE\xDDRKET\xF0\r\nlocal=0\r\n");
    const kv::IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QString()), QStringLiteral("ŞİRKETğ"));

    QVERIFY(ini.writeString(QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("-1")));
    // Writing one key converts the whole file to UTF-8, including the bayi_kodu line that wasn't
    // changed, and keeps the CRLF endings.
    QCOMPARE(readFile(m_path), QStringLiteral("[Giris]\r\nbayi_kodu=ŞİRKETğ\r\nlocal=-1\r\n").toUtf8());
}

void TestIniFile::replacingAKeyKeepsEveryOtherLine()
{
    writeFile(m_path, kAyarlar);
    QVERIFY(kv::IniFile(m_path).writeString(QStringLiteral("GIRIS"), QStringLiteral("bayi_kodu"), QStringLiteral("C0099")));
    QByteArray expected = kAyarlar;
    // The entire line is replaced, so its indentation and padding go and the key takes the
    // caller's spelling. Only the first match changes; the later "second match" line stays.
    expected.replace("  Bayi_Kodu =  C0042  \r\n", "bayi_kodu=C0099\r\n");
    QCOMPARE(readFile(m_path), expected);
}

void TestIniFile::addsKeyAtTheEndOfItsSection()
{
    writeFile(m_path, kAyarlar);
    QVERIFY(kv::IniFile(m_path).writeString(QStringLiteral("Connect"), QStringLiteral("Port"), QStringLiteral("xyz")));
    QByteArray expected = kAyarlar;
    // The new key goes directly after the last key, ahead of the blank line that separates the
    // sections, and takes over the file's CRLF ending.
    expected.replace("Host=QUJDREVGR0hJSktMTU5PUA==\r\n", "Host=QUJDREVGR0hJSktMTU5PUA==\r\nPort=xyz\r\n");
    QCOMPARE(readFile(m_path), expected);
}

void TestIniFile::createsFileAndSection()
{
    const kv::IniFile ini(m_path);
    QVERIFY(ini.writeString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("C0042")));
    QVERIFY(ini.writeString(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("abc")));
    // A file made from nothing uses plain LF endings and has no blank line between its sections.
    QCOMPARE(readFile(m_path), QByteArray("[Giris]\nbayi_kodu=C0042\n[Connect]\nHost=abc\n"));
}

void TestIniFile::writesBooleansAsMinusOneAndZero()
{
    const kv::IniFile ini(m_path);
    QVERIFY(ini.writeBool(QStringLiteral("Giris"), QStringLiteral("local"), true));
    QVERIFY(ini.writeBool(QStringLiteral("Giris"), QStringLiteral("PassChk"), false));
    QCOMPARE(readFile(m_path), QByteArray("[Giris]\nlocal=-1\nPassChk=0\n"));
    // Read with false as the default, so a true result can only come from the stored -1.
    QCOMPARE(ini.readBool(QStringLiteral("Giris"), QStringLiteral("local"), false), true);
}

void TestIniFile::refusesTextsThatWouldBreakTheFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written unchecked, this value would end its own line and open a [Connect] section with a
    // Host of its own.
    QTest::newRow("line break in value") << "Giris" << "bayi_kodu" << "C1\n[Connect]\nHost=x";
    QTest::newRow("line break in key") << "Giris" << "a\rb" << "1";
    QTest::newRow("'=' in key") << "Giris" << "a=b" << "1";
    QTest::newRow("']' in section") << "Gir]is" << "a" << "1";
    // A key of a single space is empty once trimmed and is refused as such.
    QTest::newRow("empty key") << "Giris" << " " << "1";
}

// A refusal must come before anything is written: the result is false and the file keeps every
// byte.
void TestIniFile::refusesTextsThatWouldBreakTheFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeFile(m_path, kAyarlar);
    QVERIFY(!kv::IniFile(m_path).writeString(section, key, value));
    QCOMPARE(readFile(m_path), kAyarlar);
}

// No widgets are involved, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
