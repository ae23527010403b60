/*
 * Packs bytes into letters and back through a small bit buffer: encode takes bits out six at a
 * time, decode eight at a time. The text variants only add the Windows-1254 conversion around
 * them.
 */
#include "SixBitCodec.h"

#include "Windows1254.h"

#include <QStringView>

namespace kv {

namespace {

// Ten digits, 26 capital and 26 small letters and two signs, in the program's own order.
constexpr QStringView kAlphabet = u"AKCVotJuhj0L1G8MBsrgOTIXUSnzieHmcx-dE7apkZlFvQR52DWwbN6Yq43_P9yf";
// Six bits index 0 to 63, so a shorter alphabet would be read past its end.
static_assert(kAlphabet.size() == 64);

}  // namespace

QString SixBitCodec::encode(const QByteArray& bytes)
{
    QString encoded;
    encoded.reserve((bytes.size() * 8 + 5) / 6);
    unsigned buffer = 0;
    int bitCount = 0;
    for (char byte : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(byte);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            encoded.append(kAlphabet[(buffer >> bitCount) & 0x3F]);
        }
    }
    // Two or four bits can be left. Byte 65 gives index 16, then its last bits 01 shifted by 4
    // give 16 again; decode rebuilds 65 and drops the four filler bits.
    if (bitCount > 0)
        encoded.append(kAlphabet[(buffer << (6 - bitCount)) & 0x3F]);
    return encoded;
}

QByteArray SixBitCodec::decode(const QString& encoded)
{
    QByteArray bytes;
    unsigned buffer = 0;
    int bitCount = 0;
    for (QChar letter : encoded) {
        const qsizetype index = kAlphabet.indexOf(letter);
        if (index < 0)
            break;
        buffer = (buffer << 6) | static_cast<unsigned>(index);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.append(static_cast<char>((buffer >> bitCount) & 0xFF));
        }
    }
    return bytes;
}

QString SixBitCodec::encodeText(const QString& text)
{
    return encode(Windows1254::fromUnicode(text));
}

QString SixBitCodec::decodeText(const QString& encoded)
{
    return Windows1254::toUnicode(decode(encoded));
}

// decode reports no error, so this is the way to tell a foreign letter beforehand. An empty text
// counts as encoded.
bool SixBitCodec::isEncoded(const QString& text)
{
    for (QChar letter : text) {
        if (!kAlphabet.contains(letter))
            return false;
    }
    return true;
}

}  // namespace kv
