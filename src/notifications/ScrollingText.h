#pragma once
#include "db/ResultSet.h"
#include "notifications/ScrollingTextRounds.h"
#include "notifications/WindowTimer.h"
#include <QObject>

class QFrame;

namespace kv {
class AppContext;
namespace widgets { class Marquee; }
}  // namespace kv

namespace kv::notifications {

// The scrolling-text strip ledHaber above the search results: the marquee MarqueeStatus
// and its timer tmrYuruyenYazi, 30 seconds until the first text sets its own time.
class ScrollingText : public QObject {
    Q_OBJECT
public:
    ScrollingText(AppContext& context, QObject* parent);

    QFrame* strip() const { return m_strip; }
    widgets::Marquee* marquee() const { return m_marquee; }
    WindowTimer& tmrYuruyenYazi() { return m_timer; }
    const ScrollingTextRounds& rounds() const { return m_rounds; }

    // YURUYENYAZI "E": the timer is started.
    void start();
    // The step: the next text for its seconds. A failed read keeps the timer running, so the
    // next tick tries again.
    void tmrYuruyenYaziTimer();

private:
    int load();

    AppContext& m_context;
    QFrame* m_strip = nullptr;
    widgets::Marquee* m_marquee = nullptr;
    WindowTimer m_timer;
    db::ResultSet m_texts;
    ScrollingTextRounds m_rounds;
};

}  // namespace kv::notifications
