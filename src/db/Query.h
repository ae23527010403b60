#pragma once
#include "db/Connection.h"
#include <QDateTime>
#include <QStringList>

namespace kv::db {

// An ad-hoc statement: text added line by line, :name parameters bound by name, then
// opened (fully fetched rows) or executed (rows affected).
class Query {
public:
    explicit Query(Connection& connection);

    Query& add(const QString& line);
    void clear();
    QString text() const;

    Query& setText(const QString& name, const QString& value);
    Query& setInt(const QString& name, int value);
    Query& setBool(const QString& name, bool value);
    Query& setDouble(const QString& name, double value);
    Query& setDateTime(const QString& name, const QDateTime& value);
    Query& setNull(const QString& name, ParamType type = ParamType::Text);
    Query& setValue(const QString& name, ParamType type, const QVariant& value);

    void setTimeout(int seconds) { m_timeoutSeconds = seconds; }

    ResultSet& open();
    int execute();
    ResultSet& result() { return m_result; }
    const ParamList& params() const { return m_params; }

private:
    Connection& m_connection;
    QStringList m_lines;
    ParamList m_params;
    ResultSet m_result;
    int m_timeoutSeconds = 30;
};

// A stored-procedure object: name, @name parameters with type and direction; output
// parameters read by name after execution.
class StoredProc {
public:
    StoredProc(Connection& connection, const QString& procedureName);

    void clearParams();
    StoredProc& addParam(const QString& name, ParamType type,
                         ParamDirection direction = ParamDirection::Input,
                         const QVariant& value = {});
    StoredProc& setValue(const QString& name, const QVariant& value);
    void setTimeout(int seconds) { m_timeoutSeconds = seconds; }

    void execProc();
    ResultSet& open();
    ResultSet& result() { return m_result; }
    QVariant output(const QString& name) const;
    const ParamList& params() const { return m_params; }

private:
    CommandResult run(bool wantRows);
    Connection& m_connection;
    QString m_name;
    ParamList m_params;
    ResultSet m_result;
    int m_timeoutSeconds = 30;
};

}  // namespace kv::db
