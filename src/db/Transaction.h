#pragma once

namespace kv::db {

class Connection;

// Several statements written together or not at all: BEGIN TRANSACTION at construction,
// COMMIT on commit(), ROLLBACK when left without commit (an error on the way).
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

}  // namespace kv::db
