/*
 * Draws short texts as small filled squares, so the lettering needs no installed font. Each
 * character is folded to a plain capital, looked up as a 3 by 5 pattern and painted in a cell four
 * dots wide.
 */
#include "server/demo/DotLettering.h"
#include <QPainter>

namespace kv::server::demo {

namespace {

// Both Turkish i forms become I, and accents in the table are dropped. Other accented letters keep
// theirs and end up blank.
QChar plainLetter(QChar c)
{
    switch (c.unicode()) {
    case u'İ': case u'ı': return u'I';
    case u'Ş': case u'ş': return u'S';
    case u'Ğ': case u'ğ': return u'G';
    case u'Ü': case u'ü': return u'U';
    case u'Ö': case u'ö': return u'O';
    case u'Ç': case u'ç': return u'C';
    default: return c.toUpper();
    }
}

// Returns 15 characters, row by row from the top left; '1' is a filled dot. The tables are indexed
// by distance from '0' or 'A', so their order matters. Unknown characters give a blank pattern,
// never null.
const char* glyph(QChar c)
{
    static const char* const digits[] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    static const char* const letters[] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    const char16_t u = plainLetter(c).unicode();
    if (u >= '0' && u <= '9')
        return digits[u - '0'];
    if (u >= 'A' && u <= 'Z')
        return letters[u - 'A'];
    switch (u) {
    case '-': return "000000111000000";
    case '.': return "000000000000010";
    case ',': return "000000000010100";
    case '/': return "001001010100100";
    case '%': return "101001010100101";
    case '!': return "010010010000010";
    case ':': return "000010000010000";
    case '+': return "000010111010000";
    default: return "000000000000000";
    }
}

}  // namespace

void drawDotText(QPainter& painter, const QString& text, QPoint topLeft, int dot, const QColor& colour)
{
    int x = topLeft.x();
    for (const QChar c : text) {
        const char* dots = glyph(c);
        // Index 7 falls in column 1 of row 2, the centre.
        for (int i = 0; i < 15; ++i)
            if (dots[i] == '1')
                painter.fillRect(x + (i % 3) * dot, topLeft.y() + (i / 3) * dot, dot, dot, colour);
        // Three columns plus one as a gap.
        x += 4 * dot;
    }
}

// Includes the gap after the last character: two characters at dot 2 give 16, of which 14 can be
// painted.
int dotTextWidth(const QString& text, int dot) { return int(text.size()) * 4 * dot; }

}  // namespace kv::server::demo
