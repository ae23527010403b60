/*
 * Joins key=value parts with semicolons into ODBC connection text, bracing values that could break
 * the list and writing server and port as the platform's driver expects.
 */
#include "db/OdbcConnectionText.h"
#include <QStringList>

namespace kv::db {

QString OdbcConnectionText::driverName()
{
    // A variable that is set but empty counts as not set.
    const QString configured = qEnvironmentVariable("KAVELTRA_ODBC_DRIVER");
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("ODBC Driver 17 for SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

QString OdbcConnectionText::quoteValue(const QString& value)
{
    // Spaces at either end also call for braces, as they could otherwise be dropped from the
    // value.
    const bool needsBraces = value.contains(u';') || value.contains(u'{') || value.contains(u'}')
        || value.contains(u'=') || value != value.trimmed();
    if (!needsBraces)
        return value;
    QString escaped = value;
    // Inside braces a closing one is doubled so it does not end the value: a;b}c becomes {a;b}}c}.
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

QString OdbcConnectionText::build(const ConnectionOptions& options, const QString& driver)
{
    QStringList parts;
    parts << QStringLiteral("DRIVER={") + driver + u'}';
#ifdef Q_OS_WIN
    parts << QStringLiteral("SERVER=") + quoteValue(options.dataSource);
#else
    // FreeTDS takes the port separately; a named instance stays in the server name.
    parts << QStringLiteral("SERVER=") + quoteValue(options.host());
    if (options.port() > 0)
        parts << QStringLiteral("PORT=") + QString::number(options.port());
    parts << QStringLiteral("ClientCharset=UTF-8") << QStringLiteral("TDS_Version=7.4");
#endif
    // Without a catalog the key is left out, and the server picks the login's default database.
    if (!options.initialCatalog.isEmpty())
        parts << QStringLiteral("DATABASE=") + quoteValue(options.initialCatalog);
    parts << QStringLiteral("UID=") + quoteValue(options.userId) << QStringLiteral("PWD=") + quoteValue(options.password);
    if (!options.applicationName.isEmpty())
        parts << QStringLiteral("APP=") + quoteValue(options.applicationName);
    return parts.join(u';');
}

}  // namespace kv::db
