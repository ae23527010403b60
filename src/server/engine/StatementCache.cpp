/*
 * Keeps compiled SQLite statements by their exact SQL text and lends each to one user at a time.
 * acquire() finds or prepares the statement and returns a Lease, which marks it inUse; the Lease's
 * destructor resets it and makes it available again. prepare() also records the parameter names,
 * the columns and whether changed rows are counted. SQLite handles are finalized by hand
 * throughout, since unique_ptr frees only the struct around them.
 */
#include "server/engine/StatementCache.h"
#include "server/engine/SqliteError.h"
#include "server/engine/SqliteValue.h"
#include <QRegularExpression>
#include <sqlite3.h>

namespace kv::server {
namespace {

constexpr size_t kMaxStatements = 256;

void finalize(PreparedStatement* statement)
{
    if (statement)
        sqlite3_finalize(statement->handle);
}

// Position i - 1 in the list belongs to SQLite bind index i, which starts at 1. A parameter
// without a name keeps an empty entry so that later positions do not shift: "a = :x AND b = ?"
// gives "X" and an empty text.
QStringList parameterNamesOf(sqlite3_stmt* handle)
{
    QStringList names;
    const int count = sqlite3_bind_parameter_count(handle);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(handle, i);
        names << (name && name[0] != '?' ? QString::fromUtf8(name + 1).toUpper() : QString());
    }
    return names;
}

QString firstWord(const QString& sql)
{
    static const QRegularExpression leading(QStringLiteral(R"(^(?:\s+|--[^\n]*\n?|/\*.*?\*/)*([A-Za-z]+))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return leading.match(sql).captured(1).toUpper();
}

// A WITH that only selects is read-only and fails the first test; CREATE TABLE writes but is not
// in the list, so it counts no rows.
bool countsChangedRows(sqlite3_stmt* handle, const QString& sql)
{
    static const QStringList dml{"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"};
    return !sqlite3_stmt_readonly(handle) && dml.contains(firstWord(sql));
}

// Text after the first statement must be empty, blank or comments.
bool holdsAnotherStatement(sqlite3* db, const char* tail)
{
    sqlite3_stmt* next = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    const bool found = rc != SQLITE_OK || next != nullptr;
    sqlite3_finalize(next);
    return found;
}

}  // namespace

void PreparedStatement::readColumns()
{
    const int count = sqlite3_column_count(handle);
    columnNames.clear();
    dateTimeColumns.assign(size_t(count), false);
    for (int i = 0; i < count; ++i) {
        columnNames << QString::fromUtf8(sqlite3_column_name(handle, i));
        dateTimeColumns[size_t(i)] = sqlitevalue::isDateTimeType(sqlite3_column_decltype(handle, i));
    }
}

StatementCache::Lease::Lease(PreparedStatement* statement, std::unique_ptr<PreparedStatement> owned)
    : m_statement(statement), m_owned(std::move(owned))
{
    m_statement->inUse = true;
}

StatementCache::Lease::Lease(Lease&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_owned(std::move(other.m_owned))
{
}

StatementCache::Lease::~Lease()
{
    if (!m_statement)
        return;
    // sqlite3_reset keeps the bound values, so they are cleared separately; otherwise the next
    // user of this text could run with old parameters.
    sqlite3_reset(m_statement->handle);
    sqlite3_clear_bindings(m_statement->handle);
    m_statement->inUse = false;
    finalize(m_owned.get());
}

StatementCache::StatementCache(sqlite3* handle) : m_handle(handle) {}

StatementCache::~StatementCache() { clear(); }

StatementCache::Lease StatementCache::acquire(const QString& sql)
{
    const auto found = m_statements.find(sql);
    if (found != m_statements.end()) {
        if (!found->second->inUse)
            return Lease(found->second.get(), nullptr);
        auto copy = prepare(sql);
        PreparedStatement* raw = copy.get();
        return Lease(raw, std::move(copy));
    }
    if (m_statements.size() >= kMaxStatements)
        dropUnused();
    auto prepared = prepare(sql);
    // The map holds pointers, so this address stays valid when the table rehashes.
    PreparedStatement* raw = prepared.get();
    m_statements.emplace(sql, std::move(prepared));
    return Lease(raw, nullptr);
}

// Finalizes statements in use too, so no Lease may be alive when this or the destructor runs.
void StatementCache::clear()
{
    for (auto& entry : m_statements)
        finalize(entry.second.get());
    m_statements.clear();
}

std::unique_ptr<PreparedStatement> StatementCache::prepare(const QString& sql) const
{
    // tail points into this buffer, which must live until the check for a second statement is
    // done.
    const QByteArray utf8 = sql.toUtf8();
    auto statement = std::make_unique<PreparedStatement>();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &statement->handle, &tail);
    if (rc != SQLITE_OK)
        SqliteError::raise(m_handle, rc);
    if (!statement->handle)
        throw db::DbError(QStringLiteral("The statement is empty."));
    if (tail && holdsAnotherStatement(m_handle, tail)) {
        finalize(statement.get());
        throw db::DbError(QStringLiteral("Only one statement can run at a time: %1").arg(sql.trimmed()));
    }
    statement->parameterNames = parameterNamesOf(statement->handle);
    statement->changesRows = countsChangedRows(statement->handle, sql);
    statement->readColumns();
    return statement;
}

void StatementCache::dropUnused()
{
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (it->second->inUse) {
            ++it;
            continue;
        }
        finalize(it->second.get());
        it = m_statements.erase(it);
    }
}

}  // namespace kv::server
