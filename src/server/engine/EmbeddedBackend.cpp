/*
 * Carries out a client's commands on the embedded databases. run sets the time-out and sends
 * procedures to ProcedureCaller; other text goes through the T-SQL adapter and ends in a procedure
 * call or in runSql, which handles BEGIN, COMMIT and ROLLBACK apart from ordinary statements. A
 * client transaction is either begun on the file at once or kept as a pending flag, which the
 * first possible write turns into a real one and the end of the transaction or close clears. open
 * must succeed before run.
 */
#include "server/engine/EmbeddedBackend.h"
#include "db/DbError.h"
#include "server/engine/CommandValues.h"
#include "server/engine/ProcedureCaller.h"
#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace kv::server {
namespace {

// Statements of one command run until its time-out; 0 waits for ever, as ADO's 0 does.
class CommandDeadline {
public:
    CommandDeadline(Database& db, int timeoutSeconds) : m_db(db)
    {
        // The timer takes milliseconds: 30 seconds become 30000. Widening to qint64 first keeps
        // large time-outs from overflowing int.
        if (timeoutSeconds > 0)
            m_db.setDeadline(QDeadlineTimer(qint64(timeoutSeconds) * 1000));
    }
    // The connection outlives the command, so the limit is lifted here, also when the command
    // throws; otherwise the next command would inherit an expired deadline.
    ~CommandDeadline() { m_db.setDeadline(QDeadlineTimer(QDeadlineTimer::Forever)); }

private:
    Database& m_db;
};

// Parameters the command leaves out are entered as NULL, so binding finds a value for each name
// the statement lists.
QVariantMap namedValues(const QStringList& names, const db::ParamList& params)
{
    QVariantMap values;
    for (const QString& name : names)
        values.insert(name, commandValue(params, name));
    return values;
}

// Atomic because it is shared by the whole process. It is read when a client transaction begins,
// so a change does not affect one already begun.
std::atomic<EmbeddedBackend::ClientLocking> clientLockingMode{EmbeddedBackend::ClientLocking::AtBegin};

// Matches whole words: "commit;" begins with COMMIT, "COMMITTED" does not.
bool firstWordIs(const QString& sql, QLatin1StringView word)
{
    const QStringView text = QStringView(sql).trimmed();
    return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || !text[word.size()].isLetterOrNumber());
}

bool endsTransaction(const QString& sql)
{
    return firstWordIs(sql, QLatin1StringView("COMMIT")) || firstWordIs(sql, QLatin1StringView("ROLLBACK"));
}

}  // namespace

void EmbeddedBackend::setClientLocking(ClientLocking locking)
{
    clientLockingMode = locking;
}

EmbeddedBackend::ClientLocking EmbeddedBackend::clientLocking()
{
    return clientLockingMode;
}

// The adapter's lambda copies m_registry, so m_registry must stay declared before m_adapter in the
// class. The parameter has been moved from by then.
EmbeddedBackend::EmbeddedBackend(QString dataFolder, Target target, std::shared_ptr<const ProcedureRegistry> registry)
    : m_dataFolder(std::move(dataFolder)),
      m_target(target),
      m_registry(std::move(registry)),
      m_adapter([procedures = m_registry](const QString& name) { return procedures->find(name) != nullptr; })
{
}

EmbeddedBackend::~EmbeddedBackend() = default;

void EmbeddedBackend::open()
{
    const char* name = m_target == Target::ErpDatabase ? Database::erpFileName : Database::orderFileName;
    const QString file = QDir(m_dataFolder).filePath(QString::fromLatin1(name));
    // Checked first because the Database functions create missing files, and a mistyped folder
    // would become a new empty database.
    if (!QFileInfo(file).isFile())
        throw db::DbError(QStringLiteral("unable to open database file: %1").arg(QDir::toNativeSeparators(file)),
                          db::DbError::Kind::Connection);
    Database db = m_target == Target::ErpDatabase ? Database::openErp(m_dataFolder) : Database::openFolder(m_dataFolder);
    for (const SqlFunctionDef& function : m_registry->functions())
        db.addFunction(function);
    // Set last, so a failed open leaves isOpen() as it was. The functions installed above follow
    // the connection through this move.
    m_database.emplace(std::move(db));
}

