#pragma once
#include "server/presence/OnlineTable.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QTcpSocket;

namespace kv::server {

// One terminal connected to the presence service. Its first valid line is the session
// identity (a TB_ONLINE row is added), "PNG" lines are keep-alives (the row is touched); the
// row goes when the connection does. Lines that are neither are logged and ignored; a line
// longer than 4 KB drops the connection.
class PresenceClient : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLineBytes = 4096;

    PresenceClient(QTcpSocket* socket, OnlineTable& table, QObject* parent);
    ~PresenceClient() override;

    qint64 idleMilliseconds() const { return m_lastLine.elapsed(); }
    void drop(const QString& reason);

signals:
    void finished(kv::server::PresenceClient* client);

private:
    void readLines();
    void handleLine(const QByteArray& line);
    void identify(const SessionIdentity& identity);
    void keepAlive();
    void finish();

    QTcpSocket* m_socket;
    OnlineTable& m_table;
    QString m_peer;
    QByteArray m_buffer;
    std::optional<qint64> m_rowId;
    QElapsedTimer m_lastLine;
    bool m_finished = false;
};

}  // namespace kv::server
