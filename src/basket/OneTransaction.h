#pragma once
#include "db/Query.h"

namespace kv::basket {

// Writes that belong together: opened with BEGIN TRAN, rolled back unless commit() is reached,
// so a failure half way leaves none of them behind.
class OneTransaction {
public:
    explicit OneTransaction(db::Connection& connection) : m_connection(connection) { run("BEGIN TRAN"); }
    ~OneTransaction()
    {
        if (m_finished)
            return;
        try {
            run("ROLLBACK TRAN");
        } catch (...) {
            // A lost connection has rolled the transaction back already.
        }
    }
    OneTransaction(const OneTransaction&) = delete;
    OneTransaction& operator=(const OneTransaction&) = delete;

    void commit()
    {
        run("COMMIT TRAN");
        m_finished = true;
    }

private:
    void run(const char* statement)
    {
        db::Query query(m_connection);
        query.add(QString::fromLatin1(statement));
        query.execute();
    }

    db::Connection& m_connection;
    bool m_finished = false;
};

}  // namespace kv::basket
