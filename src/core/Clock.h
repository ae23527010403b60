#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kv {

// The program's one source of "now": the client, the stand-in server's procedures and SQL
// functions ('now', getdate()) and the demo writer all read the date and time from here.
// The clock runs from the wall clock by default; it can be moved to another moment (tests, the
// demo's --today option, the KAVELTRA_NOW environment variable of a process), from which it then
// keeps running at the wall clock's pace.
class Clock {
public:
    static QDateTime now();
    static QDate today();

    enum class Pace { Running, Stopped };

    // From now on the clock reads `moment` and runs on from there (or stays there, stopped).
    static void setNow(const QDateTime& moment, Pace pace = Pace::Running);
    static void setToday(const QDate& day, QTime time = QTime(10, 0));
    static void useWallClock();
    static bool isMoved();

    // "yyyy-MM-dd", "yyyy-MM-ddTHH:mm" or "yyyy-MM-dd HH:mm:ss"; an invalid QDateTime when the text is none of them.
    static QDateTime parseMoment(const QString& text);
    // Applies KAVELTRA_NOW when it is set; returns false (and leaves the clock) when it cannot be read.
    static bool applyEnvironment();
};

// Moves the clock for a scope and puts it back afterwards (tests).
class ClockMoved {
public:
    explicit ClockMoved(const QDateTime& moment, Clock::Pace pace = Clock::Pace::Running);
    explicit ClockMoved(const QDate& day, QTime time = QTime(10, 0));
    ~ClockMoved();
    ClockMoved(const ClockMoved&) = delete;
    ClockMoved& operator=(const ClockMoved&) = delete;

private:
    qint64 m_previousOffset;
    qint64 m_previousStop;
};

}  // namespace kv
