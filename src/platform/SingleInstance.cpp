/*
 * Counts the running copies of a program in shared memory and lets a surplus copy call the running
 * one forward. acquire creates the record or attaches to it; join then decides between counting
 * this copy, stepping back and taking over a stale record. A counted copy listens on a local
 * socket, where a mere connection is the whole message. release undoes the counting.
 */
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocalSocket>
#include <QWidget>
#include <cstring>
#include <stdexcept>

namespace kv::platform {

namespace {

QString serverNameOf(const QString& recordName)
{
    // Hashing turns a path of any length, with its separators, into 40 hexadecimal letters that
    // suit a socket name.
    return QStringLiteral("kaveltra-")
           + QString::fromLatin1(QCryptographicHash::hash(recordName.toUtf8(), QCryptographicHash::Sha1).toHex());
}

void restoreAndRaise(QWidget& window)
{
    // Clears just the minimized bit, so a window that was maximized before comes back maximized.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

SingleInstance::SingleInstance(const QString& programPath, int limit, QObject* parent)
    : QObject(parent), m_name(recordName(programPath)), m_limit(limit), m_memory(m_name)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answerLaterCopy);
}

SingleInstance::~SingleInstance() { release(); }

QString SingleInstance::recordName(const QString& programPath)
{
    return QString(programPath).remove(u'\\');
}

SingleInstance::Outcome SingleInstance::acquire()
{
    if (m_memory.create(sizeof(Record))) {
        writeRecord(1);
        m_counted = true;
        listen();
        return Outcome::Started;
    }
    // Finding an existing record is the normal case for a later copy; other creation errors, or a
    // failed attach, are reported by exception.
    if (m_memory.error() != QSharedMemory::AlreadyExists || !m_memory.attach())
        throw std::runtime_error(m_memory.errorString().toStdString());
    return join();
}

SingleInstance::Outcome SingleInstance::join()
{
    const Record record = readRecord();
    // With a limit of 3 and a count of 2, this copy becomes the third. With a limit of 1 and a
    // count of 1, the running copy is asked, and if nobody answers the count restarts at 1.
    if (record.count < m_limit) {
        writeRecord(record.count + 1);
    } else if (askRunningCopy()) {
        // m_counted stays false here, so the later release detaches without lowering a count this
        // copy never raised.
        return Outcome::AlreadyRunning;
    } else {
        writeRecord(1);
        m_tookOver = true;
    }
    m_counted = true;
    listen();
    return Outcome::Started;
}

// A connection is the request to come forward. A copy that is alive accepts it even while
// its window thread is busy, so a refused connection means the record's owner is gone.
bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(serverNameOf(m_name));
    return socket.waitForConnected(ConnectTimeoutMs);
}

void SingleInstance::release()
{
    m_server.close();
    // The flag makes a second call harmless, such as the destructor after an explicit release: the
    // count drops once. The lock spans reading and writing, so copies that leave together do not
    // lose a step.
    if (m_counted) {
        m_counted = false;
        m_memory.lock();
        auto* record = static_cast<Record*>(m_memory.data());
        record->count = std::max(0, record->count - 1);
        m_memory.unlock();
    }
    if (m_memory.isAttached())
        m_memory.detach();
}

int SingleInstance::runningCount()
{
    return m_memory.isAttached() ? readRecord().count : 0;
}

void SingleInstance::writeRecord(qint32 count)
{
    // Each write also replaces the owner with this process's id.
    const Record record{quint32(QCoreApplication::applicationPid()), count};
    m_memory.lock();
    std::memcpy(m_memory.data(), &record, sizeof record);
    m_memory.unlock();
}

SingleInstance::Record SingleInstance::readRecord()
{
    Record record{};
    m_memory.lock();
    std::memcpy(&record, m_memory.constData(), sizeof record);
    m_memory.unlock();
    return record;
}

void SingleInstance::listen()
{
    const QString name = serverNameOf(m_name);
    if (!m_server.listen(name)) {
        QLocalServer::removeServer(name);  // a socket file left by a copy that crashed
        m_server.listen(name);
    }
}

void SingleInstance::answerLaterCopy()
{
    // Several copies may have connected before this slot runs, so the whole queue is emptied. No
    // data is read from the sockets.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        socket->deleteLater();
        // The QPointer turns null when the window is destroyed; the signal still goes out then.
        if (m_window)
            restoreAndRaise(*m_window);
        emit activationRequested();
    }
}

}  // namespace kv::platform
