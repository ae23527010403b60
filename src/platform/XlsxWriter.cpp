/*
 * Hands the cells to libxlsxwriter and turns the error codes it returns into exceptions. The
 * constructor opens a workbook in a temporary folder, the write methods fill its one sheet, and
 * save() closes it and copies the result to the target. The sheet and the formats belong to the
 * workbook and are freed with it, so no cell may be written after save().
 */
#include "platform/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>
#include <xlsxwriter.h>

namespace kv::platform {

namespace {

// Milliseconds go into the fraction of the seconds: 30 s and 250 ms become 30.25.
lxw_datetime excelMoment(const QDate& date, const QTime& time)
{
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(),
            time.second() + time.msec() / 1000.0};
}

}  // namespace

XlsxWriter::XlsxWriter(const QString& fileName) : m_fileName(fileName)
{
    // The destructor does not run when the constructor throws; both checks come while there is no
    // workbook to free.
    if (!m_workFolder.isValid())
        fail(m_workFolder.errorString());
    // The library builds the workbook in a file of its own; save() copies it into place.
    m_workbook = workbook_new(QFile::encodeName(m_workFolder.filePath(QStringLiteral("book.xlsx"))).constData());
    if (!m_workbook)
        fail(QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_headerFormat = workbook_add_format(m_workbook);
    format_set_bold(m_headerFormat);
}

XlsxWriter::~XlsxWriter()
{
    // Still set only when save() did not get to close it; the workbook is then dropped unwritten.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void XlsxWriter::writeHeader(const QStringList& captions)
{
    for (int column = 0; column < captions.size(); ++column) {
        checkCell(worksheet_write_string(m_sheet, 0, lxw_col_t(column), captions[column].toUtf8().constData(),
                                         m_headerFormat),
                  0, column);
    }
}

void XlsxWriter::setColumnWidth(int column, int pixels)
{
    // A width has no row, so an error is reported against the first one.
    checkCell(worksheet_set_column_pixels(m_sheet, lxw_col_t(column), lxw_col_t(column), uint32_t(pixels), nullptr),
              0, column);
}

// The library refuses texts over 32767 characters, so an overlong one throws and is not cut.
void XlsxWriter::writeText(int row, int column, const QString& text)
{
    checkCell(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr),
              row, column);
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString& numberFormat)
{
    // The parameter hides the method of the same name, hence this->.
    checkCell(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value,
                                     this->numberFormat(numberFormat)),
              row, column);
}

void XlsxWriter::writeBoolean(int row, int column, bool value)
{
    checkCell(worksheet_write_boolean(m_sheet, lxw_row_t(row), lxw_col_t(column), value ? 1 : 0, nullptr), row,
              column);
}

void XlsxWriter::writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat)
{
    lxw_datetime moment = excelMoment(value.date(), value.time());
    checkCell(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &moment,
                                       this->numberFormat(numberFormat)),
              row, column);
}

void XlsxWriter::writeTime(int row, int column, const QTime& value, const QString& numberFormat)
{
    lxw_datetime moment = excelMoment(QDate(), value);
    moment.year = moment.month = moment.day = 0;  // the library's form of a time without a date
    checkCell(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &moment,
                                       this->numberFormat(numberFormat)),
              row, column);
}

void XlsxWriter::save()
{
    // Closing writes the temporary file and frees the workbook, even when it fails. The pointer is
    // therefore cleared before the result is checked, or the destructor would free it again.
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(closed)));
    QFile built(m_workFolder.filePath(QStringLiteral("book.xlsx")));
    if (!built.open(QIODevice::ReadOnly))
        fail(built.errorString());
    QSaveFile target(m_fileName);
    if (!target.open(QIODevice::WriteOnly))
        fail(target.errorString());
    // QSaveFile remembers a failed write and makes commit() fail, so one check covers both.
    target.write(built.readAll());
    if (!target.commit())
        fail(target.errorString());
}

lxw_format* XlsxWriter::numberFormat(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    // A new code gets a null entry, and the reference puts the format made below straight into the
    // hash, so cells with the same code share one format.
    lxw_format*& format = m_numberFormats[code];
    if (!format) {
        format = workbook_add_format(m_workbook);
        format_set_num_format(format, code.toUtf8().constData());
    }
    return format;
}

void XlsxWriter::checkCell(int error, int row, int column) const
{
    // Rows and columns are reported counting from 1, as Excel numbers its rows.
    if (error != LXW_NO_ERROR) {
        fail(QStringLiteral("satır %1, sütun %2: %3")
                 .arg(row + 1)
                 .arg(column + 1)
                 .arg(QString::fromUtf8(lxw_strerror(lxw_error(error)))));
    }
}

void XlsxWriter::fail(const QString& reason) const
{
    const QString file = QDir::toNativeSeparators(m_fileName);
    throw std::runtime_error(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(file, reason).toStdString());
}

}  // namespace kv::platform
