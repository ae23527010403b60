/*
 * Tests the conversion between Windows-1254 bytes and Unicode text: chosen letters in both
 * directions, all 256 byte values, and characters the code page lacks.
 */
#include "core/Windows1254.h"

#include <QtTest>

class TestWindows1254 : public QObject {
    Q_OBJECT

private slots:
    void mapsTurkishLettersAndSigns_data();
    void mapsTurkishLettersAndSigns();
    void everyByteSurvivesTheRoundTrip();
    void writesUnknownCharactersAsQuestionMark();
};

void TestWindows1254::mapsTurkishLettersAndSigns_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("the six Turkish letters") << QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE") << "ĞİŞğış";
    QTest::newRow("letters shared with Latin-1") << QByteArray("\xC7\xD6\xDC\xE7\xF6\xFC") << "ÇÖÜçöü";
    // In Latin-1 these byte values are control characters, so a plain Latin-1 conversion would
    // fail this row.
    QTest::newRow("signs of the 0x80 row") << QByteArray("\x80\x93\x94\x96") << "€“”–";
    QTest::newRow("ASCII") << QByteArray("Abc 1=2;") << "Abc 1=2;";
}

void TestWindows1254::mapsTurkishLettersAndSigns()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(kv::Windows1254::toUnicode(bytes), text);
    QCOMPARE(kv::Windows1254::fromUnicode(text), bytes);
}

void TestWindows1254::everyByteSurvivesTheRoundTrip()
{
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(static_cast<char>(byte));
    // Some byte values have no character in Windows-1254. They still need a distinct place in
    // Unicode, as a shared replacement character could not be turned back into the right byte.
    QCOMPARE(kv::Windows1254::fromUnicode(kv::Windows1254::toUnicode(allBytes)), allBytes);
}

void TestWindows1254::writesUnknownCharactersAsQuestionMark()
{
    // Þ and ð are Latin-1 letters whose places the Turkish letters took.
    QCOMPARE(kv::Windows1254::fromUnicode(QStringLiteral("Þð我")), QByteArray("???"));
}

QTEST_GUILESS_MAIN(TestWindows1254)
#include "tst_Windows1254.moc"
