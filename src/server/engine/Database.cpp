/*
 * Opens the order and ERP files as SQLite connections, runs SQL on them and turns results and
 * failures into db types. A statement with values is leased from the statement cache, bound, and
 * stepped to its end by fetch while the lease is held; scripts and transaction control go straight
 * to sqlite3_exec. Connection state lives in one heap object, Impl, which passes between Database
 * objects without changing its address, because SQLite keeps pointers to it. Opening a folder
 * upgrades the ERP file first, then attaches it to the order file and applies the order schema.
 */
#include "server/engine/Database.h"
#include "server/engine/ClockVfs.h"
#include "server/engine/SchemaMigrator.h"
#include "server/engine/SqlFunctions.h"
#include "server/engine/SqliteError.h"
#include "server/engine/SqliteValue.h"
#include "server/engine/StatementCache.h"
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <optional>
#include <sqlite3.h>

namespace kv::server {
namespace {

// Also the number of attempts waitForLock makes, at one millisecond of sleep each, so the real
// wait is at least about 10 seconds.
constexpr int kBusyTimeoutMs = 10000;
// SQLite checks the deadline about once per 1000 virtual machine steps; a smaller number notices a
// time-out sooner but slows long statements.
constexpr int kProgressSteps = 1000;
const QString kOrderScripts = QStringLiteral(":/kv/schema/siparis");
const QString kErpScripts = QStringLiteral(":/kv/schema/netsis");

Q_LOGGING_CATEGORY(lcDatabase, "kv.server.database")

// Page cache and memory map of one database file: catalogue lists read product rows spread
// over the whole file, which the default 2 MB cache re-reads from disk on every list.
QString readTuning(const QString& schema)
{
    // A negative cache_size counts KiB: -32768 is 32 MB. mmap_size is in bytes: 268435456 is 256
    // MB. The single arg() fills both places of %1.
    return QStringLiteral("PRAGMA %1.cache_size=-32768; PRAGMA %1.mmap_size=268435456;").arg(schema);
}

// Waits for another connection's write lock in steps of one millisecond, giving up after the
// busy timeout. (SQLite's own timeout backs off to steps of 100 ms and so misses the short
// pauses between the transactions of a long rebuild.)
int waitForLock(void*, int attempts)
{
    // attempts counts the earlier calls for the same lock, from 0. Returning 0 makes SQLite give
    // up with SQLITE_BUSY; any other value makes it try again.
    if (attempts >= kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// Brings ":kod", "@Kod" and "KOD" to the same "KOD". bindNamed compares the result with the
// statement's parameterNames as they are, so those must be upper case and without prefix too.
QString bareName(const QString& name)
{
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        return name.mid(1).toUpper();
    return name.toUpper();
}

void ensureFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("unable to create the data folder %1").arg(folder),
                          db::DbError::Kind::Connection);
}

// When a name is given twice in the same spelling, the later value replaces the earlier one.
QVariantMap mapOf(Database::NamedValues named)
{
    QVariantMap map;
    for (const auto& [name, value] : named)
        map.insert(name, value);
    return map;
}

// A SQL function installed by addFunction, with the connection it is called on.
struct FunctionHolder {
    SqlFunctionDef def;
    // Points at Impl::owner, not at a Database, so a function called after a move gets the object
    // that now holds the connection.
    Database** owner;
};

// A std::exception from the body becomes an SQL error of the running statement, because it must
// not unwind through SQLite's C code.
void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* holder = static_cast<FunctionHolder*>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << sqlitevalue::fromValue(argv[i]);
    try {
        sqlitevalue::setResult(context, holder->def.body(**holder->owner, arguments));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

}  // namespace

// Keep this object at one address for the life of the connection: the progress handler and the
// installed functions hold pointers into it.
struct Database::Impl {
    sqlite3* handle = nullptr;
    QString folder;
    std::unique_ptr<StatementCache> statements;
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    Database* owner = nullptr;  // the object this connection currently belongs to
    StatementObserver observer;
    // Counts up and is not lowered on release, so nested transactions of one connection get
    // different savepoint names.
    int savepoints = 0;

