/*
 * Keeps a row position with end flags for a table whose rows are held elsewhere; open() must be
 * called again when their number changes.
 */
#include "notifications/DatasetCursor.h"

namespace kv::notifications {

void DatasetCursor::open(int rowCount)
{
    m_open = true;
    m_rows = rowCount < 0 ? 0 : rowCount;
    first();
}

void DatasetCursor::close()
{
    m_open = false;
    m_rows = 0;
    m_row = 0;
    m_eof = m_bof = true;
}

void DatasetCursor::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = m_rows == 0;
}

void DatasetCursor::next()
{
    if (!m_open || m_eof)
        return;
    m_bof = false;
    // With three rows, next() on row 2 stays there and sets eof; prior() then clears eof and goes
    // straight to row 1.
    if (m_row < m_rows - 1)
        ++m_row;
    else
        m_eof = true;
}

void DatasetCursor::prior()
{
    if (!m_open || m_bof)
        return;
    m_eof = false;
    if (m_row > 0)
        --m_row;
    else
        m_bof = true;
}

}  // namespace kv::notifications
