/*
 * Decides on each tick whether to step on, hold the last text or load again.
 */
#include "notifications/ScrollingTextRounds.h"

namespace kv::notifications {

ScrollingTextRounds::ScrollingTextRounds(std::function<int()> load) : m_load(std::move(load)) {}

int ScrollingTextRounds::tick()
{
    if (m_query.isOpen() && !m_query.eof())
        m_query.next();
    if (!m_query.isOpen() || m_query.eof() || m_query.isEmpty()) {
        // With two texts and repeat 3, ticks give row 0, row 1, two held rounds (2 and 3), then a
        // new load.
        if (m_round != 0 && m_round != m_repeat) {
            ++m_round;
        } else {
            m_query.close();
            m_query.open(m_load());
            m_round = 1;
        }
    }
    return m_query.row();
}

}  // namespace kv::notifications
