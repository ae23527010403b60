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

// A value with ';', a quote or outer blanks is put in double quotes (inner ones doubled), so
// it cannot end its piece and add options of its own.
QString quotedValue(const QString& value);

QString erpDatabase(const QString& userName, const QString& company, const QString& host,
                    const QString& password);

}  // namespace ConnectionTexts
}  // namespace kv::db
