/*
 * Turns a day and a wall-clock time into the moments and texts the writers store, holding moments
 * of today back to the clock's now, and rounds amounts to two decimals.
 */
#include "server/demo/DemoModel.h"
#include "core/Clock.h"
#include <cmath>
#include <cstdio>

namespace kv::server::demo {

QDateTime demoMoment(const QDate& day, int hour, int minute)
{
    const QDateTime moment(day, QTime(hour, minute));
    const QDateTime now = Clock::now();
    if (day != now.date() || moment <= now)
        return moment;
    // Seconds are dropped: 14:00 asked at 09:41:30 becomes 09:41:00, still not after now.
    return QDateTime(day, QTime(now.time().hour(), now.time().minute()));
}

std::string dateTimeText(const QDate& date, int hour, int minute)
{
    const QDateTime moment = demoMoment(date, hour, minute);
    const QDate day = moment.date();
    const QTime time = moment.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:00", day.year(), day.month(), day.day(), time.hour(),
                  time.minute());
    return text;
}

double roundMoney(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace kv::server::demo
