/*
 * Creates a back end on the first open() and passes commands to it. close() keeps that back end
 * for the next open(); a changed connection text discards it, since another provider may answer
 * the new text. The transaction flag is tracked here, apart from the back end.
 */
#include "db/Connection.h"
#include "db/DbError.h"

namespace kv::db {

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
    // Cleared first, so the flag is down even if closing the back end throws.
    m_inTransaction = false;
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
    runControl(QStringLiteral("BEGIN TRAN"));
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    runControl(QStringLiteral("COMMIT TRAN"));
    // Cleared after the statement, so when COMMIT throws, rollback() can still act.
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    // Cleared first, so a lost connection or a failing ROLLBACK does not leave the flag set.
    m_inTransaction = false;
    if (connected())
        runControl(QStringLiteral("ROLLBACK TRAN"));
}

}  // namespace kv::db