void EmbeddedBackend::close()
{
    // A BEGIN still pending must not carry over to the next open. A transaction already begun on
    // the file is rolled back by SQLite as the connection closes.
    m_transactionPending = false;
    m_database.reset();
}

bool EmbeddedBackend::isOpen() const
{
    return m_database.has_value();
}

Database& EmbeddedBackend::database()
{
    if (!m_database)
        throw db::DbError(QStringLiteral("The connection is closed."), db::DbError::Kind::Connection);
    return *m_database;
}

db::CommandResult EmbeddedBackend::run(const db::Command& command)
{
    // database() throws when the connection is closed, so the methods called from here use
    // m_database without checking it.
    CommandDeadline deadline(database(), command.timeoutSeconds);
    if (command.kind == db::Command::Kind::Procedure) {
        // A procedure may write, so it counts as the first write of a pending transaction.
        startPendingTransaction();
        return ProcedureCaller(*m_database, *m_registry).callByName(command.text.trimmed(), command.params);
    }
    return runStatement(command);
}

db::CommandResult EmbeddedBackend::runStatement(const db::Command& command)
{
    const AdaptedStatement& statement = m_adapter.adapt(command.text);
    if (statement.isProcedureCall()) {
        startPendingTransaction();
        return ProcedureCaller(*m_database, *m_registry).callPositional(statement, command.params);
    }
    return runSql(statement, command.params);
}

// A client transaction write-locks only the file of this connection: on the order database a
// BEGIN IMMEDIATE would lock the attached ERP file too, and the ERP's own connection could
// not book while the client holds it.
void EmbeddedBackend::beginClientTransaction()
{
    if (clientLockingMode == ClientLocking::AtFirstWrite) {
        m_transactionPending = true;
        return;
    }
    // The ERP connection has a single file, so BEGIN IMMEDIATE locks nothing beyond it.
    if (m_target == Target::ErpDatabase) {
        m_database->exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    m_database->exec(QStringLiteral("BEGIN DEFERRED"));
    try {
        // Takes the write lock of the main file, even when the table has no rows to delete; the
        // deferred BEGIN alone locks nothing.
        m_database->exec(QStringLiteral("DELETE FROM main.KV_ISLEM_KILIDI"));
    } catch (...) {
        // Without the lock the client's BEGIN has failed. Left open, this transaction would make
        // the client's next BEGIN fail too.
        m_database->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// AtFirstWrite: the SQLite transaction begins right before the first statement that may
// write; its write then takes the lock of the file it writes.
void EmbeddedBackend::startPendingTransaction()
{
    if (!m_transactionPending)
        return;
    m_transactionPending = false;
    m_database->exec(QStringLiteral("BEGIN DEFERRED"));
}

// A COMMIT or ROLLBACK of a transaction that never wrote ends nothing on the file.
db::CommandResult EmbeddedBackend::endClientTransaction(const AdaptedStatement& statement)
{
    // SQLite has no open transaction at this point and would refuse the COMMIT or ROLLBACK, so
    // just the flag is cleared.
    if (m_transactionPending) {
        m_transactionPending = false;
        return {};
    }
    m_database->exec(statement.sql);
    return {};
}

db::CommandResult EmbeddedBackend::runSql(const AdaptedStatement& statement, const db::ParamList& params)
{
    if (statement.beginsClientTransaction) {
        beginClientTransaction();
        return {};
    }
    if (endsTransaction(statement.sql))
        return endClientTransaction(statement);
    // Statements that do not open with SELECT count as possible writes. One starting with WITH
    // therefore begins the pending transaction even if it merely reads.
    if (!firstWordIs(statement.sql, QLatin1StringView("SELECT")))
        startPendingTransaction();
    Database::Outcome outcome = m_database->run(statement.sql, namedValues(statement.parameterNames, params));
    db::CommandResult result;
    result.rows = std::move(outcome.rows);
    result.rowsAffected = outcome.rowsAffected;
    return result;
}

}  // namespace kv::server
