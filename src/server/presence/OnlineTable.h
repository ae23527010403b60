#pragma once
#include "server/presence/SessionIdentity.h"

namespace kv::server {

class Database;

// TB_ONLINE of the order database: one row per connected terminal.
class OnlineTable {
public:
    explicit OnlineTable(Database& db);

    void clear();
    qint64 add(const SessionIdentity& identity, const QString& address);  // the row's ID
    void touch(qint64 id);  // a keep-alive arrived
    void remove(qint64 id);

private:
    Database& m_db;
};

}  // namespace kv::server
