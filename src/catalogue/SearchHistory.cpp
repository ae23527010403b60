/*
 * Saving shifts the array down one place to free the last slot; stepping back moves a cursor that
 * wraps around.
 */
#include "catalogue/SearchHistory.h"

namespace kv::catalogue {

void SearchHistory::save(const TArama& entry)
{
    for (int index = 0; index < Size - 1; ++index)
        m_entries[size_t(index)] = m_entries[size_t(index + 1)];
    m_entries[Size - 1] = entry;
}

const TArama& SearchHistory::stepBack()
{
    m_cursor = m_cursor == 0 ? Size - 1 : m_cursor - 1;
    return m_entries[size_t(m_cursor)];
}

}  // namespace kv::catalogue
