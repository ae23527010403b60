#pragma once
#include "db/Param.h"
#include "db/ResultSet.h"
#include "server/engine/SqlFunctionDef.h"
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace kv::server {

class Database;

// What a stand-in procedure receives: its arguments by name (case-insensitive, no '@'),
// a place for its output parameters, and the database.
class ProcContext {
public:
    ProcContext(Database& db, QHash<QString, QVariant> arguments);

    QVariant arg(const QString& name) const;
    QString text(const QString& name) const;      // NULL gives ""
    int toInt(const QString& name) const;         // NULL gives 0
    double toDouble(const QString& name) const;
    bool toBool(const QString& name) const;
    bool isNull(const QString& name) const;

    void setOutput(const QString& name, const QVariant& value);
    const QHash<QString, QVariant>& outputs() const { return m_outputs; }

    Database& db() { return m_db; }

private:
    Database& m_db;
    QHash<QString, QVariant> m_arguments;  // keys upper-cased
    QHash<QString, QVariant> m_outputs;    // keys upper-cased
};

struct ProcParam {
    QString name;  // without '@'
    db::ParamType type = db::ParamType::Text;
    db::ParamDirection direction = db::ParamDirection::Input;
};

using ProcedureBody = std::function<db::ResultSet(ProcContext&)>;

// A procedure declares its signature once: "EXEC name :a,:b" binds by position in this
// order, a stored-procedure object binds by name; both reach the same body.
struct ProcedureDef {
    QString name;
    std::vector<ProcParam> params;
    ProcedureBody body;
    // Work before the call's own transaction, in short transactions of its own (bringing a
    // cache up to date), so the call never holds the write lock for that work.
    std::function<void(Database&)> prepare = {};
};

// The procedures and the SQL functions (dbo.af_...) the stand-in answers with. The functions
// are installed on every connection the embedded back end opens.
class ProcedureRegistry {
public:
    void add(ProcedureDef def);
    const ProcedureDef* find(const QString& name) const;  // case-insensitive
    QStringList names() const;

    void addFunction(SqlFunctionDef function);
    const std::vector<SqlFunctionDef>& functions() const { return m_functions; }

private:
    QHash<QString, ProcedureDef> m_procedures;  // keys upper-cased
    std::vector<SqlFunctionDef> m_functions;
};

}  // namespace kv::server
