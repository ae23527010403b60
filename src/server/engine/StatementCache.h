#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv::server {

// A prepared statement with what is known about its shape.
struct PreparedStatement {
    sqlite3_stmt* handle = nullptr;
    QStringList parameterNames;       // upper-cased, without ':' '@' '$'; empty for '?'
    QStringList columnNames;          // as SQLite gives them
    std::vector<bool> dateTimeColumns;  // declared DATETIME, DATE, SMALLDATETIME ...
    bool changesRows = false;         // INSERT, UPDATE, DELETE: rows affected are counted
    bool inUse = false;

    void readColumns();  // again after a schema change altered the result
};

// Prepared statements kept by their text, so repeated statements skip parsing. A statement
// already running (a SQL function querying from inside a statement) gets a fresh copy.
class StatementCache {
public:
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        PreparedStatement& operator*() const { return *m_statement; }
        PreparedStatement* operator->() const { return m_statement; }

    private:
        friend class StatementCache;
        Lease(PreparedStatement* statement, std::unique_ptr<PreparedStatement> owned);
        PreparedStatement* m_statement;
        std::unique_ptr<PreparedStatement> m_owned;  // set when not kept in the cache
    };

    explicit StatementCache(sqlite3* handle);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    Lease acquire(const QString& sql);  // throws SqliteError, or DbError for several statements
    void clear();

private:
    std::unique_ptr<PreparedStatement> prepare(const QString& sql) const;
    void dropUnused();

    sqlite3* m_handle;
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> m_statements;
};

}  // namespace kv::server
