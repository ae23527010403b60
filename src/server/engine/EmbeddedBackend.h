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

private:
    db::CommandResult runStatement(const db::Command& command);
    db::CommandResult runSql(const AdaptedStatement& statement, const db::ParamList& params);
    void beginClientTransaction();

    QString m_dataFolder;
    Target m_target;
    std::shared_ptr<const ProcedureRegistry> m_registry;
    std::optional<Database> m_database;
    TsqlAdapter m_adapter;
};

}  // namespace kv::server