    ~Impl()
    {
        // Cached statements go before the connection; sqlite3_close_v2 would otherwise keep it
        // half open until the last statement is finalized.
        statements.reset();
        sqlite3_close_v2(handle);
    }

    [[noreturn]] void fail(int rc) const
    {
        // Extended result codes carry the primary code in their low byte, hence the mask. An
        // interrupt counts as a time-out if a deadline was set and has passed; other failures go
        // to SqliteError.
        if ((rc & 0xff) == SQLITE_INTERRUPT && !deadline.isForever() && deadline.hasExpired())
            throw db::DbError(QStringLiteral("Query timeout expired"));
        SqliteError::raise(handle, rc);
    }

    void run(const QString& sql) const
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            return;
        // Freed before fail, which throws. The text is not needed, since fail works from the
        // handle and the code.
        sqlite3_free(message);
        fail(rc);
    }

    void openFile(const QString& path)
    {
        // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
        // one Database at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // Comes before the open because a connection takes its VFS at that moment.
        installClockVfs();
        const int rc = sqlite3_open_v2(QDir::toNativeSeparators(path).toUtf8().constData(), &handle, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails; the message is read from it,
        // and ~Impl closes it.
        if (rc != SQLITE_OK)
            throw SqliteError(QStringLiteral("%1: %2").arg(QString::fromUtf8(sqlite3_errmsg(handle)), path), rc);
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_handler(handle, &waitForLock, nullptr);
        // Statement journals and sorts in memory: a multi-row write inside a long transaction
        // would otherwise spill its statement journal to a temporary file.
        run(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                           " PRAGMA temp_store=MEMORY;")
            + readTuning(QStringLiteral("main")));
        installBuiltinFunctions(handle);
        statements = std::make_unique<StatementCache>(handle);
    }

    // Looks up a value for each parameter of the statement, not the other way round: a missing
    // value throws, while a surplus one is ignored. Names are 0-based here and SQLite's parameters
    // 1-based, hence i + 1.
    void bindNamed(const PreparedStatement& statement, const QVariantMap& named) const
    {
        std::vector<std::pair<QString, const QVariant*>> values;
        values.reserve(size_t(named.size()));
        // Stores pointers into the caller's map, which outlives this call, so large values are not
        // copied.
        for (auto it = named.cbegin(); it != named.cend(); ++it)
            values.emplace_back(bareName(it.key()), &it.value());
        for (int i = 0; i < statement.parameterNames.size(); ++i) {
            const QString& name = statement.parameterNames[i];
            const auto found = std::find_if(values.begin(), values.end(),
                                            [&](const auto& value) { return value.first == name; });
            // An empty name is a plain "?" parameter, which a map cannot serve; it needs the
            // positional overloads.
            if (name.isEmpty() || found == values.end())
                throw db::DbError(QStringLiteral("No value given for parameter %1").arg(name.isEmpty() ? QStringLiteral("?") : name));
            bind(statement, i + 1, *found->second);
        }
    }

    StatementCache::Lease prepare(const QString& sql) const
    {
        // Called before the text is prepared, so the observer also sees statements that then fail
        // to compile.
        if (observer)
            observer(sql);
        return statements->acquire(sql);
    }

    void bindPositional(const PreparedStatement& statement, const QVariantList& positional) const
    {
        if (positional.size() != statement.parameterNames.size())
            throw db::DbError(QStringLiteral("The statement takes %1 parameters, %2 were given")
                                  .arg(statement.parameterNames.size())
                                  .arg(positional.size()));
        for (int i = 0; i < positional.size(); ++i)
            bind(statement, i + 1, positional[i]);
    }

