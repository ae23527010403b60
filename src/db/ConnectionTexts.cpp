/*
 * Builds the "Key=Value" texts that ConnectionOptions::parse takes apart; erpDatabase passes its
 * values through quotedValue first.
 */
#include "db/ConnectionTexts.h"

namespace kv::db::ConnectionTexts {

namespace {
// Ends at "User ID=", so the user name must follow directly.
const QString providerPrefix =
    QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=");
}

QString sessionIdentity(const QString& userCode, int terminalNo, const QString& programVersion)
{
    // User K01, terminal 3 and version 2.1 give K01.t3.v2.1.
    return userCode + QStringLiteral(".t") + QString::number(terminalNo) + QStringLiteral(".v") + programVersion;
}

QString orderDatabase(const QString& userName, const QString& database, const QString& host, int port,
                      const QString& password, const QString& sessionIdentity)
{
    // The port follows the host after a comma, where ConnectionOptions::port() looks for it.
    return providerPrefix + userName + QStringLiteral(";Initial Catalog=") + database + QStringLiteral(";Data Source=") + host + QStringLiteral(",")
        + QString::number(port) + QStringLiteral(";Password=") + password + QStringLiteral(";Application Name=") + sessionIdentity;
}

QString quotedValue(const QString& value)
{
    // An empty value counts as plain and stays unquoted.
    const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
        && value.trimmed() == value;
    if (plain)
        return value;
    // a"b;c becomes "a""b;c", which parse() reads back as a"b;c. Single quotes need no doubling
    // inside double ones.
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString erpDatabase(const QString& userName, const QString& company, const QString& host,
                    const QString& password)
{
    return providerPrefix + quotedValue(userName) + QStringLiteral(";Initial Catalog=") + quotedValue(company)
        + QStringLiteral(";Data Source=") + quotedValue(host) + QStringLiteral(";Password=") + quotedValue(password)
        + QStringLiteral(";Application Name=B2B");
}

}  // namespace kv::db::ConnectionTexts
