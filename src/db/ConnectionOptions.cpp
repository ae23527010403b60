#include "db/ConnectionOptions.h"
#include <QStringList>

namespace kv::db {

QString ConnectionOptions::host() const
{
    const int comma = dataSource.lastIndexOf(u',');
    return (comma < 0 ? dataSource : dataSource.left(comma)).trimmed();
}

int ConnectionOptions::port() const
{
    const int comma = dataSource.lastIndexOf(u',');
    return comma < 0 ? 0 : dataSource.mid(comma + 1).trimmed().toInt();
}

// Splits "Key=Value;Key=Value" as OLE DB does; values may hold '=' but not ';'.
ConnectionOptions ConnectionOptions::parse(const QString& connectionText)
{
    ConnectionOptions options;
    for (const QString& piece : connectionText.split(u';', Qt::SkipEmptyParts)) {
        const int eq = piece.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = piece.left(eq).trimmed().toLower();
        const QString value = piece.mid(eq + 1);
        if (key == u"provider")
            options.provider = value;
        else if (key == u"user id")
            options.userId = value;
        else if (key == u"password")
            options.password = value;
        else if (key == u"initial catalog")
            options.initialCatalog = value;
        else if (key == u"data source")
            options.dataSource = value;
        else if (key == u"application name")
            options.applicationName = value;
    }
    return options;
}

}  // namespace kv::db
