/*
 * Splits the bytes of one terminal's socket into lines and keeps that terminal's online row in
 * step with them. Socket signals and queued turns run readLines, which takes lines through
 * takeLine and passes them to handleLine for sorting into keep-alive, identity or warning. The
 * row's ID ties the steps together: identify sets it, keepAlive needs it and the destructor
 * removes the row by it. However the connection ends, finish reports it once, and the row stays
 * until the owner deletes the object.
 */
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
    // An IPv4 peer on a dual-stack socket appears as a mapped IPv6 address; this gives it back its
    // plain dotted form.
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

// A short, printable excerpt of a line for the log.
QString excerpt(const QByteArray& line)
{
    constexpr qsizetype shown = 60;
    // Control bytes come out as codes such as %0D, so a received line cannot break up the log.
    QString text = QString::fromLatin1(line.left(shown).toPercentEncoding(" .:-_/@"));
    return line.size() > shown ? text + QStringLiteral("... (%1 bytes)").arg(line.size()) : text;
}

}  // namespace

PresenceClient::PresenceClient(QTcpSocket* socket, OnlineTable& table, qint64 touchIntervalMs, QObject* parent)
    : QObject(parent), m_socket(socket), m_table(table), m_peer(peerAddressOf(*socket)),
      m_touchIntervalMs(touchIntervalMs)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(readChunkBytes);  // the rest waits in the system, not in memory
    // Started here so that a terminal which never sends a line also grows idle.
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
    // An exception leaving a destructor would end the program, so a failed removal is only logged.
    try {
        m_table.remove(*m_rowId);
    } catch (const std::exception& error) {
        qCWarning(lcPresence) << "cannot remove the online row of" << m_peer << ':' << error.what();
    }
}

void PresenceClient::drop(const QString& reason)
{
    qCWarning(lcPresence) << "dropping" << m_peer << ':' << reason;
    // Cut off first, so the signals abort raises do not come back into this object while it is
    // being dropped.
    m_socket->disconnect(this);
    m_socket->abort();
    finish();
}

void PresenceClient::readLines()
{
    m_turnScheduled = false;
    QByteArray line;
    // A queued turn may still arrive after finish; the flag keeps it from handling more lines.
    for (int handled = 0; handled < linesPerTurn && !m_finished && takeLine(line); ++handled) {
        if (line.size() > maxLineBytes)
            return drop(QStringLiteral("line of %1 bytes").arg(line.size()));
        handleLine(line);
    }
    if (m_finished)
        return;
    if (m_buffer.indexOf('\n') < 0 && m_buffer.size() > maxLineBytes)
        return drop(QStringLiteral("line longer than %1 bytes").arg(maxLineBytes));
    // Bytes already received raise no new readyRead, so the rest needs a turn of its own: 200
    // buffered lines take four turns, of 64, 64, 64 and 8.
    if (m_buffer.contains('\n') || m_socket->bytesAvailable() > 0)
        scheduleTurn();
}

bool PresenceClient::takeLine(QByteArray& line)
{
    qsizetype end = m_buffer.indexOf('\n');
    // Reading stops above 4096 bytes, so the buffer never exceeds 4096 + 16384 bytes.
    while (end < 0 && m_buffer.size() <= maxLineBytes && m_socket->bytesAvailable() > 0) {
        const qsizetype searchFrom = m_buffer.size();
        m_buffer += m_socket->read(readChunkBytes);
        end = m_buffer.indexOf('\n', searchFrom);
    }
    if (end < 0)
        return false;
    line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

// The lines left are handled on a later turn of the event loop, after the other clients.
void PresenceClient::scheduleTurn()
{
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    QMetaObject::invokeMethod(this, &PresenceClient::readLines, Qt::QueuedConnection);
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
    // A second identity falls through to the warning, while one whose row could not be added may
    // be sent again.
    if (identity && !m_rowId)
        return identify(*identity);
    warn(QStringLiteral("ignored line: ") + excerpt(line));
}

// One warning per interval and client; the ones left out are counted in the next.
void PresenceClient::warn(const QString& text)
{
    if (m_lastWarning.isValid() && m_lastWarning.elapsed() < warningIntervalMs) {
        ++m_unloggedWarnings;
        return;
    }
    const QString unlogged =
        m_unloggedWarnings > 0 ? QStringLiteral(" (%1 more since the last warning)").arg(m_unloggedWarnings) : QString();
    qCWarning(lcPresence).noquote() << "from" << m_peer << ':' << text + unlogged;
    m_lastWarning.start();
    m_unloggedWarnings = 0;
}

void PresenceClient::identify(const SessionIdentity& identity)
{
    try {
        m_rowId = m_table.add(identity, m_peer);
        m_lastTouch.start();
        qCInfo(lcPresence) << "online:" << identity.userCode << "terminal" << identity.terminal << "version"
                           << identity.version << "from" << m_peer;
    } catch (const std::exception& error) {
        qCWarning(lcPresence) << "cannot record" << identity.userCode << ':' << error.what();
    }
}

void PresenceClient::keepAlive()
{
    if (!m_rowId) {
        warn(QStringLiteral("keep-alive before any identity"));
        return;
    }
    if (m_lastTouch.isValid() && m_lastTouch.elapsed() < m_touchIntervalMs)
        return;  // the row was touched a moment ago; the line still counts as a sign of life
    // Restarted before the attempt, so a failing table is tried once per interval and not at every
    // keep-alive.
    m_lastTouch.start();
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
    // An error and a disconnect can both arrive for one connection; set before the signal, the
    // flag lets only the first through.
    m_finished = true;
    qCInfo(lcPresence) << "disconnected:" << m_peer;
    emit finished(this);
}

}  // namespace kv::server
