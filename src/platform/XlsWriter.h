#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace kv::platform {

// A workbook of one sheet in the older Excel format (BIFF8 inside an OLE compound file,
// extension "xls"), filled cell by cell and written by save(). Rows and columns count from 0;
// the format holds 65536 rows and 256 columns. Number formats are Excel format codes
// ("#,##0.00", "dd.mm.yyyy"); an empty one is General. Dates are numbers with a date format,
// as Excel keeps them. Every failure throws std::runtime_error with a message naming the file.
class XlsWriter {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    explicit XlsWriter(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    // The captions in bold in the first row.
    void writeHeader(const QStringList& captions);
    void setColumnWidth(int column, int pixels);

    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value, const QString& numberFormat = {});
    void writeBoolean(int row, int column, bool value);
    // A date (1900-03-01 on) with its time as an Excel date serial.
    void writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat);
    // A time of day as the fraction of a day.
    void writeTime(int row, int column, const QTime& value, const QString& numberFormat);

    // Writes the file; an existing file is replaced only once the whole file is written.
    void save();

    // The workbook stream alone, as save() puts it into the compound file.
    QByteArray workbookStream() const;

private:
    enum class Kind { Text, Number, Boolean };
    struct Cell {
        Kind kind;
        double number = 0;  // Number, Boolean (0 / 1)
        int string = -1;    // Text: index into the shared strings
        int xf = 15;
    };

    QString m_fileName;
    std::map<int, std::map<int, Cell>> m_rows;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    QStringList m_formats;          // custom number formats, numbered from 164
    std::vector<int> m_cellFormats;  // format number of each cell XF after the built-in ones
    std::vector<bool> m_cellBold;
    QHash<QString, int> m_xfByFormat;
    std::map<int, int> m_widths;     // column -> pixels

    void put(int row, int column, Cell cell);
    int xfFor(const QString& numberFormat, bool bold = false);
    int stringIndex(const QString& text);
    [[noreturn]] void fail(const QString& reason) const;
};

// The OLE compound file (version 3, 512-byte sectors) holding one stream named `name` of at
// least 4096 bytes (shorter streams are padded with zeros).
QByteArray compoundFile(const QString& name, QByteArray stream);

}  // namespace kv::platform
