#pragma once
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace kv::server {

// The size of the next batch of a long rebuild done in many short write transactions: it
// grows or shrinks after each batch so one batch holds the write lock for about the target
// time, whatever the machine and the rows cost. Between batches the lock stays free for a
// moment, so a writer waiting on another connection (it retries every millisecond) gets in.
class BatchSize {
public:
    static constexpr qint64 TargetMs = 40;
    static constexpr int Smallest = 50;
    static constexpr int Largest = 20000;
    static constexpr unsigned long PauseMs = 3;

    int rows() const { return m_rows; }
    void started() { m_timer.start(); }
    void finished()
    {
        const qint64 elapsed = std::max<qint64>(1, m_timer.elapsed());
        const qint64 wanted = qint64(m_rows) * TargetMs / elapsed;
        m_rows = int(std::clamp<qint64>(std::min<qint64>(wanted, qint64(m_rows) * 2), Smallest, Largest));
        QThread::msleep(PauseMs);
    }

private:
    int m_rows = 200;
    QElapsedTimer m_timer;
};

}  // namespace kv::server
