/*
 * Turns numbers and date-times into display text without asking the system locale. For a number,
 * format() picks a section by sign and parses it, takes the value through significantDigits(),
 * roundToPlaces() and toFixed(), and lets SectionWriter lay the digits into the placeholders.
 * Rounding works on decimal digit strings instead of the double, which keeps binary fractions out
 * of the result. general() shares the digit steps but needs no section, while formatDateTime()
 * walks its mask one run of equal letters at a time.
 */
#include "DelphiFormat.h"

#include <QLocale>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace kv {

QDateTime DelphiFormat::dateTimeOf(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QTime: return QDateTime(ZeroDay, value.toTime());
    // The number counts days from ZeroDay, with the time of day as its fraction: 1.5 adds
    // 129,600,000 ms. The cast drops any part of a millisecond.
    case QMetaType::Double: return ZeroDay.startOfDay().addMSecs(qint64(value.toDouble() * 86400000.0));
    default: break;
    }
    const QString text = value.toString().trimmed();
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid())
        return moment;
    // A time without a date fails the parse above, so it gets a second try here and is set on
    // ZeroDay, like a QTime value.
    const QTime time = QTime::fromString(text, Qt::ISODate);
    return time.isValid() ? QDateTime(ZeroDay, time) : QDateTime();
}

namespace {

constexpr int SignificantDigits = 15;

// A non-negative value as its significant digits and the count of them left of the point.
struct Digits {
    std::string digits;  // no sign, no point; "" for zero
    int pointPosition = 0;
};

// Cutting to 15 digits first hides the binary error of a double: 1.005 is stored slightly too low,
// yet comes out as "1005" with pointPosition 1, so a later rounding to two places gives 1.01.
Digits significantDigits(double magnitude)
{
    if (magnitude == 0)
        return {};
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                SignificantDigits - 1);
    const std::string text(buffer, result.ptr);  // "d.dddde+XX"
    const auto exponentAt = text.find('e');
    Digits out;
    out.digits = text.substr(0, 1) + (exponentAt > 2 ? text.substr(2, exponentAt - 2) : std::string());
    // The exponent counts from the first digit and pointPosition from the left edge, hence the 1:
    // 1234.5 is "1.2345…e+03" and gives 4, 0.05 is "5…e-02" and gives -1.
    out.pointPosition = std::stoi(text.substr(exponentAt + 1)) + 1;
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

// Rounds half away from zero to `places` decimals.
Digits roundToPlaces(Digits value, int places)
{
    // The number of leading digits that survive. Below zero, the value is less than a tenth of the
    // last place and cannot round up. At zero, the first digit still decides: 0.06 to one place
    // has keep 0, and its '6' makes it 0.1.
    const int keep = value.pointPosition + places;
    if (keep < 0)
        return {};
    if (keep >= int(value.digits.size()))
        return value;
    const bool roundUp = value.digits[keep] >= '5';
    value.digits.resize(keep);
    if (roundUp) {
        int at = keep - 1;
        while (at >= 0 && value.digits[at] == '9')
            value.digits[at--] = '0';
        // The carry ran through every kept digit, so the number grows by one place: 9.96 to one
        // place keeps "99", turns it into "00", then "100" with the point after two digits, which
        // is 10.
        if (at < 0) {
            value.digits.insert(value.digits.begin(), '1');
            ++value.pointPosition;
        } else {
            ++value.digits[at];
        }
    }
    while (!value.digits.empty() && value.digits.back() == '0')
        value.digits.pop_back();
    return value;
}

// Integer digits (no leading zeros) and exactly `places` decimal digits.
struct FixedDigits {
    QString integer;
    QString fraction;
    bool isZero() const { return integer.isEmpty() && fraction.count(u'0') == fraction.size(); }
};

// Expects a value already rounded to the same places, so that the final cut to length removes no
// significant digit. Zeros missing on either side of the point are filled in: "12" with
// pointPosition 4 gives "1200", "5" with -1 gives the fraction "05". Below 1 the integer part
// stays empty.
FixedDigits toFixed(const Digits& value, int places)
{
    FixedDigits out;
    const QString digits = QString::fromStdString(value.digits);
    if (value.pointPosition > 0) {
        out.integer = digits.left(value.pointPosition).leftJustified(value.pointPosition, u'0');
        out.fraction = digits.mid(value.pointPosition);
    } else if (!digits.isEmpty()) {
        out.fraction = QString(-value.pointPosition, u'0') + digits;
    }
    out.fraction = out.fraction.leftJustified(places, u'0', true);
    return out;
}

struct Token {
    enum Kind { Literal, Digit, Point } kind;
    QString text;         // Literal only
    bool forced = false;  // Digit: '0' rather than '#'
};

// The places count the placeholders on each side of the point; the forced counts say how many
// digits must appear even when they are zeros.
struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int forcedIntegers = 0;
    int decimals = 0;
    int forcedDecimals = 0;
    bool grouping = false;
};

