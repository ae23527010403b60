/*
 * Accepts terminals, gives each a PresenceClient and ends those that fall silent. The clients
 * share one table and report their end through finished, which leads to forget and a deferred
 * deletion; that deletion removes the online row. Two timers run beside this: one sweeps for idle
 * clients, the other resumes accepting after an error.
 */
#include "server/presence/PresenceService.h"
#include "server/presence/PresenceClient.h"
#include <QLoggingCategory>
#include <QTcpSocket>

namespace kv::server {
namespace {

constexpr int kPendingConnections = 1024;
constexpr std::chrono::milliseconds kAcceptPause{500};

Q_LOGGING_CATEGORY(lcPresenceService, "kv.server.presence")

}  // namespace

PresenceService::PresenceService(Database db, QObject* parent)
    : QObject(parent), m_db(std::move(db)), m_table(m_db)
{
    m_server.setMaxPendingConnections(kPendingConnections);
    m_server.setListenBacklogSize(kPendingConnections);
    connect(&m_server, &QTcpServer::newConnection, this, &PresenceService::acceptClients);
    connect(&m_idleSweep, &QTimer::timeout, this, &PresenceService::dropIdleClients);
    connect(&m_server, &QTcpServer::acceptError, this, &PresenceService::pauseAccepting);
    m_acceptPause.setSingleShot(true);
    m_acceptPause.setInterval(kAcceptPause);
    connect(&m_acceptPause, &QTimer::timeout, &m_server, &QTcpServer::resumeAccepting);
    setIdleTimeout(m_idleTimeout);
}

PresenceService::~PresenceService()
{
    // QObject would delete its children only after the members, the table among them, were
    // destroyed.
    for (PresenceClient* client : m_clients)
        delete client;  // before the table they write to goes
}

bool PresenceService::listen(quint16 port, const QHostAddress& address)
{
    // Emptied before listening, so no row of a newly connected terminal is lost.
    m_table.clear();
    if (!m_server.listen(address, port))
        return false;
    m_idleSweep.start();
    return true;
}

void PresenceService::setIdleTimeout(std::chrono::milliseconds timeout)
{
    using namespace std::chrono_literals;
    m_idleTimeout = timeout;
    // A quarter of the time-out, within limits: 3 minutes would give 45 s and is held to 30 s.
    m_idleSweep.setInterval(std::clamp<std::chrono::milliseconds>(timeout / 4, 20ms, 30s));
}

void PresenceService::acceptClients()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* client = new PresenceClient(socket, m_table, m_touchInterval.count(), this);
        m_clients.insert(client);
        connect(client, &PresenceClient::finished, this, &PresenceService::forget);
    }
}

// A connection that cannot be taken (out of file descriptors) stays pending and would wake
// the service at once again; accepting pauses for a moment instead of spinning.
void PresenceService::pauseAccepting(QAbstractSocket::SocketError error)
{
    if (m_acceptPause.isActive())
        return;
    qCWarning(lcPresenceService) << "cannot accept a connection:" << error << m_server.errorString()
                                 << "- accepting again in" << kAcceptPause.count() << "ms";
    m_server.pauseAccepting();
    m_acceptPause.start();
}

void PresenceService::dropIdleClients()
{
    // Works on a copy because drop leads straight to forget, which erases from m_clients during
    // the loop.
    const std::vector<PresenceClient*> clients(m_clients.begin(), m_clients.end());
    for (PresenceClient* client : clients)
        if (client->idleMilliseconds() > m_idleTimeout.count())
            client->drop(QStringLiteral("no line for %1 ms").arg(client->idleMilliseconds()));
}

void PresenceService::forget(PresenceClient* client)
{
    if (m_clients.erase(client))
        client->deleteLater();
}

}  // namespace kv::server
