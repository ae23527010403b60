#pragma once
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <stdexcept>

namespace kv::platform {

// One sheet row as the cells it holds: only cells present in the file are kept, in column
// order, so a lone cell far to the right costs one entry, not a padded row.
class XlsxRow {
public:
    struct Cell {
        int column = 0;  // from 0
        QVariant value;
    };

    // The value at a column (from 0); an invalid QVariant where the row has no cell.
    QVariant value(int column) const;
    const QList<Cell>& cells() const { return m_cells; }
    bool isEmpty() const { return m_cells.isEmpty(); }
    // The last filled column + 1; 0 for an empty row.
    int width() const { return m_cells.isEmpty() ? 0 : m_cells.last().column + 1; }
    // Sets a cell; a second value for a column replaces the first.
    void put(int column, const QVariant& value);

private:
    QList<Cell> m_cells;
};

// The first worksheet of an XLSX workbook as rows of cell values: text as QString, numbers as
// double, Booleans as bool, empty cells absent. Row i of the result is the sheet's row i + 1
// (empty rows included, up to the last filled row). Reads the zip container with ZipArchive
// and the XML with QXmlStreamReader; every fault (no zip, no workbook, broken XML) throws
// XlsxError, a sheet beyond the size limits (Excel's rows and columns, MaxCells cells, the
// archive's sizes) XlsxTooLarge.
class XlsxReader {
public:
    using Row = XlsxRow;
    static constexpr qsizetype MaxCells = 2'000'000;

    static QList<Row> firstSheet(const QByteArray& workbook);
};

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XlsxTooLarge : public XlsxError {
public:
    using XlsxError::XlsxError;
};

}  // namespace kv::platform
