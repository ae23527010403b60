/*
 * Opens a back end lazily from the connection text, passes commands to it and tracks one
 * transaction per connection. A process-wide counter holds how many connections have a transaction
 * open, and setInTransaction keeps it in step with each connection's flag.
 */
#include "db/Connection.h"
#include "db/DbError.h"

#include <atomic>

namespace kv::db {

namespace {

std::atomic<int> g_openTransactions{0};

}  // namespace

int Connection::openTransactions() { return g_openTransactions.load(); }

Connection::AnotherTerminal::AnotherTerminal() : m_hidden(g_openTransactions.exchange(0)) {}

// Adds rather than assigns, so transactions begun meanwhile still count: 2 hidden and 1 still open
// give 3.
Connection::AnotherTerminal::~AnotherTerminal() { g_openTransactions += m_hidden; }

void Connection::setInTransaction(bool open)
{
    // Without this check a repeated call, such as close() after a commit, would count twice.
    if (open == m_inTransaction)
        return;
    m_inTransaction = open;
    g_openTransactions += open ? 1 : -1;
}

Connection::Connection(QString name, const BackendRegistry& registry)
    : m_name(std::move(name)), m_registry(registry)
{
}

Connection::~Connection() { close(); }

void Connection::setConnectionString(const QString& text)
{
    if (text == m_connectionString)
        return;
    close();
    m_connectionString = text;
    // The back end was chosen for the old text; open() creates one for the new.
    m_backend.reset();
}

void Connection::open()
{
    if (connected())
        return;
    const ConnectionOptions options = ConnectionOptions::parse(m_connectionString);
    if (!m_backend)
        m_backend = m_registry.create(options);
    m_backend->open();
}

void Connection::close()
{
    // No ROLLBACK is sent here; only the flag and counter are cleared.
    setInTransaction(false);
    if (m_backend)
        m_backend->close();
}

bool Connection::connected() const { return m_backend && m_backend->isOpen(); }

CommandResult Connection::run(const Command& command)
{
    if (!connected())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed (%1).").arg(m_name),
                      DbError::Kind::Connection);
    return m_backend->run(command);
}

void Connection::runControl(const QString& text)
{
    Command command;
    command.text = text;
    command.wantRows = false;
    run(command);
}

void Connection::beginTransaction()
{
    if (m_inTransaction)
        return;
    runControl(QStringLiteral("BEGIN TRANSACTION"));
    setInTransaction(true);
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    runControl(QStringLiteral("COMMIT TRANSACTION"));
    // Reached only when COMMIT succeeded; after a throw the transaction still counts as open, so
    // rollback() can act.
    setInTransaction(false);
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    // Cleared first, so the flag and counter are right even if ROLLBACK throws or the connection
    // is gone.
    setInTransaction(false);
    if (connected())
        runControl(QStringLiteral("ROLLBACK TRANSACTION"));
}

}  // namespace kv::db
