#pragma once
#include "notifications/DatasetCursor.h"
#include <functional>

namespace kv::notifications {

// The rounds of the scrolling text on its timer: each tick shows the next text; once the
// last has been stepped past, the last text stays for further rounds until the round
// counter reaches `repeat` (YYaziTekrar), then the texts are loaded again. With repeat 0 they
// are loaded once and the last one stays.
class ScrollingTextRounds {
public:
    // load runs the server call and keeps its rows; it returns their number and throws when
    // the call fails.
    explicit ScrollingTextRounds(std::function<int()> load);

    void setRepeat(int repeat) { m_repeat = repeat; }

    // One timer step: the row to show now, or -1 when there is none. Errors are thrown.
    int tick();

    int round() const { return m_round; }
    const DatasetCursor& cursor() const { return m_query; }

private:
    std::function<int()> m_load;
    DatasetCursor m_query;
    int m_repeat = 0;
    int m_round = 0;
};

}  // namespace kv::notifications