    void bind(const PreparedStatement& statement, int index, const QVariant& value) const
    {
        const int rc = sqlitevalue::bind(statement.handle, index, value);
        if (rc != SQLITE_OK)
            fail(rc);
    }

    // Runs the statement to its end and holds the whole result in memory. Rows read before a
    // failure are dropped, because fail throws.
    Outcome fetch(PreparedStatement& statement) const
    {
        std::vector<db::ResultSet::Row> rows;
        std::optional<sqlitevalue::RowReader> reader;
        int rc;
        while ((rc = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            if (!reader) {
                // SQLite may recompile a cached statement on its first step after a schema change.
                // A "SELECT *" cached with 3 columns can then give 4, so the names are read again
                // before the row reader is built.
                if (sqlite3_column_count(statement.handle) != statement.columnNames.size())
                    statement.readColumns();
                reader.emplace(statement.dateTimeColumns);
            }
            rows.push_back(reader->read(statement.handle));
        }
        if (rc != SQLITE_DONE)
            fail(rc);
        // sqlite3_changes keeps the count of the last writing statement, so after a SELECT it
        // would report an old number; -1 stands for no count.
        const int changed = statement.changesRows ? sqlite3_changes(handle) : -1;
        return Outcome{db::ResultSet(statement.columnNames, std::move(rows)), changed};
    }

    // A non-zero result interrupts the running statement, and fail then reports the time-out.
    static int progress(void* self)
    {
        const QDeadlineTimer& deadline = static_cast<Impl*>(self)->deadline;
        return deadline.hasExpired() ? 1 : 0;
    }
};

Database::Database() : m_impl(new Impl) { m_impl->owner = this; }

// The source is left without a connection: it may be destroyed or assigned to, but its other
// methods would dereference null.
Database::Database(Database&& other) noexcept : m_impl(std::exchange(other.m_impl, nullptr))
{
    if (m_impl)
        m_impl->owner = this;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        delete m_impl;
        m_impl = std::exchange(other.m_impl, nullptr);
        if (m_impl)
            m_impl->owner = this;
    }
    return *this;
}

Database::~Database() { delete m_impl; }

Database Database::openFile(const QString& path)
{
    Database db;
    db.m_impl->folder = QFileInfo(path).absolutePath();
    db.m_impl->openFile(path);
    return db;
}

Database Database::openErp(const QString& dataFolder)
{
    ensureFolder(dataFolder);
    Database erp = openFile(QDir(dataFolder).filePath(QString::fromLatin1(erpFileName)));
    SchemaMigrator(erp, kErpScripts).apply();
    return erp;
}

Database Database::openFolder(const QString& dataFolder)
{
    // The returned connection is dropped at once, so the ERP file is closed again before the order
    // connection attaches it. This call also creates the folder.
    openErp(dataFolder);  // creates or upgrades the ERP file before it is attached
    const QDir folder(dataFolder);
    Database order = openFile(folder.filePath(QString::fromLatin1(orderFileName)));
    const QString erpFile = QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(erpFileName)));
    // The path is bound as a value, so quotes in it need no escaping.
    order.exec(QStringLiteral("ATTACH DATABASE :file AS erp"), {{QStringLiteral("file"), erpFile}});
    order.execScript(readTuning(QStringLiteral("erp")));
    SchemaMigrator migrator(order, kOrderScripts);
    migrator.apply();
    migrator.createTemporaryObjects();
    return order;
}

Database::Outcome Database::run(const QString& sql, const QVariantMap& named)
{
    StatementCache::Lease statement = m_impl->prepare(sql);
    m_impl->bindNamed(*statement, named);
    return m_impl->fetch(*statement);
}

db::ResultSet Database::query(const QString& sql, const QVariantMap& named)
{
    return run(sql, named).rows;
}

db::ResultSet Database::query(const QString& sql, NamedValues named)
{
    return query(sql, mapOf(named));
}

