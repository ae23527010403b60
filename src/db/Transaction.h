#pragma once

namespace kv::db {

class Connection;

// Several statements written together or not at all: begins a transaction on the connection
// unless one is open, commits on commit(), rolls back when left without commit (an error on
// the way). The order-database writes of an ERP booking are committed only after the ERP saved
// its document.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Connection& m_connection;
};

}  // namespace kv::db
