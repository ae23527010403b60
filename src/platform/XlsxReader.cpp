/*
 * Turns the first sheet of an XLSX file into rows of values. firstSheet() loads the shared strings
 * first, because cells refer to them by index, then finds the sheet's part and runs through its
 * rows; a row passes through readRow(), readCell(), valueOf() and putCell(). The helpers share one
 * forward-only XML reader, so each must leave it at the end of the element it was given.
 */
#include "platform/XlsxReader.h"
#include "platform/ZipArchive.h"
#include <QXmlStreamReader>

namespace kv::platform {

namespace {

constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The sheet's id attribute is looked up by namespace, as the prefix in front of it is up to the
// program that wrote the file.
const QString RelationshipNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

[[noreturn]] void fail(const QString& reason)
{
    throw XlsxError(("xlsx: " + reason).toStdString());
}

// The reader's atEnd() is also true after an error, so a broken part ends a loop just like a
// complete one; this check after the loop tells them apart.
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
    // Without an id, a relations part or a matching relation, the usual name at the end is used.
    if (!relationId.isEmpty() && zip.contains(relations)) {
        QXmlStreamReader rels(zip.read(relations));
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == u"Relationship"
                && rels.attributes().value(QLatin1String("Id")) == relationId) {
                // A target with a leading slash counts from the root of the zip, others from xl/:
                // "/xl/worksheets/a.xml" and "worksheets/a.xml" name the same part.
                const QString target = rels.attributes().value(QLatin1String("Target")).toString();
                return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
        checkXml(rels, QStringLiteral("relations"));
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// The text of the element the reader stands on: its <t> pieces, phonetic runs left out.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    // Kept before the reader moves on, as the element may be an si or an is.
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
        // An empty item is added too, or the indexes after it would shift.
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
        // Letters are digits from 1 to 26: "BC" is 2 * 26 + 3 = 55, and the return takes off 1.
        // The limit of three letters keeps the sum small.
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
    // Each branch must consume its child whole for the loop to stop at the cell's own end.
    // Formulas are skipped, so the result stored beside them counts.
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
    if (cell.type == u"s") {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        if (!ok || index < 0 || index >= strings.size())
            fail(QStringLiteral("shared string %1").arg(cell.value));
        return strings[index];
    }
    if (cell.type == u"inlineStr")
        return cell.inlineText;
    // Formula texts and error codes such as #N/A both come out as text.
    if (cell.type == u"str" || cell.type == u"e")
        return cell.value;
    if (cell.type == u"b")
        return cell.value.trimmed() == u"1";
    if (cell.value.isEmpty())
        return {};
    // Cell styles are not looked at, so a date kept as a serial number comes out as that number. A
    // value that is no number stays text.
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(cell.value);
}

void putCell(XlsxReader::Row& row, int column, const QVariant& value)
{
    if (column >= MaxColumns)
        fail(QStringLiteral("column beyond the sheet"));
    // Returning before the row grows is what leaves trailing empty cells off; a later value fills
    // the gap with invalid ones.
    if (!value.isValid() || (value.userType() == QMetaType::QString && value.toString().isEmpty()))
        return;
    while (row.size() <= column)
        row.append(QVariant());
    row[column] = value;
}

XlsxReader::Row readRow(QXmlStreamReader& xml, const QStringList& strings)
{
    XlsxReader::Row row;
    // The place for a cell without a reference: after C1 it is column 3. Empty cells move it on
    // too.
    int next = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"c") {
            xml.skipCurrentElement();
            continue;
        }
        const Cell cell = readCell(xml);
        const int column = cell.column < 0 ? next : cell.column;
        putCell(row, column, valueOf(cell, strings));
        next = column + 1;
    }
    return row;
}

}  // namespace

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
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"row")
                continue;
            bool numbered = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
            // Numbers count from 1 and may skip: with two rows read, row 5 gives index 4, and two
            // empty rows go in first. A repeated or falling number would break the match of index
            // and row, so it fails.
            const int index = numbered ? number - 1 : int(rows.size());
            if (index < rows.size() || index >= MaxRows)
                fail(QStringLiteral("row %1 out of order").arg(number));
            while (rows.size() < index)
                rows.append(Row());
            rows.append(readRow(xml, strings));
        }
        checkXml(xml, QStringLiteral("sheet"));
    } catch (const ZipError& error) {
        throw XlsxError(error.what());
    }
    return rows;
}

}  // namespace kv::platform
