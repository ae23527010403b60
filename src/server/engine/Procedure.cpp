/*
 * Keeps the arguments and outputs of one procedure call, and the registry of procedures and SQL
 * functions. Procedure and parameter names are stored under upper-cased keys, so each lookup has
 * to convert its name the same way. The typed readers of ProcContext go through arg(), where an
 * argument that was not passed looks the same as a NULL one.
 */
#include "server/engine/Procedure.h"

namespace kv::server {
namespace {

QString keyOf(const QString& name)
{
    return db::bareParamName(name).toUpper();
}

}  // namespace

ProcContext::ProcContext(Database& db, QHash<QString, QVariant> arguments) : m_db(db)
{
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
        m_arguments.insert(keyOf(it.key()), it.value());
}

QVariant ProcContext::arg(const QString& name) const { return m_arguments.value(keyOf(name)); }

QString ProcContext::text(const QString& name) const
{
    const QVariant value = arg(name);
    return value.isNull() ? QString() : value.toString();
}

int ProcContext::toInt(const QString& name) const { return db::ResultSet::intOf(arg(name)); }
double ProcContext::toDouble(const QString& name) const { return db::ResultSet::doubleOf(arg(name)); }
bool ProcContext::toBool(const QString& name) const { return db::ResultSet::boolOf(arg(name)); }
bool ProcContext::isNull(const QString& name) const { return arg(name).isNull(); }

void ProcContext::setOutput(const QString& name, const QVariant& value)
{
    m_outputs.insert(keyOf(name), value);
}

// The key is taken before def is moved from. Adding a name again, in whatever letter case,
// replaces the earlier definition.
void ProcedureRegistry::add(ProcedureDef def)
{
    const QString key = def.name.toUpper();
    m_procedures.insert(key, std::move(def));
}

// The pointer leads into the hash itself, so it must not be kept across a later add().
const ProcedureDef* ProcedureRegistry::find(const QString& name) const
{
    const auto found = m_procedures.constFind(name.toUpper());
    return found == m_procedures.cend() ? nullptr : &found.value();
}

QStringList ProcedureRegistry::names() const
{
    QStringList names;
    // Lists the names as declared, not the upper-cased keys; the sort is needed because a hash has
    // no order of its own.
    for (const ProcedureDef& def : m_procedures)
        names << def.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ProcedureRegistry::addFunction(SqlFunctionDef function)
{
    m_functions.push_back(std::move(function));
}

}  // namespace kv::server
