/*
 * Binds the values of a call to a procedure's declared parameters and runs its body in a
 * transaction. callPositional() and callByName() differ in how they fill the arguments, which are
 * keyed by declared name and converted by asDeclared(). Both end in invoke(), which decides
 * whether a second attempt is made, while invokeOnce() holds the transaction and collects the
 * outputs. A body can therefore run twice for one call, and anything it does outside the database
 * would be repeated.
 */
#include "server/engine/ProcedureCaller.h"
#include "db/DbError.h"
#include "server/engine/CommandValues.h"
#include "server/engine/Database.h"
#include "server/engine/SqliteError.h"
#include <sqlite3.h>

namespace kv::server {
namespace {

// A value as the declared parameter type carries it.
QVariant asDeclared(db::ParamType type, const QVariant& value)
{
    // NULL is kept for every type; the number conversions would turn it into 0, and the body's
    // isNull() could no longer tell the two apart.
    if (value.isNull())
        return {};
    switch (type) {
    case db::ParamType::Text:
        return value.userType() == QMetaType::QString ? value : QVariant(value.toString());
    case db::ParamType::Int32:
        return db::ResultSet::intOf(value);
    case db::ParamType::Bool:
        return db::ResultSet::boolOf(value);
    case db::ParamType::Double:
        return db::ResultSet::doubleOf(value);
    case db::ParamType::DateTime:
        return value.toDateTime();
    }
    return value;
}

QString strippedSchema(const QString& name)
{
    // Cuts at the last dot, then drops the brackets: "dbo.[ABC]" becomes "[ABC]" and then "ABC".
    const qsizetype dot = name.lastIndexOf(u'.');
    QString bare = dot < 0 ? name : name.mid(dot + 1);
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    return bare;
}

}  // namespace

ProcedureCaller::ProcedureCaller(Database& db, const ProcedureRegistry& registry) : m_db(db), m_registry(registry)
{
}

const ProcedureDef& ProcedureCaller::find(const QString& procedure) const
{
    const ProcedureDef* def = m_registry.find(strippedSchema(procedure));
    if (!def)
        throw db::DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return *def;
}

db::CommandResult ProcedureCaller::callPositional(const AdaptedStatement& call, const db::ParamList& params)
{
    const ProcedureDef& def = find(call.procedure);
    // Only a surplus is refused. With three parameters declared and two given, the third keeps the
    // empty value made in the loop.
    if (call.arguments.size() > def.params.size())
        throw db::DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(def.name));
    QHash<QString, QVariant> arguments;
    for (size_t i = 0; i < def.params.size(); ++i) {
        const ProcParam& declared = def.params[i];
        QVariant value;
        if (i < call.arguments.size()) {
            const ProcArgument& given = call.arguments[i];
            // An argument that names a parameter takes its value from the command's list; one
            // without a name carries its literal.
            value = given.parameter.isEmpty() ? given.literal : commandValue(params, given.parameter);
        }
        arguments.insert(declared.name, asDeclared(declared.type, value));
    }
    return invoke(def, arguments);
}

db::CommandResult ProcedureCaller::callByName(const QString& procedure, const db::ParamList& params)
{
    const ProcedureDef& def = find(procedure);
    QHash<QString, QVariant> arguments;
    for (const ProcParam& declared : def.params)
        arguments.insert(declared.name, asDeclared(declared.type, commandValue(params, declared.name)));
    // The loop above asks only for declared names, so a misspelt one would go unnoticed and the
    // body would run without its value; this pass refuses it.
    for (const db::Param& given : params) {
        const QString name = db::bareParamName(given.name);
        const bool declared = std::any_of(def.params.begin(), def.params.end(), [&](const ProcParam& p) {
            return p.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!declared)
            throw db::DbError(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(name, def.name));
    }
    return invoke(def, arguments);
}

// A read-only call shares the database with other terminals; when a write then finds the
// database changed by another, the call is run again holding the write lock from the start.
db::CommandResult ProcedureCaller::invoke(const ProcedureDef& def, const QHash<QString, QVariant>& arguments)
{
    // Autocommit is on only when no transaction is open. Inside one, prepare is skipped, since its
    // short transactions would be mere savepoints and their locks would last until the outer one
    // ends.
    const bool outermost = sqlite3_get_autocommit(m_db.handle()) != 0;
    if (outermost && def.prepare)
        def.prepare(m_db);
    try {
        return invokeOnce(def, arguments, false);
    } catch (const SqliteError& error) {
        // The failed attempt is already rolled back here, its Transaction having been destroyed as
        // the exception left invokeOnce(). A nested call is not repeated, because it would still
        // read through the outer transaction's old view; the error goes up to the caller instead.
        if (!outermost || !error.isBusy())
            throw;
    }
    return invokeOnce(def, arguments, true);
}

db::CommandResult ProcedureCaller::invokeOnce(const ProcedureDef& def, const QHash<QString, QVariant>& arguments,
                                              bool immediate)
{
    using Mode = Database::Transaction::Mode;
    Database::Transaction transaction(m_db, immediate ? Mode::Immediate : Mode::Deferred);
    // Built anew for each attempt, so outputs set by a failed first run do not reach the second.
    ProcContext context(m_db, arguments);
    db::CommandResult result;
    result.rows = def.body(context);
    // A body that throws never gets here, and the transaction's destructor undoes its writes.
    transaction.commit();
    for (const ProcParam& declared : def.params) {
        if (declared.direction == db::ParamDirection::Input)
            continue;
        const QString key = declared.name.toUpper();
        // An output the body did not set returns the value passed in: 5 in gives 5 out. The test
        // is contains() rather than a null check, so a body can set an output to NULL on purpose.
        const QVariant value = context.outputs().contains(key) ? context.outputs().value(key) : arguments.value(declared.name);
        result.outputs.push_back({declared.name, declared.type, declared.direction, asDeclared(declared.type, value)});
    }
    return result;
}

}  // namespace kv::server
