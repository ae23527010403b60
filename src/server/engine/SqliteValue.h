#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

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

// Reads the rows of one statement. A text equal to the one above it in the same column shares
// that decoded value instead of allocating its own: sorted lists repeat the texts of their
// customer, order and date line after line. A column whose texts rarely repeat stops comparing.
class RowReader {
public:
    explicit RowReader(const std::vector<bool>& dateTimeColumns);
    std::vector<QVariant> read(sqlite3_stmt* statement);

private:
    struct ColumnState {
        QByteArray lastText;
        QVariant lastValue;
        int reads = 0;
        int repeats = 0;
        bool comparing = true;
    };
    const std::vector<bool>& m_dateTimeColumns;
    std::vector<ColumnState> m_columns;
    QVariant value(sqlite3_stmt* statement, int index);
    QVariant text(sqlite3_value* value, int index);
    QVariant decode(const char* bytes, int size, int index) const;
};

QVariant fromValue(sqlite3_value* value);
void setResult(sqlite3_context* context, const QVariant& value);

}  // namespace kv::server::sqlitevalue
