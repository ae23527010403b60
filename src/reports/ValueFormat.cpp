/*
 * Parses a field's format string once, in the constructor, into a kind and a pattern, and then
 * renders values by that kind in apply(). Numbers and dates go through DelphiFormat; a value that
 * the chosen kind cannot read falls back to its own text.
 */
#include "ValueFormat.h"

#include "core/DelphiFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kv::reports {

namespace {

// "%W.Pn" of Delphi's Format as a FormatFloat pattern with P decimals.
QString numberPatternOf(const QString& spec) {
    // Only the digits after the point count: "%2.2n" becomes ",0.00" and "%2.0n" becomes ",0". A
    // spec that does not match passes through unchanged as a FormatFloat pattern.
    static const QRegularExpression nFormat(QStringLiteral("^%\\d*\\.(\\d+)n$"));
    const auto match = nFormat.match(spec);
    if (!match.hasMatch()) return spec;
    const int decimals = match.captured(1).toInt();
    return decimals == 0 ? QStringLiteral(",0") : QStringLiteral(",0.") + QString(decimals, u'0');
}

}  // namespace

ValueFormat::ValueFormat(QString spec) {
    if (spec.isEmpty()) return;
    if (spec.startsWith(QStringLiteral("date:"))) {
        m_kind = Kind::Date;
        m_pattern = spec.mid(5);
    } else if (spec == QStringLiteral("general")) {
        m_kind = Kind::General;
    } else {
        m_kind = Kind::Number;
        m_pattern = numberPatternOf(spec);
    }
}

// Text is parsed in the C locale, so " 1.5 " reads as 1.5 while "1,5" fails and apply() shows it
// unchanged.
bool ValueFormat::numberOf(const QVariant& value, double& number) {
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    number = value.toDouble(&ok);
    return ok;
}

QString ValueFormat::apply(const QVariant& value) const {
    if (!value.isValid() || value.isNull()) return QString();
    double number = 0;
    switch (m_kind) {
    case Kind::Date: {
        const QDateTime when = DelphiFormat::dateTimeOf(value);
        return when.isValid() ? DelphiFormat::formatDateTime(m_pattern, when) : value.toString();
    }
    case Kind::Number:
        return numberOf(value, number) ? DelphiFormat::formatFloat(m_pattern, number) : value.toString();
    case Kind::General:
        return numberOf(value, number) ? DelphiFormat::general(number) : value.toString();
    case Kind::Plain:
        break;
    }
    // Only Plain gets here, the other kinds having returned above; the value's own type now picks
    // the form.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DelphiFormat::general(value.toDouble());
    case QMetaType::QDateTime:
        return DelphiFormat::formatDateTime(QStringLiteral("c"), value.toDateTime());
    case QMetaType::QDate:
        return DelphiFormat::formatDateTime(QStringLiteral("dd.mm.yyyy"), value.toDate().startOfDay());
    default:
        return value.toString();
    }
}

}  // namespace kv::reports
