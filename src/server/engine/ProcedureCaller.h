#pragma once
#include "db/Backend.h"
#include "server/engine/Procedure.h"
#include "server/engine/TsqlAdapter.h"

namespace kv::server {

class Database;

// Runs stand-in procedures: "EXEC name a, b" binds by position in the declared order, a
// stored-procedure object by @NAME; a declared parameter without a value is NULL. Each call
// runs in a transaction (a savepoint inside an open one), so a failing body leaves nothing.
class ProcedureCaller {
public:
    ProcedureCaller(Database& db, const ProcedureRegistry& registry);

    db::CommandResult callPositional(const AdaptedStatement& call, const db::ParamList& params);
    db::CommandResult callByName(const QString& procedure, const db::ParamList& params);

private:
    const ProcedureDef& find(const QString& procedure) const;
    db::CommandResult invoke(const ProcedureDef& def, const QHash<QString, QVariant>& arguments);
    db::CommandResult invokeOnce(const ProcedureDef& def, const QHash<QString, QVariant>& arguments,
                                 bool immediate);

    Database& m_db;
    const ProcedureRegistry& m_registry;
};

}  // namespace kv::server
