#pragma once
#include <QString>

namespace kv::db {

// The OLE DB connection texts of the two databases, built piece by piece as the
// distributor's servers expect them.
namespace ConnectionTexts {

// USERCODE.tTERMINAL.vVERSION: sent as the application name and to the presence service.
QString sessionIdentity(const QString& userCode, int terminalNo, const QString& programVersion);

QString orderDatabase(const QString& userName, const QString& database, const QString& host, int port,
                      const QString& password, const QString& sessionIdentity);

QString erpDatabase(const QString& userName, const QString& company, const QString& host,
                    const QString& password);

}  // namespace ConnectionTexts
}  // namespace kv::db
