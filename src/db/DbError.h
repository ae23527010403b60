#pragma once
#include <QString>
#include <stdexcept>

namespace kv::db {

// An error of the data layer or of a back end. The message is the driver's own text,
// so the error handler can recognise the signs of a lost connection in it.
class DbError : public std::runtime_error {
public:
    enum class Kind { Statement, Connection, UnknownField };

    explicit DbError(const QString& message, Kind kind = Kind::Statement);

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool isConnectionLost() const { return m_kind == Kind::Connection; }
    // A unique index or primary key refused the row (SQL Server's 2601 / 2627, SQLite's
    // "UNIQUE constraint failed"): another terminal wrote the same key first.
    bool isDuplicateKey() const;

private:
    QString m_message;
    Kind m_kind;
};

}  // namespace kv::db
