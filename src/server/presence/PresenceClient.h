#pragma once
#include "server/presence/OnlineTable.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QTcpSocket;

namespace kv::server {

// One terminal connected to the presence service. Its first valid line is the session
// identity (a TB_ONLINE row is added), "PNG" lines are keep-alives (the row is touched, at
// most once per touch interval); the row goes when the connection does. Lines that are
// neither are ignored and logged, at most once per ten seconds; a line longer than 4 KB drops
// the connection. A turn of the event loop handles a bounded number of lines, so a flood from
// one client never stalls the service (the rest waits in the socket for the next turn).
class PresenceClient : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLineBytes = 4096;
    static constexpr int linesPerTurn = 64;
    static constexpr qsizetype readChunkBytes = 16 * 1024;
    static constexpr qint64 warningIntervalMs = 10000;

    PresenceClient(QTcpSocket* socket, OnlineTable& table, qint64 touchIntervalMs, QObject* parent);
    ~PresenceClient() override;

    qint64 idleMilliseconds() const { return m_lastLine.elapsed(); }
    void drop(const QString& reason);

signals:
    void finished(kv::server::PresenceClient* client);

private:
    void readLines();
    bool takeLine(QByteArray& line);  // false when no whole line is there yet
    void scheduleTurn();
    void handleLine(const QByteArray& line);
    void warn(const QString& text);
    void identify(const SessionIdentity& identity);
    void keepAlive();
    void finish();

    QTcpSocket* m_socket;
    OnlineTable& m_table;
    QString m_peer;
    QByteArray m_buffer;
    std::optional<qint64> m_rowId;
    QElapsedTimer m_lastLine;
    QElapsedTimer m_lastTouch;
    qint64 m_touchIntervalMs;
    QElapsedTimer m_lastWarning;
    int m_unloggedWarnings = 0;
    bool m_turnScheduled = false;
    bool m_finished = false;
};

}  // namespace kv::server
