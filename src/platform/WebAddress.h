#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kv::platform {

// Addresses opened by the program: a base taken from a setting, a path and query values.
// Each value is percent-encoded on its own, so a value can never add a key or end the query.
class WebAddress {
public:
    using QueryItems = QList<QPair<QString, QString>>;

    // base + path + "?" + key=value pairs joined by "&".
    static QUrl build(const QString& base, const QString& path, const QueryItems& query);
    // Only http and https addresses with a host are ever opened.
    static bool isWebAddress(const QUrl& address);
};

}  // namespace kv::platform
