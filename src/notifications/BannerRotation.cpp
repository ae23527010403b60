/*
 * Steps a cursor through a list and reloads the list after a set number of ticks.
 */
#include "notifications/BannerRotation.h"

namespace kv::notifications {

BannerRotation::BannerRotation(std::function<int()> load) : m_load(std::move(load)) {}

void BannerRotation::reload() { m_cursor.open(m_load()); }

void BannerRotation::tick()
{
    if (!m_cursor.isOpen()) {
        reload();
        m_counter = 1;
        return;
    }
    forward();
    ++m_counter;
    // With a repeat of 3, the load leaves 1, the next tick 2, and the one after reaches 3 and
    // reloads. A repeat of 1 is already passed at 2.
    if (m_counter != m_repeat)
        return;
    try {
        reload();
    } catch (...) {
        m_counter = m_repeat - 1;  // the next tick counts to the reload again
        throw;
    }
    m_counter = 1;
}

void BannerRotation::forward()
{
    if (m_cursor.eof())
        m_cursor.first();
    else
        m_cursor.next();
}

void BannerRotation::back() { m_cursor.prior(); }

}  // namespace kv::notifications
