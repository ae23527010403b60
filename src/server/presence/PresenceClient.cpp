#include "server/presence/PresenceClient.h"
#include <QLoggingCategory>
#include <QTcpSocket>

namespace kv::server {
namespace {

Q_LOGGING_CATEGORY(lcPresence, "kv.server.presence")

QString peerAddressOf(const QTcpSocket& socket)
{
    const QHostAddress address = socket.peerAddress();
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

// A short, printable excerpt of a line for the log.
QString excerpt(const QByteArray& line)
{
    constexpr qsizetype shown = 60;
    QString text = QString::fromLatin1(line.left(shown).toPercentEncoding(" .:-_/@"));
    return line.size() > shown ? text + QStringLiteral("... (%1 bytes)").arg(line.size()) : text;
}

}  // namespace

PresenceClient::PresenceClient(QTcpSocket* socket, OnlineTable& table, QObject* parent)
    : QObject(parent), m_socket(socket), m_table(table), m_peer(peerAddressOf(*socket))
{
    m_socket->setParent(this);
    m_lastLine.start();
    connect(m_socket, &QTcpSocket::readyRead, this, &PresenceClient::readLines);
    connect(m_socket, &QTcpSocket::disconnected, this, &PresenceClient::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &PresenceClient::finish);
    qCInfo(lcPresence) << "connected:" << m_peer;
}

PresenceClient::~PresenceClient()
{
    if (!m_rowId)
        return;
    try {
        m_table.remove(*m_rowId);
    } catch (const std::exception& error) {
        qCWarning(lcPresence) << "cannot remove the online row of" << m_peer << ':' << error.what();
    }
}

void PresenceClient::drop(const QString& reason)
{
    qCWarning(lcPresence) << "dropping" << m_peer << ':' << reason;
    m_socket->disconnect(this);
    m_socket->abort();
    finish();
}

void PresenceClient::readLines()
{
    m_buffer += m_socket->readAll();
    qsizetype end;
    while (!m_finished && (end = m_buffer.indexOf('\n')) >= 0) {
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > maxLineBytes)
            return drop(QStringLiteral("line of %1 bytes").arg(line.size()));
        handleLine(line);
    }
    if (!m_finished && m_buffer.size() > maxLineBytes)
        drop(QStringLiteral("line longer than %1 bytes").arg(maxLineBytes));
}

void PresenceClient::handleLine(const QByteArray& line)
{
    m_lastLine.restart();
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return;
    if (trimmed.compare("PNG", Qt::CaseInsensitive) == 0)
        return keepAlive();
    const std::optional<SessionIdentity> identity = SessionIdentity::parse(QString::fromUtf8(trimmed));
    if (identity && !m_rowId)
        return identify(*identity);
    qCWarning(lcPresence) << "ignored line from" << m_peer << ':' << excerpt(line);
}

void PresenceClient::identify(const SessionIdentity& identity)
{
    try {
        m_rowId = m_table.add(identity, m_peer);
        qCInfo(lcPresence) << "online:" << identity.userCode << "terminal" << identity.terminal << "version"
                           << identity.version << "from" << m_peer;
    } catch (const std::exception& error) {
        qCWarning(lcPresence) << "cannot record" << identity.userCode << ':' << error.what();
    }
}

void PresenceClient::keepAlive()
{
    if (!m_rowId) {
        qCWarning(lcPresence) << "keep-alive before any identity from" << m_peer;
        return;
    }
    try {
        m_table.touch(*m_rowId);
    } catch (const std::exception& error) {
        qCWarning(lcPresence) << "cannot record the keep-alive of" << m_peer << ':' << error.what();
    }
}

void PresenceClient::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    qCInfo(lcPresence) << "disconnected:" << m_peer;
    emit finished(this);
}

}  // namespace kv::server
