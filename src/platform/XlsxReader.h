#pragma once
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <stdexcept>

namespace kv::platform {

// The first worksheet of an XLSX workbook as rows of cell values: text as QString, numbers as
// double, Booleans as bool, empty cells as an invalid QVariant. Row i of the result is the
// sheet's row i + 1 (empty rows included); trailing empty cells are left off. Reads the zip
// container with ZipArchive and the XML with QXmlStreamReader; every fault (no zip, no
// workbook, broken XML, a sheet beyond Excel's size) throws XlsxError.
class XlsxReader {
public:
    using Row = QList<QVariant>;

    static QList<Row> firstSheet(const QByteArray& workbook);
};

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kv::platform
