/*
 * Wraps a prepared SQLite statement whose values are bound by chained calls, each filling the next
 * placeholder. Running it executes the insert and goes back to the first placeholder for the next
 * row. Result codes from preparing, binding and stepping that are not a success are raised with
 * the connection's error.
 */
#include "server/demo/InsertStatement.h"
#include "server/engine/SqliteError.h"
#include <sqlite3.h>

namespace kv::server::demo {

InsertStatement::InsertStatement(sqlite3* handle, const char* sql) : m_handle(handle)
{
    check(sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr));
}

InsertStatement::~InsertStatement() { sqlite3_finalize(m_statement); }

InsertStatement& InsertStatement::text(std::string_view value)
{
    if (value.empty())
        return null();
    // SQLite copies the bytes at once, so a caller may pass a temporary string that is gone before
    // run().
    check(sqlite3_bind_text(m_statement, m_next++, value.data(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
}

InsertStatement& InsertStatement::clientText(std::string_view value)
{
    check(sqlite3_bind_text(m_statement, m_next++, value.data(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
}

InsertStatement& InsertStatement::blob(std::string_view bytes)
{
    check(sqlite3_bind_blob(m_statement, m_next++, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT));
    return *this;
}

InsertStatement& InsertStatement::integer(qint64 value)
{
    check(sqlite3_bind_int64(m_statement, m_next++, value));
    return *this;
}

InsertStatement& InsertStatement::real(double value)
{
    check(sqlite3_bind_double(m_statement, m_next++, value));
    return *this;
}

InsertStatement& InsertStatement::null()
{
    check(sqlite3_bind_null(m_statement, m_next++));
    return *this;
}

void InsertStatement::run()
{
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_DONE)
        SqliteError::raise(m_handle, rc);
    // Values can only be bound again after the reset. It does not clear the old ones, so a column
    // left out would repeat the previous row's value.
    sqlite3_reset(m_statement);
    m_next = 1;
}

void InsertStatement::check(int resultCode) const
{
    if (resultCode != SQLITE_OK && resultCode != SQLITE_DONE)
        SqliteError::raise(m_handle, resultCode);
}

}  // namespace kv::server::demo
