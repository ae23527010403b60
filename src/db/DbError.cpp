/*
 * Keeps the message twice: as std::string for what(), as QString for message().
 */
#include "db/DbError.h"

namespace kv::db {

DbError::DbError(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
{
}

}  // namespace kv::db
