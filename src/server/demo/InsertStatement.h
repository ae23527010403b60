#pragma once
#include <QtGlobal>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kv::server::demo {

// One prepared statement run many times with fresh values: bind the values in column
// order, then run(). Built for bulk loading, so it works on SQLite directly.
class InsertStatement {
public:
    InsertStatement(sqlite3* handle, const char* sql);
    ~InsertStatement();
    InsertStatement(const InsertStatement&) = delete;
    InsertStatement& operator=(const InsertStatement&) = delete;

    InsertStatement& text(std::string_view value);  // empty text binds NULL
    // Binds empty text as empty, as the client writes the columns it also writes.
    InsertStatement& clientText(std::string_view value);
    InsertStatement& blob(std::string_view bytes);
    InsertStatement& integer(qint64 value);
    InsertStatement& real(double value);
    InsertStatement& null();
    void run();

private:
    void check(int resultCode) const;

    sqlite3* m_handle;
    sqlite3_stmt* m_statement = nullptr;
    int m_next = 1;
};

}  // namespace kv::server::demo
