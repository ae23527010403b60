#pragma once
#include <QDate>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// Writes the distributor's settings: the tb_ayarlar row (required version = this build),
// exchange rates, branches and warehouses, the yearly movement tables and the ERP's
// invoice parameters.
class SettingsWriter {
public:
    SettingsWriter(Database& db, const QDate& today);

    void write();

private:
    void writeServerSettings();
    void writeRates();
    void writeBranches();
    void writeShipmentTypes();

    Database& m_db;
    QDate m_today;
};

}  // namespace kv::server::demo
