#pragma once
#include "server/engine/Database.h"
#include "server/presence/OnlineTable.h"
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <set>

namespace kv::server {

class PresenceClient;

// The presence service on TCP 10255: keeps TB_ONLINE of the order database to the terminals
// connected now. The table is emptied at start; clients silent for longer than the idle
// time-out (3 minutes; the terminals send "PNG" every minute) are dropped.
class PresenceService : public QObject {
    Q_OBJECT

public:
    static constexpr quint16 defaultPort = 10255;

    explicit PresenceService(Database db, QObject* parent = nullptr);
    ~PresenceService() override;

    bool listen(quint16 port = defaultPort, const QHostAddress& address = QHostAddress::Any);  // throws DbError
    QString errorString() const { return m_server.errorString(); }
    quint16 port() const { return m_server.serverPort(); }
    void setIdleTimeout(std::chrono::milliseconds timeout);
    // A terminal's row is touched at most once per interval, however many keep-alives come
    // (the stored time has whole seconds).
    void setTouchInterval(std::chrono::milliseconds interval) { m_touchInterval = interval; }
    int clientCount() const { return int(m_clients.size()); }

private:
    void acceptClients();
    void pauseAccepting(QAbstractSocket::SocketError error);
    void dropIdleClients();
    void forget(PresenceClient* client);

    Database m_db;
    OnlineTable m_table;
    QTcpServer m_server;
    QTimer m_idleSweep;
    std::chrono::milliseconds m_idleTimeout{std::chrono::minutes(3)};
    std::chrono::milliseconds m_touchInterval{std::chrono::seconds(1)};
    QTimer m_acceptPause;
    std::set<PresenceClient*> m_clients;
};

}  // namespace kv::server
