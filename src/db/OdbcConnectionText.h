#pragma once
#include "db/ConnectionOptions.h"
#include <QString>

namespace kv::db {

// Turns the OLE DB connection options into the ODBC driver's connection text.
// The driver is FreeTDS on Linux and Microsoft's driver on Windows unless the
// environment variable KAVELTRA_ODBC_DRIVER names another one.
class OdbcConnectionText {
public:
    static QString driverName();
    static QString build(const ConnectionOptions& options, const QString& driver = driverName());
    // Wraps a value in braces when it holds characters that would end or split it.
    static QString quoteValue(const QString& value);
};

}  // namespace kv::db
