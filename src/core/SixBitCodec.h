#pragma once
#include <QByteArray>
#include <QString>

namespace kv {

// The program's own 6-bit text encoding (remembered password, program key, mail and ERP
// passwords): every 6 bits of the input, highest first, pick one letter of a private
// 64-letter alphabet; the last 1 to 5 bits are shifted up to a full letter; no padding.
class SixBitCodec {
public:
    static QString encode(const QByteArray& bytes);
    // Decoding stops at the first letter that is not in the alphabet; bits that do not
    // fill a whole byte at the end are dropped.
    static QByteArray decode(const QString& encoded);

    // Texts go through their Windows-1254 bytes, so Turkish letters survive the round trip.
    static QString encodeText(const QString& text);
    static QString decodeText(const QString& encoded);

    // True when every letter of the text belongs to the alphabet.
    static bool isEncoded(const QString& text);
};

}  // namespace kv
