#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace kv::server::sqlitevalue {

// Date-times are stored as text "YYYY-MM-DD HH:MM:SS", with ".zzz" when there are milliseconds.
QString dateTimeText(const QDateTime& value);
// The date-time a stored text names; the text itself when it names none.
QVariant parseDateTime(const QString& text);
// True for the declared column types read back as date-times.
bool isDateTimeType(const char* declaredType);

int bind(sqlite3_stmt* statement, int index, const QVariant& value);  // SQLite result code
QVariant column(sqlite3_stmt* statement, int index, bool asDateTime);

QVariant fromValue(sqlite3_value* value);
void setResult(sqlite3_context* context, const QVariant& value);

}  // namespace kv::server::sqlitevalue
