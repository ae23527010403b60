/*
 * Declares a database backend that owns one named Qt connection from its first open until
 * destruction, and the provider that makes such backends.
 */
#pragma once
#include "db/Backend.h"
#include <QSqlDatabase>

class QSqlQuery;

namespace kv::db {

// SQL Server through Qt's ODBC driver: statements go out verbatim, the distributor's
// own server objects answer.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(ConnectionOptions options);
    ~OdbcBackend() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    CommandResult run(const Command& command) override;

private:
    CommandResult runText(const Command& command);
    CommandResult runProcedure(const Command& command);
    void applyTimeout(QSqlQuery& query, int seconds);
    // Never returns, so callers need no branch after a failed prepare or exec.
    [[noreturn]] void fail(const QSqlQuery& query);

    ConnectionOptions m_options;
    // The name is kept in place of a QSqlDatabase member, which would still hold the connection
    // when the destructor removes it.
    QString m_connectionName;
};

class OdbcBackendProvider : public BackendProvider {
public:
    bool accepts(const ConnectionOptions&) const override { return true; }
    std::unique_ptr<Backend> create(const ConnectionOptions& options) const override;
};

}  // namespace kv::db
