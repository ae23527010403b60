/*
 * Reads a workbook by running a Python script that prints the first sheet as JSON, then answers
 * all cell queries from the parsed array. A cell is a triple of type, value and format, and rows
 * and columns count from 0.
 */
#include "support/XlsReadBack.h"
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace kv::test {

namespace {

// xlrd fills the format tables used here only when formatting_info is set.
const char* const kReader = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
rows = []
for r in range(sheet.nrows):
    cells = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
        cells.append([cell.ctype, cell.value, fmt])
    rows.append(cells)
print(json.dumps(rows))
)";

}  // namespace

XlsReadBack::XlsReadBack(const QString& fileName)
{
    QProcess reader;
    // Looks for python3 only in these two folders, not along PATH.
    reader.start(QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")}),
                 {QStringLiteral("-c"), QString::fromLatin1(kReader), fileName});
    // Leaves the rows empty, so rowCount() is 0 after a failure.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        error = QString::fromUtf8(reader.readAllStandardError()) + reader.errorString();
        return;
    }
    m_rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

int XlsReadBack::columnCount(int row) const { return int(m_rows.at(row).toArray().size()); }

// A cell outside the sheet gives 0 as well, the same as Empty.
int XlsReadBack::type(int row, int column) const { return m_rows.at(row).toArray().at(column).toArray().at(0).toInt(); }

QVariant XlsReadBack::value(int row, int column) const
{
    return m_rows.at(row).toArray().at(column).toArray().at(1).toVariant();
}

QString XlsReadBack::format(int row, int column) const
{
    return m_rows.at(row).toArray().at(column).toArray().at(2).toString();
}

QStringList XlsReadBack::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < columnCount(row); ++column)
        texts << value(row, column).toString();
    return texts;
}

}  // namespace kv::test
