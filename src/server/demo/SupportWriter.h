#pragma once
#include <QDate>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// Writes the distributor's catalogue links and the local OEM price list (taken from the
// products' OEM numbers, so it must run after the catalogue).
class SupportWriter {
public:
    SupportWriter(Database& db, const QDate& today) : m_db(db), m_today(today) {}
    void write();

private:
    Database& m_db;
    QDate m_today;
};

}  // namespace kv::server::demo
