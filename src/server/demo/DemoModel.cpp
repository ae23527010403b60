/*
 * Formats date-times and rounds money for the demo writers, keeping no state.
 */
#include "server/demo/DemoModel.h"
#include <cmath>
#include <cstdio>

namespace kv::server::demo {

std::string dateTimeText(const QDate& date, int hour, int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:00", date.year(), date.month(), date.day(), hour, minute);
    return text;
}

// Halves round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
double roundMoney(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace kv::server::demo
