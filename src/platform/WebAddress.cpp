/*
 * Assembles addresses from a base, a path and query pairs, and tells web addresses from others.
 */
#include "platform/WebAddress.h"
#include <QStringList>

namespace kv::platform {

QUrl WebAddress::build(const QString& base, const QString& path, const QueryItems& query)
{
    QStringList pairs;
    // Keys are encoded as well; a value a&b=c becomes a%26b%3Dc and stays one value.
    for (const auto& [key, value] : query)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    // Strict mode makes a malformed address invalid instead of repairing it.
    QUrl address(base.trimmed() + path, QUrl::StrictMode);
    if (!pairs.isEmpty())
        address.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    return address;
}

bool WebAddress::isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

}  // namespace kv::platform
