/*
 * Turns procedure parameters into text bounds and supplies the SQL conditions that use them. A
 * start function and its matching after function give the two ends of a half-open range, to be
 * bound as :bas and :bit for rangeFilter.
 */
#include "server/procedures/AnalysisScope.h"
#include "server/engine/Procedure.h"
#include <algorithm>

namespace kv::server::AnalysisScope {

namespace {

QDate dayOf(const ProcContext& context, const QString& name)
{
    const QVariant value = context.arg(name);
    if (value.isNull())
        return {};
    const QDateTime moment = value.toDateTime();
    // A value that does not convert to a date-time is tried as a plain date.
    return moment.isValid() ? moment.date() : value.toDate();
}

QDate firstOfMonth(const ProcContext& context, const QString& name, const QDate& today)
{
    return QDate(today.year(), std::clamp(context.toInt(name), 1, 12), 1);
}

}  // namespace

QString dateText(const QDate& day)
{
    // Year first and zero-padded, so comparing the texts compares the dates.
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QString dayStart(const ProcContext& context, const QString& name) { return dateText(dayOf(context, name)); }

QString dayAfter(const ProcContext& context, const QString& name)
{
    const QDate day = dayOf(context, name);
    return day.isValid() ? dateText(day.addDays(1)) : QString();
}

QString monthStart(const ProcContext& context, const QString& name, const QDate& today)
{
    return dateText(firstOfMonth(context, name, today));
}

QString monthAfter(const ProcContext& context, const QString& name, const QDate& today)
{
    // Month 12 moves on to 1 January of the next year, which keeps all of December in range.
    return dateText(firstOfMonth(context, name, today).addMonths(1));
}

QString representative(const ProcContext& context, const QString& name) { return context.text(name).trimmed(); }

QString representativeFilter(const QString& alias)
{
    return QStringLiteral("(:pls = '' OR %1.plasiyer_kodu = :pls)").arg(alias);
}

QString rangeFilter(const QString& column)
{
    return QStringLiteral("(:bas <> '' AND :bit <> '' AND %1 >= :bas AND %1 < :bit)").arg(column);
}

}  // namespace kv::server::AnalysisScope
