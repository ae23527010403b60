#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kv::db {

// A fully fetched result: column names and rows of values, with a cursor.
// Columns are found by name ignoring letter case; a missing column throws DbError
// (UnknownField) with the text "field NAME not found".
class ResultSet {
public:
    using Row = std::vector<QVariant>;

    ResultSet();
    ResultSet(QStringList columns, std::vector<Row> rows);

    const QStringList& columns() const;
    int columnCount() const;
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }

    int columnIndex(const QString& name) const;  // -1 when missing
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    int requireColumn(const QString& name) const;  // throws when missing

    // Cursor over the rows; a fresh result stands on its first row.
    void first();
    void next();
    bool eof() const;
    int position() const { return m_position; }
    void setPosition(int row);

    // Values of the current row.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    int toInt(const QString& column) const;
    double toDouble(const QString& column) const;
    bool toBool(const QString& column) const;  // "E", non-zero, true; NULL is false
    QDateTime toDateTime(const QString& column) const;
    bool isNull(const QString& column) const;

    // Direct access by position.
    const QVariant& at(int row, int column) const;
    const Row& row(int index) const;
    const std::vector<Row>& rows() const;

    void setValue(int row, int column, const QVariant& value);  // for editable views
    // Moves the rows out (a copy when the result is shared); the result keeps its columns only.
    std::vector<Row> takeRows();

    // The shared reading rules, usable on any value.
    static bool boolOf(const QVariant& value);
    static double doubleOf(const QVariant& value);
    static int intOf(const QVariant& value);

private:
    struct Data;
    std::shared_ptr<Data> m_data;
    int m_position = 0;
    void detach();
};

}  // namespace kv::db
