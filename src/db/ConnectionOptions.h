#pragma once
#include <QString>

namespace kv::db {

// The pieces of an OLE DB connection text ("Provider=SQLOLEDB.1;...;Data Source=host,port;...").
struct ConnectionOptions {
    QString provider;
    QString userId;
    QString password;
    QString initialCatalog;
    QString dataSource;  // host as written, with any ",port" and "\instance"
    QString applicationName;
    int connectTimeoutSeconds = 5;
    int commandTimeoutSeconds = 5;

    QString host() const;  // data source without ",port"
    int port() const;      // port after the comma, 0 when none

    static ConnectionOptions parse(const QString& connectionText);
};

}  // namespace kv::db
