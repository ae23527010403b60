/*
 * Reads the first sheet of an xlsx workbook, a zip archive of XML parts, into sparse rows.
 * firstSheet() loads the shared strings, finds the sheet's part through the workbook's relations,
 * then walks its rows; readRow() and readCell() pull cells from the same XML reader, so each
 * helper has to leave it at the end of its own element. Broken input and input beyond the limits
 * end in different exceptions, and no partial result is returned.
 */
#include "platform/XlsxReader.h"
#include "platform/ZipArchive.h"
#include <QXmlStreamReader>
#include <algorithm>

namespace kv::platform {

namespace {

// The sheet limits of the xlsx format. Both are compared with indexes from 0, so 1048575 and 16383
// are the last ones accepted.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
const QString RelationshipNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

[[noreturn]] void fail(const QString& reason)
{
    throw XlsxError(("xlsx: " + reason).toStdString());
}

[[noreturn]] void tooLarge(const QString& reason)
{
    throw XlsxTooLarge(("xlsx: " + reason).toStdString());
}

// atEnd() also turns true on a parse error, so the read loops stop quietly on a damaged part.
// Without this check after them a truncated part would pass for a complete one.
void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        fail(part + ": " + xml.errorString());
}

// The first sheet's relationship id in the workbook, and the part it names in the relations.
QString firstSheetPart(ZipArchive& zip)
{
    QString relationId;
    QXmlStreamReader workbook(zip.read(QStringLiteral("xl/workbook.xml")));
    while (relationId.isEmpty() && !workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"sheet")
            relationId = workbook.attributes().value(RelationshipNamespace, QLatin1String("id")).toString();
    }
    checkXml(workbook, QStringLiteral("workbook"));
    const QString relations = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!relationId.isEmpty() && zip.contains(relations)) {
        QXmlStreamReader rels(zip.read(relations));
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == u"Relationship"
                && rels.attributes().value(QLatin1String("Id")) == relationId) {
                const QString target = rels.attributes().value(QLatin1String("Target")).toString();
                // A target with a leading slash counts from the archive root, others from "xl/":
                // "/xl/worksheets/a.xml" becomes "xl/worksheets/a.xml", and "worksheets/a.xml"
                // becomes the same.
                return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
        checkXml(rels, QStringLiteral("relations"));
    }
    // Used when the workbook gives no relationship id, or when the relations are absent or do not
    // list it. firstSheet() still checks that this part exists.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// The text of the element the reader stands on: its <t> pieces, phonetic runs left out.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    // Remembered because the function serves both <si> in the shared strings and <is> inside a
    // cell; the loop ends at the matching end tag.
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == endName)
            break;
    }
    return text;
}

QStringList sharedStrings(ZipArchive& zip)
{
    QStringList strings;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!zip.contains(part))
        return strings;
    QXmlStreamReader xml(zip.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        // An <si> without text still adds an empty string, since cells refer to entries by
        // position and a skipped one would shift those after it.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << stringItem(xml);
    }
    checkXml(xml, QStringLiteral("shared strings"));
    return strings;
}

// "BC12" -> column 54 (from 0); -1 without letters.
int columnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // Base 26 with A as 1, not 0: for "BC12", B gives 2, C gives 2 * 26 + 3 = 55, and the
        // return takes off 1 for 54. The limit of three letters also keeps the number from
        // overflowing.
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
        if (++letters > 3)
            fail(QStringLiteral("cell reference %1").arg(reference.toString()));
    }
    return letters == 0 ? -1 : column - 1;
}

struct Cell {
    int column = -1;
    QString type;
    QString value;
    QString inlineText;
};

Cell readCell(QXmlStreamReader& xml)
{
    Cell cell;
    cell.column = columnOf(xml.attributes().value(QLatin1String("r")));
    cell.type = xml.attributes().value(QLatin1String("t")).toString();
    // Ends at the cell's own end tag, provided each branch consumes its child element whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            cell.value = xml.readElementText();
        else if (xml.name() == u"is")
            cell.inlineText = stringItem(xml);
        else
            xml.skipCurrentElement();
    }
    return cell;
}

QVariant valueOf(const Cell& cell, const QStringList& strings)
{
    // A shared string cell holds an index into the table, so a bad index fails the whole read
    // instead of giving an empty cell.
    if (cell.type == u"s") {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        if (!ok || index < 0 || index >= strings.size())
            fail(QStringLiteral("shared string %1").arg(cell.value));
        return strings[index];
    }
    if (cell.type == u"inlineStr")
        return cell.inlineText;
    // Formula text and error values such as "#DIV/0!" both come back as plain strings.
    if (cell.type == u"str" || cell.type == u"e")
        return cell.value;
    if (cell.type == u"b")
        return cell.value.trimmed() == u"1";
    if (cell.value.isEmpty())
        return {};
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    // Content that does not parse as a number is kept as text rather than refused.
    return ok ? QVariant(number) : QVariant(cell.value);
}

