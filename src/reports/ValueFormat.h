#pragma once
#include <QString>
#include <QVariant>

namespace kv::reports {

// The display format of a template field:
//   ""            the value as text (numbers in their general form with a decimal comma)
//   "%2.2n"       Delphi's Format "n": thousands grouping and two decimals ("%2.0n": none)
//   "general"     the general number form with a decimal comma
//   "date:MASK"   a date-time in the FormatDateTime mask ("date:dd.mm.yyyy", "date:hh:nn:ss")
//   anything else a FormatFloat pattern (",0.00;-,0.00")
// A number format given a text that is not a number shows the text unchanged.
class ValueFormat {
public:
    explicit ValueFormat(QString spec = QString());
    QString apply(const QVariant& value) const;

private:
    enum class Kind { Plain, Number, General, Date };
    Kind m_kind = Kind::Plain;
    QString m_pattern;

    static bool numberOf(const QVariant& value, double& number);
};

}  // namespace kv::reports
