/*
 * Converts text one unit at a time between UTF-16 and single bytes. Both directions share two
 * tables, one for 0x80 to 0x9F and one for the Turkish letters; outside them a byte and its code
 * point are the same number. A changed table entry therefore changes reading and writing together.
 */
#include "Windows1254.h"

#include <array>

namespace kv {

namespace {

// Code points of the bytes 0x80..0x9F; the bytes Windows leaves undefined keep their C1 code.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// The six Turkish letters that take the places of Icelandic letters of Latin-1.
struct TurkishLetter {
    unsigned char byte;
    char16_t codePoint;
};
constexpr std::array<TurkishLetter, 6> kTurkishLetters = {{
    {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E},
    {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
}};

char16_t codePointOf(unsigned char byte)
{
    // 0x80 gives U+20AC from the first table, 0xD0 gives U+011E from the second, and 0x41 stays
    // U+0041.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    for (const TurkishLetter& letter : kTurkishLetters) {
        if (letter.byte == byte)
            return letter.codePoint;
    }
    return byte;
}

bool isReplacedLatin1(char16_t codePoint)
{
    for (const TurkishLetter& letter : kTurkishLetters) {
        if (letter.byte == codePoint)
            return true;
    }
    return false;
}

char byteOf(char16_t codePoint)
{
    // U+00D0 must not pass as byte 0xD0, which reads back as U+011E; it falls through both tables
    // to '?'.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF && !isReplacedLatin1(codePoint)))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    for (const TurkishLetter& letter : kTurkishLetters) {
        if (letter.codePoint == codePoint)
            return static_cast<char>(letter.byte);
    }
    // A character outside the basic plane is two UTF-16 units and so becomes two '?'.
    return '?';
}

}  // namespace

QString Windows1254::toUnicode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(QChar(codePointOf(static_cast<unsigned char>(byte))));
    return text;
}

QByteArray Windows1254::fromUnicode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(byteOf(ch.unicode()));
    return bytes;
}

}  // namespace kv
