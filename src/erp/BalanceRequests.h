#pragma once
#include <QString>

namespace kv::db { class Connection; }

namespace kv::erp {

// Closes one balance request (durum 'K', who closed it and when).
void closeBalanceRequest(db::Connection& connection, int incKeyNo, const QString& closingUser);

}  // namespace kv::erp
