#pragma once
#include "notifications/DatasetCursor.h"
#include <functional>

namespace kv::notifications {

// The stepping of one picture list (left banner, right banner, footer) on its timer: each
// tick moves to the next row, or back to the first once the last has been stepped past (so
// the last picture stays for two periods), counts the changes, and after `repeat` changes
// reloads the list from the server. A list that is not loaded yet is loaded by the tick.
class BannerRotation {
public:
    // load runs the server call and copies its rows; it returns their number and throws when
    // the call fails (the list then stays as it was).
    explicit BannerRotation(std::function<int()> load);

    // BannerTekrar: below 2 the list is never reloaded after its first load.
    void setRepeat(int repeat) { m_repeat = repeat; }

    // One timer step. A failed load is thrown to the caller; the next tick tries again.
    void tick();
    // The "İleri" / "Geri" buttons (no counting, no reloading).
    void forward();
    void back();

    const DatasetCursor& cursor() const { return m_cursor; }
    int row() const { return m_cursor.row(); }
    int counter() const { return m_counter; }

private:
    void reload();

    std::function<int()> m_load;
    DatasetCursor m_cursor;
    int m_repeat = 0;
    int m_counter = 0;
};

}  // namespace kv::notifications
