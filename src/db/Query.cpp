/*
 * Gathers statement text or a procedure name with its parameters, packs them into a Command and
 * hands that to the connection. Both classes keep the rows of their last open and return a
 * reference to them, so the next open changes what an earlier caller sees. Output values of a
 * procedure are copied back into its parameters, where they are read by name.
 */
#include "db/Query.h"
#include "db/DbError.h"

namespace kv::db {

namespace {
void setParam(ParamList& params, const QString& name, ParamType type, const QVariant& value)
{
    // Updating in place keeps one entry per name: setting Id and then :ID leaves a single
    // parameter with the later value.
    if (Param* existing = findParam(params, name)) {
        existing->type = type;
        existing->value = value;
        return;
    }
    params.push_back(Param{bareParamName(name), type, ParamDirection::Input, value});
}
}  // namespace

Query::Query(Connection& connection) : m_connection(connection) {}

Query& Query::add(const QString& line)
{
    m_lines << line;
    return *this;
}

// The timeout is kept, so it still applies to the next statement.
void Query::clear()
{
    m_lines.clear();
    m_params.clear();
    m_result = ResultSet();
}

QString Query::text() const { return m_lines.join(u'\n'); }

Query& Query::setText(const QString& name, const QString& value)
{
    // An empty text travels as an empty string, never as NULL.
    return setValue(name, ParamType::Text, value.isNull() ? QStringLiteral("") : value);
}

Query& Query::setInt(const QString& name, int value) { return setValue(name, ParamType::Int32, value); }
Query& Query::setBool(const QString& name, bool value) { return setValue(name, ParamType::Bool, value); }
Query& Query::setDouble(const QString& name, double value) { return setValue(name, ParamType::Double, value); }

Query& Query::setDateTime(const QString& name, const QDateTime& value)
{
    return setValue(name, ParamType::DateTime, value);
}

Query& Query::setNull(const QString& name, ParamType type) { return setValue(name, type, QVariant()); }

Query& Query::setValue(const QString& name, ParamType type, const QVariant& value)
{
    setParam(m_params, name, type, value);
    return *this;
}

ResultSet& Query::open()
{
    Command command{Command::Kind::Text, text(), m_params, true, m_timeoutSeconds};
    // Assigned only once run has returned, so a throwing statement leaves the earlier rows in
    // place.
    m_result = m_connection.run(command).rows;
    return m_result;
}

// Leaves m_result alone, so rows from an earlier open stay readable.
int Query::execute()
{
    Command command{Command::Kind::Text, text(), m_params, false, m_timeoutSeconds};
    return m_connection.run(command).rowsAffected;
}

StoredProc::StoredProc(Connection& connection, const QString& procedureName)
    : m_connection(connection), m_name(procedureName)
{
}

void StoredProc::clearParams()
{
    m_params.clear();
    m_result = ResultSet();
}

StoredProc& StoredProc::addParam(const QString& name, ParamType type, ParamDirection direction,
                                 const QVariant& value)
{
    // Adds without looking for the same name. The ODBC backend binds by position, so the calls
    // must follow the procedure's parameter order.
    m_params.push_back(Param{bareParamName(name), type, direction, value});
    return *this;
}

StoredProc& StoredProc::setValue(const QString& name, const QVariant& value)
{
    Param* param = findParam(m_params, name);
    // Changes values only; type and direction stay as addParam gave them, and an unknown name is
    // an error instead of a new entry.
    if (!param)
        throw DbError(QStringLiteral("Parameter %1 not found").arg(name));
    param->value = value;
    return *this;
}

CommandResult StoredProc::run(bool wantRows)
{
    Command command{Command::Kind::Procedure, m_name, m_params, wantRows, m_timeoutSeconds};
    CommandResult result = m_connection.run(command);
    // An InputOutput parameter therefore enters the next run with the value this one returned,
    // unless it is set again.
    for (const Param& out : result.outputs) {
        if (Param* mine = findParam(m_params, out.name))
            mine->value = out.value;
    }
    return result;
}

void StoredProc::execProc() { run(false); }

ResultSet& StoredProc::open()
{
    m_result = run(true).rows;
    return m_result;
}

// Before a run this gives the value that was set, and input parameters can be read as well.
QVariant StoredProc::output(const QString& name) const
{
    const Param* param = findParam(m_params, name);
    if (!param)
        throw DbError(QStringLiteral("Parameter %1 not found").arg(name));
    return param->value;
}

}  // namespace kv::db
