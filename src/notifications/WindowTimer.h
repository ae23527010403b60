#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace kv::notifications {

// A window timer as the original's timers behave: it fires every interval while enabled; an
// interval of 0 or less never fires (a Qt timer of 0 would fire on every loop turn);
// enabling it, or changing its interval while it is enabled, starts a full period.
class WindowTimer : public QObject {
    Q_OBJECT
public:
    WindowTimer(const QString& name, int intervalMs, QObject* parent);

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether it will fire: enabled with an interval above 0.
    bool isRunning() const { return m_timer.isActive(); }

    std::function<void()> onTimer;

private:
    void restart();

    QTimer m_timer;
    int m_interval;
    bool m_enabled = false;
};

}  // namespace kv::notifications
