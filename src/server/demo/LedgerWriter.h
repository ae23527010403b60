#pragma once
#include "server/demo/DemoModel.h"
#include "server/demo/InsertStatement.h"
#include <QDate>
#include <string>
#include <vector>

struct sqlite3;

namespace kv::server::demo {

class DemoRandom;

// Writes the ERP's books for the demo calendar's history (twelve to thirteen months): customer and supplier cards, sales
// invoices with their lines, collections, the open supplier orders behind the "in supply"
// stock, and the opening stock movements that make the ERP's balances equal the catalogue's.
class LedgerWriter {
public:
    LedgerWriter(sqlite3* handle, DemoRandom& random, const QDate& today);

    void write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);

private:
    void writeAccounts(const std::vector<DemoCustomer>& customers);
    void writeCustomerYear(const DemoCustomer& customer, const std::vector<DemoProduct>& products);
    double writeInvoice(const DemoCustomer& customer, const QDate& date, const std::vector<DemoProduct>& products);
    void writeCollection(const DemoCustomer& customer, const QDate& date, double amount);
    std::vector<QDate> invoiceDays(const DemoCustomer& customer);
    void writeSupplierOrders(const std::vector<DemoProduct>& products);
    void writeOpeningStock(const std::vector<DemoProduct>& products);
    std::string nextNumber(const char* series, int& counter);

    DemoRandom& m_random;
    QDate m_today;
    DemoCalendar m_calendar;
    QDate m_yearStart;  // the history's first day: opening balances and stock
    InsertStatement m_account;
    InsertStatement m_movement;
    InsertStatement m_invoice;
    InsertStatement m_invoiceExtra;
    InsertStatement m_stockMovement;
    InsertStatement m_order;
    InsertStatement m_orderLine;
    std::vector<std::array<double, kStockLocations>> m_sold;  // per product, by stock location
    int m_invoiceCounter = 0;
    int m_collectionCounter = 0;
    int m_orderCounter = 0;
};

}  // namespace kv::server::demo