// In "#,##0.0#" the first '0' is the fourth of six placeholders and the last '0' the fifth. That
// gives four integer places with one forced, and two decimals with one forced. A '#' between
// forced places therefore counts as forced too.
Section parseSection(const QString& text)
{
    Section section;
    bool pointSeen = false;
    int digitCount = 0;
    int firstForced = -1;
    int lastForced = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed takes the rest of the section as literal text.
            int end = text.indexOf(c, i + 1);
            if (end < 0)
                end = text.size();
            section.tokens.push_back({Token::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            const bool forced = c == u'0';
            if (forced && firstForced < 0)
                firstForced = digitCount;
            ++digitCount;
            if (forced)
                lastForced = digitCount;
            section.tokens.push_back({Token::Digit, {}, forced});
        } else if (c == u'.') {
            if (!pointSeen) {
                pointSeen = true;
                section.integerPlaces = digitCount;
                section.tokens.push_back({Token::Point, {}});
            }
        } else if (c == u',') {
            section.grouping = true;
        } else {
            section.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    if (!pointSeen)
        section.integerPlaces = digitCount;
    section.decimals = digitCount - section.integerPlaces;
    if (firstForced >= 0 && firstForced < section.integerPlaces)
        section.forcedIntegers = section.integerPlaces - firstForced;
    section.forcedDecimals = std::max(0, lastForced - section.integerPlaces);
    return section;
}

// Writes the digits into the section's placeholders.
class SectionWriter {
public:
    // The digits must have been made with this section's own decimals, because the fraction is
    // indexed by its placeholders. The section is held by reference and must outlive the writer.
    SectionWriter(const Section& section, const FixedDigits& value)
        : m_section(section),
          m_integer(value.integer.rightJustified(section.forcedIntegers, u'0')),
          m_fraction(value.fraction)
    {
        // Trailing zeros are shown only up to the last forced place: with "0.0##", 1.5 has the
        // fraction "500" and shows one decimal, 1.25 shows two.
        m_shownDecimals = section.forcedDecimals;
        for (int i = m_fraction.size() - 1; i >= m_shownDecimals; --i) {
            if (m_fraction[i] != u'0') {
                m_shownDecimals = i + 1;
                break;
            }
        }
    }

    // Can be called once per writer, since m_nextInteger moves on and is not reset. The minus goes
    // before everything, also before leading literals.
    QString write(bool minus)
    {
        QString out = minus ? QStringLiteral("-") : QString();
        int integerPlace = 0;
        int decimalPlace = 0;
        bool afterPoint = false;
        for (const Token& token : m_section.tokens) {
            switch (token.kind) {
            case Token::Literal:
                out += token.text;
                break;
            case Token::Point:
                // Writes integer digits that no placeholder has taken, so ".00" shows 12.5 as
                // "12,50".
                writeIntegerUpTo(out, m_integer.size() - 1);
                if (m_shownDecimals > 0)
                    out += DelphiFormat::DecimalSeparator;
                afterPoint = true;
                break;
            case Token::Digit:
                if (afterPoint) {
                    if (decimalPlace < m_shownDecimals)
                        out += m_fraction[decimalPlace];
                    ++decimalPlace;
                } else {
                    // Aligns digits to placeholders from the right, and the first placeholder
                    // takes any surplus: "00-00" shows 12345 as "123-45". When there are too few
                    // digits the index is negative and a '#' writes nothing.
                    writeIntegerUpTo(out, m_integer.size() - m_section.integerPlaces + integerPlace);
                    ++integerPlace;
                }
                break;
            }
        }
        return out;
    }

private:
    const Section& m_section;
    QString m_integer;
    QString m_fraction;
    int m_shownDecimals = 0;
    int m_nextInteger = 0;

    void writeIntegerUpTo(QString& out, int last)
    {
        const int length = m_integer.size();
        for (; m_nextInteger <= last && m_nextInteger < length; ++m_nextInteger) {
            out += m_integer[m_nextInteger];
            // Grouping follows the digits still to come, not where the comma stood in the format:
            // after the 1 of 1234567 six remain, so a separator follows.
            const int remaining = length - 1 - m_nextInteger;
            if (m_section.grouping && remaining > 0 && remaining % 3 == 0)
                out += DelphiFormat::ThousandSeparator;
        }
    }
};

// A ';' inside quotes does not split. The quotes stay in the text because parseSection() needs
// them to recognise literals. Even an empty format yields one section, which sectionFor() relies
// on for its fallback.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

QString sameLetterRun(const QString& mask, int from)
{
    int end = from + 1;
    while (end < mask.size() && mask[end].toUpper() == mask[from].toUpper())
        ++end;
    return mask.mid(from, end - from);
}

}  // namespace

// Only the split is done in advance; format() parses the chosen section on each call.
DelphiFormat::DelphiFormat(const QString& format) : m_pattern(format), m_sections(splitSections(format)) {}

// A missing or empty section falls back to the first one. The returned reference points into
// m_sections, and format() compares its address.
const QString& DelphiFormat::sectionFor(int index) const
{
    if (index < m_sections.size() && !m_sections[index].isEmpty())
        return m_sections[index];
    return m_sections.front();
}

QString DelphiFormat::format(double value) const
{
    if (m_pattern.isEmpty() || !std::isfinite(value))
        return general(value);
    const int sectionIndex = value > 0 ? 0 : (value < 0 ? 1 : 2);
    const QString* text = &sectionFor(sectionIndex);
    Section section = parseSection(*text);
    FixedDigits digits = toFixed(roundToPlaces(significantDigits(std::fabs(value)), section.decimals),
                                 section.decimals);
    // The value vanished in rounding, such as -0.001 under "0.00", so the zero section takes over.
    // It may have another number of decimals, which is why the digits are made anew.
    if (digits.isZero() && sectionIndex != 2) {
        text = &sectionFor(2);
        section = parseSection(*text);
        digits = toFixed({}, section.decimals);
    }
    // A negative section of its own carries its sign in its literals: "0.00;(0.00)" shows -5 as
    // "(5,00)". The minus is added only when the first section stands in for it.
    const bool minus = value < 0 && !digits.isZero() && text == &m_sections.front();
    return SectionWriter(section, digits).write(minus);
}

QString DelphiFormat::formatFloat(const QString& format, double value)
{
    return DelphiFormat(format).format(value);
}

QString DelphiFormat::general(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Digits digits = significantDigits(std::fabs(value));
    if (digits.digits.empty())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString all = QString::fromStdString(digits.digits);
    const int exponent = digits.pointPosition - 1;
    // Exponents from -5 to 14 are written out, others in E notation: 0.00001 gives "0,00001", but
    // 0.000001 gives "1E-6" and 1e15 gives "1E15".
    if (exponent >= SignificantDigits || exponent < -5) {
        QString mantissa = all.left(1);
        if (all.size() > 1)
            mantissa += DecimalSeparator + all.mid(1);
        return sign + mantissa + u'E' + QString::number(exponent);
    }
    // As many places as there are digits right of the point: "125" with pointPosition 2 needs one,
    // giving "12,5".
    const FixedDigits fixed = toFixed(digits, std::max(0, int(all.size()) - digits.pointPosition));
    QString out = sign + (fixed.integer.isEmpty() ? QStringLiteral("0") : fixed.integer);
    if (!fixed.fraction.isEmpty())
        out += DecimalSeparator + fixed.fraction;
    return out;
}

QString DelphiFormat::formatDateTime(const QString& mask, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QDate date = value.date();
    const QTime time = value.time();
    const QString shortDate = twoDigits(date.day()) + DateSeparator + twoDigits(date.month()) + DateSeparator
                              + QString::number(date.year());
    const QString shortTime = twoDigits(time.hour()) + TimeSeparator + twoDigits(time.minute());
    const QString longTime = shortTime + TimeSeparator + twoDigits(time.second());

    QString out;
    QChar lastLetter;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            int end = mask.indexOf(c, i + 1);
            if (end < 0)
                end = mask.size();
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'/' || c == u':' || !c.isLetter()) {
            out += c == u'/' ? DateSeparator : (c == u':' ? TimeSeparator : c);
            ++i;
            continue;
        }
        // A run ignores letter case, so "Dd" counts as two.
        const QString run = sameLetterRun(mask, i);
        const int count = run.size();
        QChar letter = c.toUpper();
        // Separators and quoted text leave lastLetter alone, so the m in "hh:mm" means minutes. It
        // is then remembered as N, and in "hh:mm dd.mm" the second mm is the month.
        if (letter == u'M' && lastLetter == u'H')
            letter = u'N';
        lastLetter = letter;
        switch (letter.unicode()) {
        case 'Y': out += count <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()); break;
        case 'M':
            if (count == 1) out += QString::number(date.month());
            else if (count == 2) out += twoDigits(date.month());
            else out += turkish.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'D':
            if (count == 1) out += QString::number(date.day());
            else if (count == 2) out += twoDigits(date.day());
            else if (count <= 4) out += turkish.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else if (count == 5) out += shortDate;
            else out += turkish.toString(date, QLocale::LongFormat);
            break;
        case 'H': out += count == 1 ? QString::number(time.hour()) : twoDigits(time.hour()); break;
        case 'N': out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute()); break;
        case 'S': out += count == 1 ? QString::number(time.second()) : twoDigits(time.second()); break;
        case 'Z': out += count < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0'); break;
        case 'T': out += count == 1 ? shortTime : longTime; break;
        case 'C': out += time == QTime(0, 0) ? shortDate : shortDate + u' ' + longTime; break;
        // Unknown letters are copied, but words in a mask need quotes, since letters such as s or
        // d in them would be replaced.
        default: out += run; break;
        }
        i += count;
    }
    return out;
}

}  // namespace kv
