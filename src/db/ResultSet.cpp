/*
 * Keeps fetched rows with a cursor and reads cells by column name under common conversion rules.
 * Copies share one data block, and a change detaches from it first, so the other copies keep their
 * rows; the cursor belongs to each copy. Reads by name check the column and then the cursor, while
 * access by row and column number has no range check, so callers must stay within the counts.
 */
#include "db/ResultSet.h"
#include <utility>
#include "db/DbError.h"
#include <algorithm>

namespace kv::db {

struct ResultSet::Data {
    QStringList columns;
    std::vector<Row> rows;
    QHash<QString, int> index;  // lower-cased name -> first column with it

    // With columns Id, Name, ID the index holds id at 0 and name at 1; the third column can be
    // reached by number only.
    void buildIndex()
    {
        index.clear();
        for (int i = 0; i < columns.size(); ++i) {
            const QString key = columns[i].toLower();
            if (!index.contains(key))
                index.insert(key, i);
        }
    }
};

// Even an empty result gets a data block, so the accessors can use m_data without a null check.
ResultSet::ResultSet() : m_data(std::make_shared<Data>()) {}

ResultSet::ResultSet(QStringList columns, std::vector<Row> rows) : m_data(std::make_shared<Data>())
{
    m_data->columns = std::move(columns);
    m_data->rows = std::move(rows);
    m_data->buildIndex();
}

const QStringList& ResultSet::columns() const { return m_data->columns; }
int ResultSet::columnCount() const { return int(m_data->columns.size()); }
int ResultSet::rowCount() const { return int(m_data->rows.size()); }

int ResultSet::columnIndex(const QString& name) const
{
    return m_data->index.value(name.toLower(), -1);
}

int ResultSet::requireColumn(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("field %1 not found").arg(name), DbError::Kind::UnknownField);
    return column;
}

void ResultSet::first() { m_position = 0; }
void ResultSet::next()
{
    // Stops one past the last row, which is where eof is true: three rows allow positions 0 to 3.
    if (m_position < rowCount())
        ++m_position;
}
bool ResultSet::eof() const { return m_position >= rowCount(); }
// With three rows, 9 becomes 3, the end, and -2 becomes 0.
void ResultSet::setPosition(int row) { m_position = std::clamp(row, 0, rowCount()); }

QVariant ResultSet::value(const QString& column) const
{
    // Looked up before the end check, so a wrong name throws even when there are no rows.
    const int index = requireColumn(column);
    if (eof())
        return {};
    return m_data->rows[size_t(m_position)][size_t(index)];
}

QString ResultSet::text(const QString& column) const
{
    const QVariant v = value(column);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3, not
    // 0.30000000000000004.
    if (v.userType() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

int ResultSet::toInt(const QString& column) const { return intOf(value(column)); }
double ResultSet::toDouble(const QString& column) const { return doubleOf(value(column)); }
bool ResultSet::toBool(const QString& column) const { return boolOf(value(column)); }

QDateTime ResultSet::toDateTime(const QString& column) const
{
    const QVariant v = value(column);
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // Other values are read as ISO text; NULL or unreadable text gives an invalid date-time.
    return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
}

bool ResultSet::isNull(const QString& column) const { return value(column).isNull(); }

const QVariant& ResultSet::at(int row, int column) const
{
    return m_data->rows[size_t(row)][size_t(column)];
}

const ResultSet::Row& ResultSet::row(int index) const { return m_data->rows[size_t(index)]; }
const std::vector<ResultSet::Row>& ResultSet::rows() const { return m_data->rows; }

void ResultSet::setValue(int row, int column, const QVariant& value)
{
    detach();
    m_data->rows[size_t(row)][size_t(column)] = value;
}

std::vector<ResultSet::Row> ResultSet::takeRows()
{
    // Without this, emptying the rows below would empty them for every copy that shares the block.
    detach();
    m_position = 0;
    return std::exchange(m_data->rows, {});
}

void ResultSet::detach()
{
    // A sole owner changes its block in place; the full copy of columns, rows and index is paid
    // for only when shared.
    if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
}

bool ResultSet::boolOf(const QVariant& value)
{
    if (value.isNull())
        return false;
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        // Text counts as true only for these words: " e " and "TRUE" do, but "2" does not,
        // although the number 2 does.
        const QString s = value.toString().trimmed();
        return s.compare(u"E", Qt::CaseInsensitive) == 0 || s.compare(u"true", Qt::CaseInsensitive) == 0
            || s == u"1" || s == u"-1";
    }
    default:
        return value.toDouble() != 0.0;
    }
}

double ResultSet::doubleOf(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    // A decimal comma is accepted: "12,5" gives 12.5. Text that is no number gives 0.
    if (value.userType() == QMetaType::QString)
        return value.toString().trimmed().replace(u',', u'.').toDouble();
    return value.toDouble();
}

int ResultSet::intOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // The cast cuts toward zero, so 2.9 gives 2, where QVariant's own toInt would round to 3.
    if (value.userType() == QMetaType::Double)
        return int(value.toDouble());
    return value.toInt();
}

}  // namespace kv::db
