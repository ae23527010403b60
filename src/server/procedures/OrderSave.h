#pragma once
#include "server/procedures/BasketScope.h"
#include <QtGlobal>

namespace kv::server {

class Database;
class ProcContext;

// ap_SiparisKaydetDepo: the marked basket lines of the scope become one order (header in
// tb_siparis, lines in tb_siparisdetay, priced as the basket prices them) and leave the
// basket. It runs inside the procedure's transaction, so an error leaves no order and the
// basket as it was.
class OrderSave {
public:
    explicit OrderSave(ProcContext& context);

    qint64 run();  // the new order's number; throws when no line is marked

private:
    qint64 insertHeader();
    int insertLines(qint64 orderNumber);
    void setTotals(qint64 orderNumber);
    void removeSentLines(qint64 orderNumber);

    ProcContext& m_context;
    Database& m_db;
    BasketScope m_scope;
};

}  // namespace kv::server
