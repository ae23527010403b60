#pragma once
#include "server/demo/DemoModel.h"
#include <QDate>
#include <vector>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// What the analysis pages read besides the ERP's year of invoices: the customers' regions,
// purchase receipts of the last days, returns, collections by note and by transfer, open ERP
// customer orders, dispatch notes waiting for their invoice, the customers' searches and
// transferred orders across the year. Stock that arrives or leaves is taken from or given
// back to the opening movements, so the ERP's balances still equal the catalogue's.
class AnalysisWriter {
public:
    AnalysisWriter(Database& db, const QDate& today);

    void write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);

private:
    void writeRegions();
    void writePurchaseReceipts();
    void writeReturns();
    void writeCollectionKinds();
    void writeCustomerOrders(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);
    void writeDispatchNotes(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);
    void writeSearches(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);
    void writeYearOrders(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);
    // Moves quantity between a product's opening movement in the warehouse and its later ones.
    void adjustOpening(const DemoProduct& product, int warehouse, double quantity);

    Database& m_db;
    QDate m_today;
};

}  // namespace kv::server::demo
