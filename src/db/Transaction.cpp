#include "db/Transaction.h"
#include "db/Query.h"

namespace kv::db {

namespace {
void run(Connection& connection, const char* statement)
{
    Query query(connection);
    query.add(QString::fromLatin1(statement));
    query.execute();
}
}  // namespace

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    run(m_connection, "BEGIN TRANSACTION");
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        run(m_connection, "ROLLBACK TRANSACTION");
    } catch (...) {
        // The connection is gone: the server has dropped the transaction with it.
    }
}

void Transaction::commit()
{
    run(m_connection, "COMMIT TRANSACTION");
    m_open = false;
}

}  // namespace kv::db
