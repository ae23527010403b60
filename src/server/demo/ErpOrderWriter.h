#pragma once
#include <QDate>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// Customer orders booked in the ERP for the first customers, some lines partly delivered,
// and a shipping and a cancelling balance request, so the dispatch and closing windows have
// open order lines on a fresh demo.
void writeErpOrders(Database& db, const QDate& today);

}  // namespace kv::server::demo
