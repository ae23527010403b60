/*
 * Runs commands on SQL Server through Qt's QODBC driver and turns the answers into rows, affected
 * counts and output values. A Command goes through run to a text or a procedure path, and both
 * prepare, set the timeout, bind, execute and fetch in that order. The link lives in Qt's
 * connection registry, so the object keeps its name and looks the database up for each use.
 * Failures leave as DbError, whose kind separates a lost connection from a failed statement.
 */
#include "db/OdbcBackend.h"
#include "db/DbError.h"
#include "db/OdbcConnectionText.h"
#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

namespace kv::db {

namespace {

// Connection names must be unique in Qt's registry, so every backend takes the next number; the
// atomic counter lets backends be created on several threads.
QAtomicInt connectionCounter;

// SQLSTATE class 08 and the driver's own words for a dropped link mean the connection is gone.
bool isConnectionFailure(const QSqlError& error)
{
    // Code and text are searched together, so a state that shows up only in the message still
    // counts.
    const QString all = error.nativeErrorCode() + u' ' + error.text();
    static const QStringList signs = {QStringLiteral("08S01"), QStringLiteral("08001"),
                                      QStringLiteral("08003"), QStringLiteral("08004"),
                                      QStringLiteral("08007"), QStringLiteral("Communication link failure")};
    if (error.nativeErrorCode().startsWith(QStringLiteral("08")))
        return true;
    for (const QString& sign : signs) {
        if (all.contains(sign))
            return true;
    }
    return false;
}

// Converts to the declared type, so that the driver binds by param.type and not by what the
// variant happens to hold: text "12" declared Int32 goes out as the number 12.
QVariant typedValue(const Param& param)
{
    // A QVariant built from a type alone is null but still typed, which tells the driver what kind
    // of NULL to send.
    if (param.value.isNull()) {
        switch (param.type) {
        case ParamType::Text: return QVariant(QMetaType::fromType<QString>());
        case ParamType::Int32: return QVariant(QMetaType::fromType<int>());
        case ParamType::Bool: return QVariant(QMetaType::fromType<bool>());
        case ParamType::Double: return QVariant(QMetaType::fromType<double>());
        case ParamType::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
        case ParamType::Binary: return QVariant(QMetaType::fromType<QByteArray>());
        }
    }
    switch (param.type) {
    case ParamType::Text: return param.value.toString();
    case ParamType::Int32: return param.value.toInt();
    case ParamType::Bool: return param.value.toBool();
    case ParamType::Double: return param.value.toDouble();
    case ParamType::DateTime: return param.value.toDateTime();
    case ParamType::Binary: return param.value.toByteArray();
    }
    return param.value;
}

QSql::ParamType bindDirection(ParamDirection direction)
{
    switch (direction) {
    case ParamDirection::Input: return QSql::In;
    case ParamDirection::Output: return QSql::Out;
    case ParamDirection::InputOutput: return QSql::InOut;
    }
    return QSql::In;
}

// Copies all rows out, because a forward-only query cannot be walked again. Column names are taken
// first, so a result without rows still has its columns.
ResultSet fetchAll(QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    std::vector<ResultSet::Row> rows;
    while (query.next()) {
        ResultSet::Row row(size_t(columns.size()));
        for (int i = 0; i < columns.size(); ++i)
            row[size_t(i)] = query.value(i);
        rows.push_back(std::move(row));
    }
    return ResultSet(columns, std::move(rows));
}

}  // namespace

OdbcBackend::OdbcBackend(ConnectionOptions options)
    : m_options(std::move(options)),
      m_connectionName(QStringLiteral("kaveltra-odbc-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

OdbcBackend::~OdbcBackend()
{
    // Closing comes first, and close keeps no QSqlDatabase handle behind: Qt warns when a
    // connection is removed while a handle to it is still in use.
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void OdbcBackend::open()
{
    // A reopen reuses the registered entry, since adding the same name again would replace it. The
    // false stops Qt from opening the connection before its text and options are set below.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    db.setDatabaseName(OdbcConnectionText::build(m_options));
    // The one number fills both places: 15 limits the login and later connection waits to 15
    // seconds each. Qt reads these options while opening, so they must be set before open.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(m_options.connectTimeoutSeconds));
    if (!db.open())
        throw DbError(db.lastError().text(), DbError::Kind::Connection);
}

void OdbcBackend::close()
{
    // The check makes closing harmless before the first open, when the name is not registered yet.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

bool OdbcBackend::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

CommandResult OdbcBackend::run(const Command& command)
{
    return command.kind == Command::Kind::Procedure ? runProcedure(command) : runText(command);
}

// QSqlQuery offers no timeout of its own here, so it is set on the raw ODBC statement handle. Call
// it after prepare, which allocates that handle, and before exec, which the limit is meant for.
// Without a usable handle nothing is set.
void OdbcBackend::applyTimeout(QSqlQuery& query, int seconds)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "SQLHANDLE") == 0) {
        SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.data());
        // ODBC passes integer attributes through the pointer argument, so the seconds are the
        // pointer's value, not an address to read; 0 means no limit.
        if (statement)
            SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(intptr_t(seconds)), 0);
    }
}

void OdbcBackend::fail(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    throw DbError(error.text(), isConnectionFailure(error) ? DbError::Kind::Connection : DbError::Kind::Statement);
}

CommandResult OdbcBackend::runText(const Command& command)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Must precede prepare, because the cursor type is chosen there; rows are read once from front
    // to back, so no scrolling is needed.
    query.setForwardOnly(true);
    if (!query.prepare(command.text))
        fail(query);
    applyTimeout(query, command.timeoutSeconds);
    // Param names are stored bare, so the colon is put back to match the :name marks in the text.
    for (const Param& param : command.params)
        query.bindValue(u':' + param.name, typedValue(param));
    if (!query.exec())
        fail(query);
    CommandResult result;
    // Qt gives -1 when the driver cannot tell the number of rows.
    result.rowsAffected = query.numRowsAffected();
    if (query.isSelect())
        result.rows = fetchAll(query);
    return result;
}

// A procedure object becomes an ODBC call escape with one marker per parameter.
CommandResult OdbcBackend::runProcedure(const Command& command)
{
    QStringList markers;
    // Three parameters give {CALL name(?,?,?)}, none gives {CALL name()}.
    for (size_t i = 0; i < command.params.size(); ++i)
        markers << QStringLiteral("?");
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("{CALL ") + command.text + u'(' + markers.join(u',') + QStringLiteral(")}")))
        fail(query);
    applyTimeout(query, command.timeoutSeconds);
    for (size_t i = 0; i < command.params.size(); ++i) {
        const Param& param = command.params[i];
        // Binding goes by position and the names are not sent, so the list must follow the
        // procedure's own parameter order.
        query.bindValue(int(i), typedValue(param), bindDirection(param.direction));
    }
    if (!query.exec())
        fail(query);
    CommandResult result;
    result.rowsAffected = query.numRowsAffected();
    if (query.isSelect())
        result.rows = fetchAll(query);
    for (size_t i = 0; i < command.params.size(); ++i) {
        if (command.params[i].isOutput()) {
            // The copy keeps the parameter's name, by which StoredProc::run puts the value back
            // into its own list.
            Param out = command.params[i];
            out.value = query.boundValue(int(i));
            result.outputs.push_back(out);
        }
    }
    return result;
}

std::unique_ptr<Backend> OdbcBackendProvider::create(const ConnectionOptions& options) const
{
    return std::make_unique<OdbcBackend>(options);
}

}  // namespace kv::db
