#pragma once
#include <QDate>

namespace kv::server {
class Database;
}

namespace kv::server::demo {

// Writes the demo's order balances: ERP customer orders of the demo customer and of a few
// others (numbers "B..."), partly delivered, over this and the previous year; open balance
// requests waiting for the office; and watched products, one of them back in stock.
void writeBalances(Database& db, const QDate& today);

}  // namespace kv::server::demo
