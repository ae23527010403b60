#pragma once
#include "db/Backend.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/engine/TsqlAdapter.h"
#include <memory>
#include <optional>

namespace kv::server {

// The stand-in SQL Server behind one client connection: the order database with the ERP
// database attached (or the ERP database alone), the T-SQL adapter and the procedures.
class EmbeddedBackend : public db::Backend {
public:
    enum class Target { OrderDatabase, ErpDatabase };

    EmbeddedBackend(QString dataFolder, Target target, std::shared_ptr<const ProcedureRegistry> registry);
    ~EmbeddedBackend() override;

    void open() override;  // the folder must hold the databases (kaveltra-server init makes them)
    void close() override;
    bool isOpen() const override;
    db::CommandResult run(const db::Command& command) override;

    Database& database();  // open only

    // When a client's BEGIN TRANSACTION takes the write lock (process-wide; tests change it).
    // AtBegin: at once, so every read-then-write inside a transaction is serialised.
    // AtFirstWrite: as SQL Server under read committed lets it happen: reads before the
    // transaction's first write see the rows last committed by any connection and lock
    // nothing; the first write (or procedure call) begins the SQLite transaction.
    enum class ClientLocking { AtBegin, AtFirstWrite };
    static void setClientLocking(ClientLocking locking);
    static ClientLocking clientLocking();

private:
    db::CommandResult runStatement(const db::Command& command);
    db::CommandResult runSql(const AdaptedStatement& statement, const db::ParamList& params);
    void beginClientTransaction();
    void startPendingTransaction();
    db::CommandResult endClientTransaction(const AdaptedStatement& statement);

    QString m_dataFolder;
    Target m_target;
    std::shared_ptr<const ProcedureRegistry> m_registry;
    std::optional<Database> m_database;
    TsqlAdapter m_adapter;
    bool m_transactionPending = false;  // AtFirstWrite: BEGIN seen, nothing written yet
};

}  // namespace kv::server
