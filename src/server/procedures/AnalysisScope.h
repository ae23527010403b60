#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace kv::server {

class ProcContext;

// The bounds and scopes the analysis procedures share, so that pages over the same data agree.
namespace AnalysisScope {

// A day range holds both days whatever their time of day: from the start day at 00:00 to
// the day after the end day (exclusive). An empty text for a missing date.
QString dayStart(const ProcContext& context, const QString& name);
QString dayAfter(const ProcContext& context, const QString& name);
// Months 1..12 of the current year, from the first day of the start month to the first day
// after the end month; months outside 1..12 are taken as 1 and 12.
QString monthStart(const ProcContext& context, const QString& name, const QDate& today);
QString monthAfter(const ProcContext& context, const QString& name, const QDate& today);
// The representative parameter: empty or NULL covers every representative.
QString representative(const ProcContext& context, const QString& name);

// SQL condition on a customer card aliased `alias` for the representative bound as :pls.
QString representativeFilter(const QString& alias);
// SQL condition of a date column within :bas (inclusive) and :bit (exclusive); false when
// either bound is missing.
QString rangeFilter(const QString& column);

QString dateText(const QDate& day);

}  // namespace AnalysisScope
}  // namespace kv::server
