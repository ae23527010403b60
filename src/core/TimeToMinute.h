#pragma once
#include <QTime>

namespace kv {

// Whole minutes of a time of day: hours × 60 + minutes, seconds dropped; 0 for an invalid time.
int TimeToMinute(const QTime& time);

}  // namespace kv
