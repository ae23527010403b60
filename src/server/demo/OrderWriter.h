#pragma once
#include "server/demo/DemoModel.h"
#include <QDate>
#include <string>
#include <vector>

struct sqlite3;

namespace kv::server::demo {

class DemoRandom;

// Writes the customers' sent orders the office works on: waiting orders of several customers
// (one locked with a reason, one whose ERP transfer failed with its error text, some with the
// accounting approval still missing, one with an extra line discount), transferred orders and
// a deleted one, so every order list, icon and hint has rows on a fresh demo.
class OrderWriter {
public:
    OrderWriter(sqlite3* handle, DemoRandom& random, const QDate& today, std::string lockDigest);

    void write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);

private:
    struct Order;
    void writeOrder(const Order& order, const DemoCustomer& customer, const std::vector<DemoProduct>& products);

    sqlite3* m_handle;
    DemoRandom& m_random;
    QDate m_today;
    std::string m_lockDigest;
    qint64 m_nextNumber = 1001;
};

}  // namespace kv::server::demo
