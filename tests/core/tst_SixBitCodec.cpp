/*
 * Tests a codec that writes bytes as text with six bits to a letter, similar to Base64 but without
 * padding. The tests look up letters through the encoder itself instead of spelling out the
 * alphabet, so they fix its make-up and the bit order but not which letter stands for which index.
 * Round trips cover raw bytes and Turkish text, and the last test shows how decoding treats
 * letters outside the alphabet.
 */
#include "core/SixBitCodec.h"

#include <QtTest>

#include <set>

namespace {

// The letter the encoder uses for a 6-bit index, found through the encoder itself.
QChar letterFor(int index)
{
    // The shift puts the index into the top six bits, which make up the first letter: 63 becomes
    // 0xFC. The second letter carries the two low bits, here zero, and is ignored. Valid for 0 to
    // 63.
    return kv::SixBitCodec::encode(QByteArray(1, static_cast<char>(index << 2))).at(0);
}

// 256 bytes are 2048 bits, which six does not divide, so this row also ends in a partly filled
// letter.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(static_cast<char>(byte));
    return bytes;
}

}  // namespace

class TestSixBitCodec : public QObject {
    Q_OBJECT

private slots:
    void alphabetHasDigitsLettersAndTwoSigns();
    void bytesSurviveTheRoundTrip_data();
    void bytesSurviveTheRoundTrip();
    void turkishTextSurvivesTheRoundTrip();
    void lastBitsAreShiftedUpWithoutPadding_data();
    void lastBitsAreShiftedUpWithoutPadding();
    void decodingStopsAtForeignLetter();
};

void TestSixBitCodec::alphabetHasDigitsLettersAndTwoSigns()
{
    std::set<QChar> letters;
    int digits = 0, capitals = 0, smalls = 0;
    for (int index = 0; index < 64; ++index) {
        const QChar letter = letterFor(index);
        letters.insert(letter);
        digits += letter >= u'0' && letter <= u'9';
        capitals += letter >= u'A' && letter <= u'Z';
        smalls += letter >= u'a' && letter <= u'z';
    }
    // 64 different letters, less 10 digits and 52 Latin letters, leave exactly two signs. A
    // repeated letter would make decoding ambiguous and shrink the set.
    QCOMPARE(letters.size(), std::size_t(64));
    QCOMPARE(digits, 10);
    QCOMPARE(capitals, 26);
    QCOMPARE(smalls, 26);
}

void TestSixBitCodec::bytesSurviveTheRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\xFF");
    QTest::newRow("password") << QByteArray("Gizli-123");
    QTest::newRow("every byte value") << allBytes();
}

void TestSixBitCodec::bytesSurviveTheRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString encoded = kv::SixBitCodec::encode(bytes);
    // The empty row passes here too, so isEncoded() has to accept an empty text.
    QVERIFY(kv::SixBitCodec::isEncoded(encoded));
    QCOMPARE(kv::SixBitCodec::decode(encoded), bytes);
}

void TestSixBitCodec::turkishTextSurvivesTheRoundTrip()
{
    const QString text = QStringLiteral("ŞifreĞüİıöç");
    const QString encoded = kv::SixBitCodec::encodeText(text);
    // One byte a letter: 11 bytes are 88 bits, 15 letters.
    QCOMPARE(encoded.size(), 15);
    QCOMPARE(kv::SixBitCodec::decodeText(encoded), text);
}

void TestSixBitCodec::lastBitsAreShiftedUpWithoutPadding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("indexes");
    // 11111111 -> 111111 11(0000)
    QTest::newRow("one byte") << QByteArray("\xFF") << QList<int>{63, 48};
    // 00000001 00000010 -> 000000 010000 0010(00)
    QTest::newRow("two bytes") << QByteArray("\x01\x02") << QList<int>{0, 16, 8};
    // three bytes fill four letters exactly
    QTest::newRow("three bytes") << QByteArray("\xFC\x0F\xC0") << QList<int>{63, 0, 63, 0};
}

void TestSixBitCodec::lastBitsAreShiftedUpWithoutPadding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, indexes);
    QString expected;
    for (int index : indexes)
        expected.append(letterFor(index));
    QCOMPARE(kv::SixBitCodec::encode(bytes), expected);
}

void TestSixBitCodec::decodingStopsAtForeignLetter()
{
    const QString encoded = kv::SixBitCodec::encode("AB") + u'=' + kv::SixBitCodec::encode("CD");
    // decode() returns what came before the '=' and signals no error. A caller that needs the
    // whole text has to ask isEncoded() first, which refuses this one.
    QCOMPARE(kv::SixBitCodec::decode(encoded), QByteArray("AB"));
    QVERIFY(!kv::SixBitCodec::isEncoded(encoded));
}

QTEST_GUILESS_MAIN(TestSixBitCodec)
#include "tst_SixBitCodec.moc"
