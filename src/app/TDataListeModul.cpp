/*
 * Keeps two database connections and one TCP socket that reports this terminal as online. The
 * order database is opened first, because the ERP host is worked out from its connection text.
 * AppUserKontrol opens the socket and sends the session identity; the timer then sends a short
 * line each minute while the socket is connected and otherwise announces the session again. Socket
 * calls block for up to five seconds, and a failed write drops the socket so that the next tick
 * reconnects.
 */
#include "app/TDataListeModul.h"
#include "app/AppContext.h"
#include "core/ProgramVersion.h"
#include "db/ConnectionOptions.h"
#include "db/ConnectionTexts.h"
#include "db/DbError.h"
#include "widgets/Dialogs.h"
#include <QCoreApplication>

namespace kv {

TDataListeModul::TDataListeModul(AppContext& context, const db::BackendRegistry& backends, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_backends(backends),
      m_dbSirket(QStringLiteral("dbSirket"), backends),
      m_dbNetsis(QStringLiteral("dbNetsis"), backends)
{
    setObjectName(QStringLiteral("DataListeModul"));
    m_tmrKontrol.setObjectName(QStringLiteral("tmrKontrol"));
    m_tmrKontrol.setInterval(WatchdogIntervalMs);
    connect(&m_tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);
}

TDataListeModul::~TDataListeModul() = default;

void TDataListeModul::connectOrderDatabase(const QString& connectionText)
{
    m_dbSirket.close();
    m_dbSirket.setConnectionString(connectionText);
    QCoreApplication::processEvents();  // lets the busy window paint before the wait
    m_dbSirket.open();
}

bool TDataListeModul::openErpDatabase()
{
    // A connection that is already open is kept as it is, so changed server settings take effect
    // only once it has been closed.
    if (m_dbNetsis.connected())
        return true;
    const TProperties& p = *m_context.properties;
    try {
        m_dbNetsis.close();
        const QString orderSource = db::ConnectionOptions::parse(m_dbSirket.connectionString()).dataSource;
        const QString host = m_backends.erpDataSource(orderSource, p.vtHostName);
        m_dbNetsis.setConnectionString(db::ConnectionTexts::erpDatabase(p.vtUserName, p.AktarimSirketi, host, p.vtPassword));
        m_dbNetsis.open();
        return true;
    } catch (const db::DbError& error) {
        // Only DbError becomes a message and a false result here; another kind of exception goes
        // on to the caller.
        m_context.dialogs.message(QStringLiteral("Netsis Server'e bağlanamadı !...") + error.message(),
                                  MessageKind::Caution);
        return false;
    }
}

bool TDataListeModul::BaglantiKontrol()
{
    bool reopened = true;
    m_dbSirket.close();
    try {
        m_dbSirket.open();
    } catch (const db::DbError&) {
        reopened = false;
    }
    if (!reopened) {
        m_context.dialogs.message(
            QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), MessageKind::Caution);
        m_context.session.open = false;
        emit sessionLost();
    }
    if (!presenceConnected())
        AppUserKontrol();
    return reopened;
}

QString TDataListeModul::sessionIdentity() const
{
    const TProgramUser& user = *m_context.user;
    const QString code = user.Plasiyermi == QStringLiteral("E") ? user.PlasiyerKodu : user.CariKodu;
    return db::ConnectionTexts::sessionIdentity(code, user.TerninalNo, ProgramVersion());
}

void TDataListeModul::AppUserKontrol()
{
    // With QORHost set no presence is kept at all, and stepWatchdog of the main window does not
    // start the timer either.
    if (m_context.properties->QORHost)
        return;
    m_presence.abort();
    m_presence.connectToHost(networkHost(m_context.properties->GetServisHost()), m_presencePort,
                             QIODevice::WriteOnly);
    if (!m_presence.waitForConnected(5000)) {
        m_presence.abort();
        return;
    }
    writePresenceLine(sessionIdentity().toUtf8());
}

void TDataListeModul::tmrKontrolTimer()
{
    // The timer rests during the blocking socket work, so the next tick comes a full interval
    // after this one has finished.
    m_tmrKontrol.stop();
    if (presenceConnected())
        writePresenceLine(QByteArrayLiteral("PNG"));
    else
        AppUserKontrol();
    m_tmrKontrol.start();
}

bool TDataListeModul::writePresenceLine(const QByteArray& line)
{
    const QByteArray data = line + "\r\n";
    if (m_presence.write(data) != data.size() || !m_presence.waitForBytesWritten(5000)) {
        // Aborting makes presenceConnected false, so the next tick sends the identity on a new
        // connection instead of PNG on a broken one.
        m_presence.abort();
        return false;
    }
    return true;
}

bool TDataListeModul::presenceConnected() const
{
    return m_presence.state() == QAbstractSocket::ConnectedState;
}

void TDataListeModul::disconnectPresence()
{
    // The polite disconnect comes first; the abort then closes the socket at once, so closing the
    // program does not wait for the peer.
    if (m_presence.state() != QAbstractSocket::UnconnectedState)
        m_presence.disconnectFromHost();
    m_presence.abort();
}

QString TDataListeModul::networkHost(const QString& host) const { return m_backends.networkHost(host); }

bool TDataListeModul::reachable(const QString& host, int port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const bool opened = socket.waitForConnected(timeoutMs);
    socket.abort();
    return opened;
}

}  // namespace kv
