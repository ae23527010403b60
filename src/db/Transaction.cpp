#include "db/Transaction.h"
#include "db/Connection.h"

namespace kv::db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    try {
        m_connection.rollback();
    } catch (...) {
        // The connection is gone: the server has dropped the transaction with it.
    }
}

void Transaction::commit() { m_connection.commit(); }

void Transaction::rollback() { m_connection.rollback(); }

}  // namespace kv::db
