#pragma once
#include "db/DbError.h"

struct sqlite3;

namespace kv::server {

// A failure reported by SQLite, with its result code. Files that cannot be opened, read or
// written count as a lost connection, so the client's reconnection check reacts to them.
class SqliteError : public db::DbError {
public:
    SqliteError(const QString& message, int resultCode);

    int resultCode() const { return m_resultCode; }
    bool isBusy() const;  // another connection holds the write lock or moved the snapshot

    // Throws the error the connection reports for a failed call.
    [[noreturn]] static void raise(sqlite3* handle, int resultCode);

private:
    int m_resultCode;
};

}  // namespace kv::server
