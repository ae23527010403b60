/*
 * Builds the exception for a failed SQLite call and sorts it into a connection or a statement
 * failure.
 */
#include "server/engine/SqliteError.h"
#include <sqlite3.h>

namespace kv::server {
namespace {

db::DbError::Kind kindOf(int resultCode)
{
    // The low byte is the primary code; extended codes add detail above it and would match no case
    // unmasked.
    switch (resultCode & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FULL:
        return db::DbError::Kind::Connection;
    default:
        return db::DbError::Kind::Statement;
    }
}

}  // namespace

SqliteError::SqliteError(const QString& message, int resultCode)
    : db::DbError(message, kindOf(resultCode)), m_resultCode(resultCode)
{
}

bool SqliteError::isBusy() const
{
    return (m_resultCode & 0xff) == SQLITE_BUSY;
}

void SqliteError::raise(sqlite3* handle, int resultCode)
{
    // The connection's extended code is kept only if its primary part agrees with the code passed
    // in.
    const int extended = handle ? sqlite3_extended_errcode(handle) : resultCode;
    const char* message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(resultCode);
    throw SqliteError(QString::fromUtf8(message), (extended & 0xff) == (resultCode & 0xff) ? extended : resultCode);
}

}  // namespace kv::server
