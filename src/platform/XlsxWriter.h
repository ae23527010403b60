#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kv::platform {

// A workbook of one sheet in the XLSX format, filled cell by cell and written to its file by
// save(). Rows and columns count from 0. Number formats are Excel format codes ("#,##0.00",
// "dd.mm.yyyy"); an empty one is Excel's General. Every failure throws std::runtime_error
// with a message that names the file.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString& fileName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    const QString& fileName() const { return m_fileName; }

    // The captions in bold in the first row.
    void writeHeader(const QStringList& captions);
    void setColumnWidth(int column, int pixels);

    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value, const QString& numberFormat = {});
    void writeBoolean(int row, int column, bool value);
    // A date (1900-01-01 to 9999-12-31) with its time as an Excel date serial.
    void writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat);
    // A time of day as the fraction of a day.
    void writeTime(int row, int column, const QTime& value, const QString& numberFormat);

    // Writes the workbook; an existing file is replaced only once the whole workbook is
    // written. Call once, after the last cell.
    void save();

private:
    QString m_fileName;
    QTemporaryDir m_workFolder;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_headerFormat = nullptr;
    QHash<QString, lxw_format*> m_numberFormats;

    lxw_format* numberFormat(const QString& code);
    void checkCell(int error, int row, int column) const;
    [[noreturn]] void fail(const QString& reason) const;
};

}  // namespace kv::platform
