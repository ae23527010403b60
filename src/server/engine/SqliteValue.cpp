#include "server/engine/SqliteValue.h"
#include <QByteArray>
#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <sqlite3.h>

namespace kv::server::sqlitevalue {
namespace {

constexpr auto kSeconds = "yyyy-MM-dd HH:mm:ss";
constexpr auto kMilliseconds = "yyyy-MM-dd HH:mm:ss.zzz";

QString textOf(const unsigned char* text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

// How a value is stored: booleans as 0/1, date-times as text.
enum class Storage { Null, Integer, Real, Text, Blob };

Storage storageOf(const QVariant& value)
{
    // Must come before the type switch: a null variant that still has an integer type would
    // otherwise be stored as 0.
    if (value.isNull())
        return Storage::Null;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Storage::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Storage::Real;
    case QMetaType::QByteArray:
        return Storage::Blob;
    default:
        return Storage::Text;
    }
}

QByteArray textBytes(const QVariant& value)
{
    if (value.userType() == QMetaType::QDateTime)
        return dateTimeText(value.toDateTime()).toUtf8();
    // A date is written with the time its day starts, so 2024-03-05 normally becomes 2024-03-05
    // 00:00:00 and has the same layout as a full date-time.
    if (value.userType() == QMetaType::QDate)
        return dateTimeText(value.toDate().startOfDay()).toUtf8();
    return value.toString().toUtf8();
}

// The number written by `count` digits at `at`, or -1.
int digitsAt(std::string_view text, size_t at, int count)
{
    if (at + size_t(count) > text.size())
        return -1;
    int value = 0;
    for (size_t i = at; i < at + size_t(count); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Date-times read back are in the system's time zone. Qt's zone data answers without asking
// the C library, which reads /etc/localtime again for every local time it converts.
const QTimeZone& localZone()
{
    // Looked up on first use and kept until the process ends.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

// The system zone's offset from UTC at a local date and time. Asked of the zone once per local
// hour and thread: each of its answers allocates, and a list reads thousands of date-times.
// An hour in which the offset changes is asked for each value.
int localOffset(QDate date, QTime time)
{
    constexpr qsizetype kMaxHours = 4096;
    thread_local QHash<qint64, int> hours;
    const qint64 hour = date.toJulianDay() * 24 + time.hour();
    if (const auto found = hours.constFind(hour); found != hours.cend())
        return *found;
    const int start = QDateTime(date, QTime(time.hour(), 0), localZone()).offsetFromUtc();
    const int end = QDateTime(date, QTime(time.hour(), 59, 59, 999), localZone()).offsetFromUtc();
    if (start != end)
        return QDateTime(date, time, localZone()).offsetFromUtc();
    if (hours.size() >= kMaxHours)
        hours.clear();
    hours.insert(hour, start);
    return start;
}

// A local date-time with the zone's offset at that moment: built without allocating when the
// offset is 0 (Qt keeps UTC date-times in place), with one allocation otherwise.
QDateTime localDateTime(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::OffsetFromUTC, localOffset(date, time));
}

// Milliseconds of the digits after a decimal point ("5" is 500), or -1.
int fractionMilliseconds(std::string_view digits)
{
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int msec = 0;
    for (size_t i = 0; i < 3; ++i)
        msec = msec * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    return msec;
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" and ".z" to ".zzz" fractions, with
// 'T' or a blank between date and time, read from the stored UTF-8 bytes: this runs for every
// date-time value read.
std::optional<QDateTime> storedDateTime(std::string_view text)
{
    text = trimmed(text);
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return localDateTime(date, QTime(0, 0));
    const bool separated = text.size() >= 16 && (text[10] == ' ' || text[10] == 'T') && text[13] == ':';
    const int hour = separated ? digitsAt(text, 11, 2) : -1, minute = separated ? digitsAt(text, 14, 2) : -1;
    int second = 0, msec = 0;
    size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        second = digitsAt(text, at + 1, 2);
        at += 3;
    }
    if (second >= 0 && at < text.size() && text[at] == '.') {
        msec = fractionMilliseconds(text.substr(at + 1));
        at = text.size();
    }
    if (hour < 0 || minute < 0 || second < 0 || msec < 0 || at != text.size())
        return std::nullopt;
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    return localDateTime(date, time);
}

}  // namespace

QString dateTimeText(const QDateTime& value)
{
    // Neither zone nor offset is written, and storedDateTime reads the text as local time, so
    // values are expected in local time. Milliseconds appear only when they are not zero.
    return value.toString(value.time().msec() == 0 ? kSeconds : kMilliseconds);
}

QVariant parseDateTime(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::optional<QDateTime> parsed = storedDateTime(std::string_view(utf8.constData(), size_t(utf8.size())));
    return parsed ? QVariant(*parsed) : QVariant(text);
}

bool isDateTimeType(const char* declaredType)
{
    // SQLite reports no declared type for a result column that is an expression.
    if (!declaredType)
        return false;
    const QByteArray type = QByteArray(declaredType).trimmed().toUpper();
    return type == "DATETIME" || type == "DATE" || type == "SMALLDATETIME" || type == "DATETIME2"
        || type == "TIMESTAMP";
}

// Returns SQLite's result code without raising, so the caller has to check it. Indexes start at 1,
// as SQLite counts parameters.
int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (storageOf(value)) {
    case Storage::Null:
        return sqlite3_bind_null(statement, index);
    case Storage::Integer:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case Storage::Real:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case Storage::Blob: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is gone
        // before the statement runs.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case Storage::Text:
        break;
    }
    const QByteArray utf8 = textBytes(value);
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// One state is made for each flag, so the number of flags also sets how many columns read takes
// from a row.
RowReader::RowReader(const std::vector<bool>& dateTimeColumns)
    : m_dateTimeColumns(dateTimeColumns), m_columns(dateTimeColumns.size())
{
}

std::vector<QVariant> RowReader::read(sqlite3_stmt* statement)
{
    std::vector<QVariant> row;
    row.reserve(m_columns.size());
    for (int i = 0; i < int(m_columns.size()); ++i)
        row.push_back(value(statement, i));
    return row;
}

QVariant RowReader::value(sqlite3_stmt* statement, int index)
{
    // The column's value read directly: each connection is used by one thread at a time.
    sqlite3_value* value = sqlite3_column_value(statement, index);
    // The type belongs to the value, not the column: a number stored in a date-time column comes
    // back as a number and is never parsed.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return text(value, index);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        // QByteArray copies the data here, which is needed because SQLite's buffer lasts only
        // until the statement moves on.
        return QVariant(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default:
        return {};
    }
}

QVariant RowReader::text(sqlite3_value* value, int index)
{
    // The text is asked for before its size, since this call may convert the value to UTF-8 and
    // the size must be that of the converted form.
    const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    ColumnState& state = m_columns[size_t(index)];
    if (!state.comparing)
        return decode(bytes, size, index);
    ++state.reads;
    // The isValid test covers the first read, when an empty text would otherwise equal the still
    // empty lastText and return a value never decoded.
    if (state.lastValue.isValid() && state.lastText.size() == size
        && std::memcmp(state.lastText.constData(), bytes, size_t(size)) == 0) {
        ++state.repeats;
        return state.lastValue;
    }
    // A column where fewer than one text in four repeats the one above stops comparing.
    constexpr int kTrialReads = 256;
    // At read 256, 63 repeats make 252 and comparing stops; 64 make 256 and it goes on. The test
    // runs again at each later text that differs from the one before.
    if (state.reads >= kTrialReads && state.repeats * 4 < state.reads) {
        // Also drops the remembered text and value. Nothing here turns comparing on again, so the
        // column is decoded directly from then on.
        state = ColumnState{{}, {}, 0, 0, false};
        return decode(bytes, size, index);
    }
    // Copied, because the bytes belong to SQLite and do not outlast the row.
    state.lastText.resize(size);
    std::memcpy(state.lastText.data(), bytes, size_t(size));
    state.lastValue = decode(bytes, size, index);
    return state.lastValue;
}

QVariant RowReader::decode(const char* bytes, int size, int index) const
{
    if (m_dateTimeColumns[size_t(index)]) {
        if (const std::optional<QDateTime> parsed = storedDateTime(std::string_view(bytes, size_t(size))))
            return QVariant(*parsed);
    }
    return QVariant(QString::fromUtf8(bytes, size));
}

// Has no column flags to go by, so a date-time arrives as plain text; a caller that needs one can
// pass it to parseDateTime.
QVariant fromValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(textOf(sqlite3_value_text(value), sqlite3_value_bytes(value)));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default:
        return {};
    }
}

// Chooses the storage as bind does, so a date-time returned by a function has the same text form
// as a bound one and the two compare equal in SQL.
void setResult(sqlite3_context* context, const QVariant& value)
{
    switch (storageOf(value)) {
    case Storage::Null:
        sqlite3_result_null(context);
        return;
    case Storage::Integer:
        sqlite3_result_int64(context, value.toLongLong());
        return;
    case Storage::Real:
        sqlite3_result_double(context, value.toDouble());
        return;
    case Storage::Blob: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case Storage::Text:
        break;
    }
    const QByteArray utf8 = textBytes(value);
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace kv::server::sqlitevalue
