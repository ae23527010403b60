#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kv {

// Number and date display in the Delphi FormatFloat / FormatDateTime notation that the
// grids and printouts use, always with the Turkish separators (thousands '.', decimal ',',
// date '.', time ':').
//
// Number formats: up to three sections "positive;negative;zero"; '0' a digit that is always
// shown, '#' a digit shown when significant, the first '.' the decimal point, any ',' turns
// on thousands grouping, text in quotes and every other character is copied as is ('%' too:
// it does not scale the value). A value that rounds to zero uses the zero section. Values are
// rounded half away from zero at 15 significant digits. Scientific notation is not supported.
class DelphiFormat {
public:
    static constexpr QChar DecimalSeparator = u',';
    static constexpr QChar ThousandSeparator = u'.';
    static constexpr QChar DateSeparator = u'.';
    static constexpr QChar TimeSeparator = u':';

    // Parses the sections once, so a grid column can format many values with it.
    explicit DelphiFormat(const QString& format = QString());

    QString format(double value) const;
    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }

    static QString formatFloat(const QString& format, double value);

    // FloatToStr: shortest general form, at most 15 significant digits, no trailing zeros.
    static QString general(double value);

    // FormatDateTime masks: d dd ddd dddd ddddd, m mm mmm mmmm (minutes right after an hour),
    // yy yyyy, h hh, n nn, s ss, z zzz, t tt, c (date, and the time unless midnight), '/' and ':'
    // as the separators, quoted text.
    // An invalid date-time gives an empty text.
    static QString formatDateTime(const QString& mask, const QDateTime& value);
    // The program's date and time text, whatever the system's locale: "24.12.2026 19:45:33".
    static QString dateTimeText(const QDateTime& value) { return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value); }

    // The zero day of Delphi date-times: a time of day alone stands on it.
    static inline const QDate ZeroDay{1899, 12, 30};
    // The date-time a field value stands for (a date-time, date, time, day fraction or ISO
    // text); invalid when it is none.
    static QDateTime dateTimeOf(const QVariant& value);

private:
    QString m_pattern;
    QStringList m_sections;

    const QString& sectionFor(int index) const;
};

}  // namespace kv
