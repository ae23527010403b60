#pragma once
#include "db/Backend.h"
#include "db/BackendRegistry.h"
#include <QString>
#include <memory>

namespace kv::db {

// A named database connection (dbSirket, dbNetsis): its OLE DB connection text and the
// back end opened for it.
class Connection {
public:
    Connection(QString name, const BackendRegistry& registry);
    ~Connection();

    const QString& name() const { return m_name; }
    void setConnectionString(const QString& text);
    const QString& connectionString() const { return m_connectionString; }

    void open();   // throws DbError
    void close();
    bool connected() const;

    CommandResult run(const Command& command);  // throws DbError; closed connection fails

    // A transaction of this connection ("BEGIN TRANSACTION" / "COMMIT TRANSACTION" / "ROLLBACK
    // TRANSACTION": SQL Server's words, which ODBC drivers of other engines take as well).
    bool inTransaction() const { return m_inTransaction; }
    void beginTransaction();  // only when none is open
    void commit();
    void rollback();  // nothing when none is open

    // Transactions open on all connections of the process: no dialog may open while one is.
    static int openTransactions();

    // While alive, the transactions open so far belong to another terminal (two terminals
    // driven by one test process): they do not count for this terminal's dialogs.
    class AnotherTerminal {
    public:
        AnotherTerminal();
        ~AnotherTerminal();
        AnotherTerminal(const AnotherTerminal&) = delete;
        AnotherTerminal& operator=(const AnotherTerminal&) = delete;

    private:
        int m_hidden;
    };

private:
    bool m_inTransaction = false;
    void setInTransaction(bool open);
    void runControl(const QString& text);

    QString m_name;
    const BackendRegistry& m_registry;
    QString m_connectionString;
    std::unique_ptr<Backend> m_backend;
};

}  // namespace kv::db