bool isEmptyValue(const QVariant& value)
{
    return !value.isValid() || (value.userType() == QMetaType::QString && value.toString().isEmpty());
}

// The row's cells; cells counts the cells of the whole sheet so far.
XlsxReader::Row readRow(QXmlStreamReader& xml, const QStringList& strings, qsizetype& cells)
{
    XlsxReader::Row row;
    int next = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"c") {
            xml.skipCurrentElement();
            continue;
        }
        const Cell cell = readCell(xml);
        // A cell without a reference follows the one before it: after C5 (column 2) it lands in
        // column 3. Empty cells are not stored or counted, but they still move this position on.
        const int column = cell.column < 0 ? next : cell.column;
        if (column >= MaxColumns)
            tooLarge(QStringLiteral("column beyond the sheet"));
        const QVariant value = valueOf(cell, strings);
        if (!isEmptyValue(value)) {
            if (++cells > XlsxReader::MaxCells)
                tooLarge(QStringLiteral("more than %1 cells").arg(XlsxReader::MaxCells));
            row.put(column, value);
        }
        next = column + 1;
    }
    return row;
}

}  // namespace

QVariant XlsxRow::value(int column) const
{
    const auto found = std::lower_bound(m_cells.cbegin(), m_cells.cend(), column,
                                        [](const Cell& cell, int wanted) { return cell.column < wanted; });
    return found != m_cells.cend() && found->column == column ? found->value : QVariant();
}

void XlsxRow::put(int column, const QVariant& value)
{
    // Cells usually arrive in ascending order and are appended. Past this test the last column is
    // at least the wanted one, so the search below cannot return end() and its result may be
    // dereferenced.
    if (m_cells.isEmpty() || m_cells.last().column < column) {
        m_cells.append({column, value});
        return;
    }
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), column,
                                        [](const Cell& cell, int wanted) { return cell.column < wanted; });
    // A column given twice keeps the later value.
    if (found->column == column)
        found->value = value;
    else
        m_cells.insert(found, {column, value});
}

QList<XlsxReader::Row> XlsxReader::firstSheet(const QByteArray& workbook)
{
    QList<Row> rows;
    try {
        ZipArchive zip(workbook);
        if (!zip.contains(QStringLiteral("xl/workbook.xml")))
            fail(QStringLiteral("no workbook"));
        const QStringList strings = sharedStrings(zip);
        const QString sheetPart = firstSheetPart(zip);
        if (!zip.contains(sheetPart))
            fail(QStringLiteral("no sheet ") + sheetPart);
        QXmlStreamReader xml(zip.read(sheetPart));
        qsizetype cells = 0;
        int lastRow = -1;
        QList<std::pair<int, Row>> filled;  // rows with cells, by their index
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"row")
                continue;
            bool numbered = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
            // r="5" gives index 4; a row without a number follows the last one.
            const int index = numbered ? number - 1 : lastRow + 1;
            if (index >= MaxRows)
                tooLarge(QStringLiteral("row %1 beyond the sheet").arg(number));
            // Refuses repeated rows as well as backward ones, and also r="0", whose index -1 is
            // not above the starting lastRow of -1.
            if (index <= lastRow)
                fail(QStringLiteral("row %1 out of order").arg(number));
            lastRow = index;
            Row row = readRow(xml, strings, cells);
            if (!row.isEmpty())
                filled.append({index, std::move(row)});
        }
        checkXml(xml, QStringLiteral("sheet"));
        // Empty rows between filled ones are kept (row i is the sheet's row i + 1); rows after
        // the last filled one are not, so a lone empty row a million rows down costs nothing.
        if (!filled.isEmpty())
            rows.resize(filled.last().first + 1);
        // With rows filled at 0 and 3 the list has four entries, 1 and 2 staying empty.
        for (auto& [index, row] : filled)
            rows[index] = std::move(row);
    } catch (const ZipTooLarge& error) {
        // Archive errors leave as the reader's own exceptions, with exceeded limits kept apart
        // from other failures.
        throw XlsxTooLarge(error.what());
    } catch (const ZipError& error) {
        throw XlsxError(error.what());
    }
    return rows;
}

}  // namespace kv::platform
