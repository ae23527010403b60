#pragma once

namespace kv::notifications {

// The cursor of a fully fetched in-memory table, moving as the original's datasets move:
// a step past the last row keeps the last row and sets eof (the next step does nothing), a
// step back before the first row keeps the first row and sets bof. An empty table is at
// both ends.
class DatasetCursor {
public:
    void open(int rowCount);  // stands on the first row
    void close();
    bool isOpen() const { return m_open; }
    int rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    // The current row; -1 when closed or empty.
    int row() const { return m_open && m_rows > 0 ? m_row : -1; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    void first();
    void next();
    void prior();

private:
    bool m_open = false;
    int m_rows = 0;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

}  // namespace kv::notifications
