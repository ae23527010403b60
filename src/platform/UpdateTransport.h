#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <functional>

class QFile;
class QNetworkReply;

namespace kv::platform {

// Fetches the update server's files: HTTPS with the system's certificate checks (plus the
// authorities given here), plain HTTP only to the loopback address. Each call blocks the
// caller, running a local event loop, and throws UpdateError when it does not succeed.
class UpdateTransport : public QObject {
    Q_OBJECT
public:
    static constexpr auto AgentName = "TWebUpdate";
    static constexpr int StalledTransferMs = 30000;

    explicit UpdateTransport(QObject* parent = nullptr);

    // Authorities trusted besides the system's (a test server's own certificate).
    void setExtraAuthorities(const QList<QSslCertificate>& authorities) { m_authorities = authorities; }
    static bool isAllowedAddress(const QUrl& url);

    // The whole answer, given up after timeoutMs; at most maxBytes are accepted.
    QByteArray get(const QUrl& url, int timeoutMs, qint64 maxBytes);
    // Writes the answer into the open file; an answer longer than expectedSize is refused.
    // progress gets the bytes received so far.
    void download(const QUrl& url, QFile& target, qint64 expectedSize, const std::function<void(qint64)>& progress);
    // Stops the transfer running now; it ends with UpdateError (Cancelled).
    void cancel();

private:
    QNetworkReply* start(const QUrl& url, int timeoutMs);
    void finish(QNetworkReply* reply, int timeoutMs, const bool& stoppedByReader);

    QNetworkAccessManager m_network;
    QList<QSslCertificate> m_authorities;
    QPointer<QNetworkReply> m_running;
    bool m_cancelled = false;
};

}  // namespace kv::platform
