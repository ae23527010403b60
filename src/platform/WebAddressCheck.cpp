/*
 * Sends one GET and waits for it in a local event loop that ends with the reply or the deadline,
 * whichever comes first. reachable completes the address with withScheme, builds the request with
 * freshRequest and judges the status code alone; the body is not read.
 */
#include "platform/WebAddressCheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace kv::platform {

namespace {

class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

QNetworkRequest freshRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(WebAddressCheck::AgentName));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // With redirects left alone, a 302 shows up as the status itself, which reachable accepts; a
    // 301 is not accepted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

}  // namespace

QString WebAddressCheck::withScheme(const QString& address)
{
    const QString lower = address.toLower();
    if (lower.startsWith(u"https://") || lower.startsWith(u"http://"))
        return address;
    return QStringLiteral("http://") + address;
}

bool WebAddressCheck::reachable(const QString& address) const
{
    const QUrl url(withScheme(address));
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QNetworkAccessManager manager;
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new SystemProxies);
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(freshRequest(url)));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still unfinished here means that the deadline ended the loop.
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    // A reply without an HTTP status, as after a failed connection, gives an empty text and counts
    // as unreachable.
    const QString status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString().left(10);
    return status == u"200" || status == u"302";
}

}  // namespace kv::platform
