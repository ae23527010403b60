/*
 * Converts a clock time to minutes since midnight: 14:35:50 gives 875.
 */
#include "TimeToMinute.h"

namespace kv {

int TimeToMinute(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

}  // namespace kv
