/*
 * Tests four small free functions: Turkish letter folding, the password digest, character
 * replacement and the conversion of a time to minutes. They share no state, and all but the
 * replacement test are driven by tables.
 */
#include "core/EngChange.h"
#include "core/PasswordDigest.h"
#include "core/ReplaceChar.h"
#include "core/TimeToMinute.h"

#include <QtTest>

class TestSharedRoutines : public QObject {
    Q_OBJECT

private slots:
    void foldsTurkishLetters_data();
    void foldsTurkishLetters();
    void digestsPasswordAsAnsiMd5_data();
    void digestsPasswordAsAnsiMd5();
    void replacesEveryOccurrenceInPlace();
    void turnsTimeIntoWholeMinutes_data();
    void turnsTimeIntoWholeMinutes();
};

void TestSharedRoutines::foldsTurkishLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // Ş and ş change case on the way: Ş gives small þ and ş gives capital Þ. İ, ı, Ğ and ğ keep
    // theirs. The expected texts are exact, so evening out the case would break this test.
    QTest::newRow("ŞİŞLİ") << "ŞİŞLİ" << "þÝþLÝ";
    QTest::newRow("small letters swap case as stored") << "şığ" << "Þýð";
    QTest::newRow("capital Ğ") << "DAĞ" << "DAÐ";
    QTest::newRow("other letters stay") << "ÇÖÜçöü abc 123" << "ÇÖÜçöü abc 123";
}

void TestSharedRoutines::foldsTurkishLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(kv::EngChange(text), folded);
}

void TestSharedRoutines::digestsPasswordAsAnsiMd5_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    // The comparison is case-sensitive, so the digest has to be 32 hex digits in capitals.
    QTest::newRow("digits") << "1234" << "81DC9BDB52D04DC20036DBD8313ED055";
    QTest::newRow("empty") << "" << "D41D8CD98F00B204E9800998ECF8427E";
    // The bytes are Windows-1254 (Ş = DE, ğ = F0), not UTF-8.
    QTest::newRow("Turkish letters") << "Şifre1ğ" << "9051067AB0584D35E04A7C1B66130D68";
}

void TestSharedRoutines::digestsPasswordAsAnsiMd5()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(kv::PasswordDigest(password), digest);
}

void TestSharedRoutines::replacesEveryOccurrenceInPlace()
{
    // The last comma is the final letter, so a loop that stops one short would be noticed.
    QString text = QStringLiteral("12,5;3,75;,");
    kv::ReplaceChar(text, u',', u'.');
    QCOMPARE(text, QStringLiteral("12.5;3.75;."));
}

void TestSharedRoutines::turnsTimeIntoWholeMinutes_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("minutes");
    QTest::newRow("midnight") << QTime(0, 0) << 0;
    // 1 * 60 + 2 = 62; the 59 seconds do not round the result up.
    QTest::newRow("seconds dropped") << QTime(1, 2, 59) << 62;
    QTest::newRow("end of day") << QTime(23, 59, 59) << 1439;
    // QTime() reports -1 for both hour and minute, so plain arithmetic would give -61. The result
    // 0 equals that of midnight, and a caller that must tell them apart has to check the time
    // first.
    QTest::newRow("invalid") << QTime() << 0;
}

void TestSharedRoutines::turnsTimeIntoWholeMinutes()
{
    QFETCH(QTime, time);
    QFETCH(int, minutes);
    QCOMPARE(kv::TimeToMinute(time), minutes);
}

QTEST_GUILESS_MAIN(TestSharedRoutines)
#include "tst_SharedRoutines.moc"
