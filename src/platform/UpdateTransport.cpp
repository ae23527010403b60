/*
 * Turns Qt's asynchronous network replies into blocking calls that return or throw UpdateError.
 * get and download both begin with start, which checks the address and sends the request, collect
 * the data in a take lambda while finish runs an event loop, and call take once more for the
 * remaining bytes. A transfer can be aborted by cancel, by a deadline or by the reader itself, and
 * flags tell finish which it was. m_running and m_cancelled describe a single transfer, the latest
 * one started.
 */
#include "platform/UpdateTransport.h"
#include "platform/UpdateControlFile.h"
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

namespace kv::platform {

UpdateTransport::UpdateTransport(QObject* parent) : QObject(parent) {}

bool UpdateTransport::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    return scheme == QStringLiteral("http") && QHostAddress(url.host()).isLoopback();
}

QNetworkReply* UpdateTransport::start(const QUrl& url, int timeoutMs)
{
    if (!isAllowedAddress(url))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("izin verilmeyen adres: %1").arg(url.toString()));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(AgentName));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect is followed only to the same scheme, host and port, so it cannot lead away from
    // an address that passed the check above.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_authorities.isEmpty())
        tls.addCaCertificates(m_authorities);
    request.setSslConfiguration(tls);
    // Reset for each transfer, so that cancelling an earlier one does not end this one.
    m_cancelled = false;
    m_running = m_network.get(request);
    return m_running;
}

// Waits for the reply and turns its outcome into an error where it failed; a reply the
// reader stopped itself is left to the reader to report.
void UpdateTransport::finish(QNetworkReply* reply, int timeoutMs, const bool& stoppedByReader)
{
    bool timedOut = false;
    // A reply that has already finished emits no further signal, and the loop would never quit.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, reply, [&] {
            timedOut = true;
            reply->abort();
        });
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Zero means no overall deadline; download relies on this and is limited by the stall
        // timeout of the request alone.
        if (timeoutMs > 0)
            deadline.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QString address = reply->url().toString();
    // The order counts: every abort also leaves a network error in the reply, so the flags are
    // tested before the error, and a cancel wins over the other causes. stoppedByReader is a
    // reference because it changes while the loop runs.
    if (m_cancelled)
        throw UpdateError(UpdateError::Kind::Cancelled, QStringLiteral("vazgeçildi: %1").arg(address));
    if (stoppedByReader)
        return;
    if (timedOut)
        throw UpdateError(UpdateError::Kind::Unreachable, QStringLiteral("zaman aşımı: %1").arg(address));
    // Without an HTTP answer the status is 0, so a failed connection ends as Unreachable below, as
    // does any status other than 200, 404 and 410.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 404 || status == 410)
        throw UpdateError(UpdateError::Kind::NotFound, QStringLiteral("bulunamadı: %1").arg(address));
    if (reply->error() != QNetworkReply::NoError || status != 200)
        throw UpdateError(UpdateError::Kind::Unreachable,
                          QStringLiteral("%1: %2 (HTTP %3)").arg(address, reply->errorString()).arg(status));
}

QByteArray UpdateTransport::get(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    const QDeadlineTimer deadline(timeoutMs);  // also covers the setting up of the connection
    QNetworkReply* reply = start(url, timeoutMs);
    // The reply is freed through the event loop rather than at once; m_running, a QPointer, then
    // becomes null by itself.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
    QByteArray data;
    bool tooLong = false;
    auto take = [&] {
        data += reply->readAll();
        if (data.size() > maxBytes && !tooLong) {
            tooLong = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, reply, take);
    // At least 1 ms is passed even when the time is used up, because 0 would switch the deadline
    // off in finish.
    finish(reply, std::max<int>(1, int(deadline.remainingTime())), tooLong);
    if (!tooLong)
        take();
    if (tooLong)
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("beklenenden uzun: %1").arg(url.toString()));
    return data;
}

void UpdateTransport::download(const QUrl& url, QFile& target, qint64 expectedSize,
                               const std::function<void(qint64)>& progress)
{
    QNetworkReply* reply = start(url, StalledTransferMs);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
    qint64 received = 0;
    bool tooLong = false;
    bool writeFailed = false;
    bool stopped = false;
    auto take = [&] {
        if (stopped)
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // Tested before writing, so the target never gets more than expectedSize bytes: with 100
        // expected, chunks of 60 and 50 bytes are refused at 110 and the second is not written. A
        // short answer is not an error here.
        tooLong = received > expectedSize;
        writeFailed = !tooLong && target.write(chunk) != chunk.size();
        stopped = tooLong || writeFailed;
        if (stopped)
            reply->abort();
        else if (progress)
            progress(received);
    };
    connect(reply, &QNetworkReply::readyRead, reply, take);
    finish(reply, 0, stopped);
    take();
    if (writeFailed)
        throw UpdateError(UpdateError::Kind::Install,
                          QStringLiteral("%1 yazılamadı: %2").arg(target.fileName(), target.errorString()));
    if (tooLong)
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("beklenenden uzun: %1").arg(url.toString()));
}

// Only marks and aborts the transfer; the error is thrown from the get or download call that is
// waiting in finish.
void UpdateTransport::cancel()
{
    m_cancelled = true;
    if (m_running)
        m_running->abort();
}

}  // namespace kv::platform
