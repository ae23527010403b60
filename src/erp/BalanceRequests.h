#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace kv::db {
class Connection;
class ResultSet;
}  // namespace kv::db

namespace kv::erp {

// Closes one open balance request (durum 'K', who closed it and when); a request closed
// meanwhile is left as it is.
void closeBalanceRequest(db::Connection& connection, int incKeyNo, const QString& closingUser);

// The request keys (INC_KEY_NO) of every listed row of the given rows' order lines (FISNO and
// STRA_SIPKONT): a line listed twice through two requests closes both. Rows without a key
// (a list not read through the requests) give none.
std::vector<int> requestKeysOfLines(const db::ResultSet& rows, const std::vector<int>& lineRows);

// The order-database side of dispatch notes the ERP holds for a customer but whose side was
// lost (the program failed or ended after the ERP saved): the awaiting rows of their lines
// are deleted and the shipping requests of lines they delivered in full are closed. Gives the
// dispatch note numbers whose side was finished.
QStringList finishBookedDispatches(db::Connection& orders, const QString& customer, const QString& closingUser);

}  // namespace kv::erp
