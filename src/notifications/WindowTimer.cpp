/*
 * Wraps a QTimer and keeps the wanted interval and enabled state apart from it, so restart can
 * derive from both whether it runs.
 */
#include "notifications/WindowTimer.h"

namespace kv::notifications {

WindowTimer::WindowTimer(const QString& name, int intervalMs, QObject* parent)
    : QObject(parent), m_timer(this), m_interval(intervalMs)
{
    setObjectName(name);
    m_timer.setObjectName(name);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (onTimer)
            onTimer();
    });
}

void WindowTimer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    restart();
}

void WindowTimer::setEnabled(bool enabled)
{
    // An unchanged state returns early, so enabling a running timer again does not begin its
    // period anew.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void WindowTimer::restart()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

}  // namespace kv::notifications
