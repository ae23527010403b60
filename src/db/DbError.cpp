/*
 * Carries a driver's message and its kind as an exception, and tells a refused duplicate key by
 * searching that message for known phrases.
 */
#include "db/DbError.h"

namespace kv::db {

DbError::DbError(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
{
}

bool DbError::isDuplicateKey() const
{
    static const char* const signs[] = {"UNIQUE constraint failed", "Violation of PRIMARY KEY constraint",
                                        "Violation of UNIQUE KEY constraint", "Cannot insert duplicate key"};
    // The phrase may stand anywhere, whatever the driver puts around it.
    for (const char* sign : signs)
        if (m_message.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace kv::db
