/*
 * Supplies the program's current time: the wall clock, the wall clock plus an offset, or a fixed
 * moment. The state is shared by the whole process; a stopped moment takes precedence over the
 * offset. KAVELTRA_NOW is applied once, before the clock is first read or set, so it cannot
 * overwrite a later setting.
 */
#include "core/Clock.h"

#include <atomic>
#include <limits>
#include <mutex>

namespace kv {

namespace {

// Milliseconds added to the wall clock; 0 is the wall clock itself.
std::atomic<qint64> g_offset{0};
std::atomic<bool> g_moved{false};
// The lowest qint64 marks a running clock, because 0 is a real moment (the start of 1970).
constexpr qint64 kRunning = std::numeric_limits<qint64>::min();
// The moment a stopped clock stays at, or kRunning.
std::atomic<qint64> g_stoppedAt{kRunning};
std::once_flag g_environment;

// A process started with KAVELTRA_NOW (a test's helper process, a demo) runs from that moment.
void applyEnvironmentOnce()
{
    std::call_once(g_environment, [] { Clock::applyEnvironment(); });
}

qint64 wallMSecs() { return QDateTime::currentMSecsSinceEpoch(); }

void setOffset(qint64 offset, bool moved, qint64 stoppedAt = kRunning)
{
    g_offset.store(offset);
    g_stoppedAt.store(stoppedAt);
    g_moved.store(moved);
}

}  // namespace

QDateTime Clock::now()
{
    applyEnvironmentOnce();
    const qint64 stoppedAt = g_stoppedAt.load();
    const qint64 msecs = stoppedAt != kRunning ? stoppedAt : wallMSecs() + g_offset.load();
    return QDateTime::fromMSecsSinceEpoch(msecs);
}

QDate Clock::today() { return now().date(); }

void Clock::setNow(const QDateTime& moment, Pace pace)
{
    applyEnvironmentOnce();
    if (!moment.isValid())
        return;
    const qint64 msecs = moment.toMSecsSinceEpoch();
    // Set to 12:00 when the wall clock shows 10:00, the offset is two hours: five minutes later a
    // running clock gives 12:05, a stopped one still 12:00.
    setOffset(msecs - wallMSecs(), true, pace == Pace::Stopped ? msecs : kRunning);
}

void Clock::setToday(const QDate& day, QTime time) { setNow(QDateTime(day, time)); }

void Clock::useWallClock()
{
    applyEnvironmentOnce();
    setOffset(0, false);
}

bool Clock::isMoved() { return g_moved.load(); }

QDateTime Clock::parseMoment(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm", "yyyy-MM-dd HH:mm"}) {
        const QDateTime moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (moment.isValid())
            return moment;
    }
    // A day without a time means 10:00 on that day; unreadable text gives an invalid QDateTime.
    const QDate day = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? QDateTime(day, QTime(10, 0)) : QDateTime();
}

bool Clock::applyEnvironment()
{
    const QString text = qEnvironmentVariable("KAVELTRA_NOW");
    // An unset variable counts as success; only unreadable text returns false.
    if (text.isEmpty())
        return true;
    const QDateTime moment = parseMoment(text);
    if (!moment.isValid())
        return false;
    setOffset(moment.toMSecsSinceEpoch() - wallMSecs(), true);  // not setNow: this runs inside its once-guard
    return true;
}

ClockMoved::ClockMoved(const QDateTime& moment, Clock::Pace pace)
    : m_previousOffset((applyEnvironmentOnce(), g_offset.load())), m_previousStop(g_stoppedAt.load())
{
    Clock::setNow(moment, pace);
}

ClockMoved::ClockMoved(const QDate& day, QTime time) : ClockMoved(QDateTime(day, time)) {}

ClockMoved::~ClockMoved()
{
    // Restores the offset, not the old moment, so a running clock has not lost the time spent
    // meanwhile. Nested objects must end in reverse order.
    setOffset(m_previousOffset, m_previousOffset != 0 || m_previousStop != kRunning, m_previousStop);
}

}  // namespace kv
