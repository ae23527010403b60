#pragma once
#include "db/BackendRegistry.h"
#include "db/Connection.h"
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace kv {

class AppContext;

// The data module: both database connections, the presence client that tells the
// server which terminal is online, and the connection watchdog.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 PresencePort = 10255;
    static constexpr int WatchdogIntervalMs = 60000;

    TDataListeModul(AppContext& context, const db::BackendRegistry& backends, QObject* parent = nullptr);
    ~TDataListeModul() override;

    db::Connection& dbSirket() { return m_dbSirket; }
    db::Connection& dbNetsis() { return m_dbNetsis; }
    QTimer& tmrKontrol() { return m_tmrKontrol; }
    QTcpSocket& TCPClient() { return m_presence; }

    // Opens the order database anew with the given connection text; throws DbError.
    void connectOrderDatabase(const QString& connectionText);
    // Opens the ERP database from the server settings when it is not open yet.
    bool openErpDatabase();
    // Reopens the order database; on failure tells the user and ends the session.
    bool BaglantiKontrol();
    // Announces this session to the presence service.
    void AppUserKontrol();
    void tmrKontrolTimer();

    // The host and port the TCP peers of a database host are reached at.
    QString networkHost(const QString& host) const;
    static bool reachable(const QString& host, int port, int timeoutMs = 5000);

    void setPresencePort(quint16 port) { m_presencePort = port; }
    bool presenceConnected() const;
    void disconnectPresence();

    // The session identity this terminal announces (user code, terminal, version).
    QString sessionIdentity() const;

signals:
    // The connection is lost for good: the main window closes without a question.
    void sessionLost();

private:
    bool writePresenceLine(const QByteArray& line);

    AppContext& m_context;
    const db::BackendRegistry& m_backends;
    db::Connection m_dbSirket;
    db::Connection m_dbNetsis;
    QTcpSocket m_presence;
    QTimer m_tmrKontrol;
    quint16 m_presencePort = PresencePort;
};

}  // namespace kv