db::ResultSet Database::query(const QString& sql, const QVariantList& positional)
{
    StatementCache::Lease statement = m_impl->prepare(sql);
    m_impl->bindPositional(*statement, positional);
    return m_impl->fetch(*statement).rows;
}

int Database::exec(const QString& sql, const QVariantMap& named)
{
    // Turns the -1 of statements without a count into 0: exec of a BEGIN returns 0.
    return std::max(run(sql, named).rowsAffected, 0);
}

int Database::exec(const QString& sql, NamedValues named)
{
    return exec(sql, mapOf(named));
}

int Database::exec(const QString& sql, const QVariantList& positional)
{
    StatementCache::Lease statement = m_impl->prepare(sql);
    m_impl->bindPositional(*statement, positional);
    return std::max(m_impl->fetch(*statement).rowsAffected, 0);
}

// Goes round the cache and the observer. Statements before a failing one have already run, so wrap
// the script in a transaction if it must apply as a whole.
void Database::execScript(const QString& sql)
{
    m_impl->run(sql);
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_impl->handle);
}

// A null QVariant means either no row or a NULL value. The query is read to its end, so limit it
// in SQL if it can give many rows.
QVariant Database::scalar(const QString& sql, const QVariantMap& named)
{
    const db::ResultSet rows = query(sql, named);
    return rows.isEmpty() || rows.columnCount() == 0 ? QVariant() : rows.at(0, 0);
}

void Database::addFunction(const SqlFunctionDef& function)
{
    // SQLite owns the holder from here and deletes it through the last callback, also when the
    // registration fails; deleting it below as well would free it twice.
    auto* holder = new FunctionHolder{function, &m_impl->owner};
    const int flags = SQLITE_UTF8 | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(
        m_impl->handle, function.name.toUtf8().constData(), function.argumentCount, flags, holder, callFunction,
        nullptr, nullptr, [](void* data) { delete static_cast<FunctionHolder*>(data); });
    if (rc != SQLITE_OK)
        m_impl->fail(rc);
}

void Database::setDeadline(QDeadlineTimer deadline)
{
    m_impl->deadline = deadline;
    // Without a deadline the handler is removed, so statements do not pay for the check.
    if (deadline.isForever())
        sqlite3_progress_handler(m_impl->handle, 0, nullptr, nullptr);
    else
        sqlite3_progress_handler(m_impl->handle, kProgressSteps, &Impl::progress, m_impl);
}

void Database::setStatementObserver(StatementObserver observer) { m_impl->observer = std::move(observer); }

sqlite3* Database::handle() const { return m_impl->handle; }
const QString& Database::folder() const { return m_impl->folder; }

Database::Transaction::Transaction(Database& db, Mode mode) : m_db(db)
{
    Impl& impl = *db.m_impl;
    // Autocommit is on when no transaction is open. Inside one, a savepoint is made and mode has
    // no effect; the connection's first is kv_savepoint_1.
    if (sqlite3_get_autocommit(impl.handle)) {
        impl.run(mode == Mode::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED"));
        return;
    }
    m_savepoint = QStringLiteral("kv_savepoint_%1").arg(++impl.savepoints);
    impl.run(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

Database::Transaction::~Transaction()
{
    if (m_done)
        return;
    Impl& impl = *m_db.m_impl;
    if (sqlite3_get_autocommit(impl.handle))
        return;  // SQLite already rolled back after the failure
    // An exception leaving a destructor ends the program, so a failed rollback is just logged.
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then removes
        // it.
        impl.run(m_savepoint.isEmpty() ? QStringLiteral("ROLLBACK")
                                       : QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_savepoint));
    } catch (const std::exception& error) {
        qCWarning(lcDatabase) << "rollback failed:" << error.what();
    }
}

void Database::Transaction::commit()
{
    // Releasing a savepoint merely hands its changes to the enclosing transaction, which can still
    // roll them back. If this throws, m_done stays false and the destructor rolls back.
    m_db.m_impl->run(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
}

}  // namespace kv::server
