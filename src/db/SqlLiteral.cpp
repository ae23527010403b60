/*
 * Doubles inner quotes and adds outer ones: O'Neil becomes 'O''Neil'.
 */
#include "db/SqlLiteral.h"

namespace kv::db {

QString quotedLiteral(const QString& value)
{
    QString escaped = value;
    escaped.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

}  // namespace kv::db
