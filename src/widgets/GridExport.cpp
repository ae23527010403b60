#include "widgets/GridExport.h"

#include "core/DelphiFormat.h"
#include "platform/XlsWriter.h"
#include "platform/XlsxWriter.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/MasterDetailGrid.h"
#include "widgets/ResultSetModel.h"

#include <QAction>
#include <algorithm>
#include <vector>

namespace kv::widgets::GridExport {

namespace {

using platform::XlsxWriter;

constexpr int FirstDataRow = 1;  // below the header
constexpr int DetailIndent = 1;  // detail rows start one column in, under their master row
const QDate FirstExcelDay(1900, 1, 1);
const QDate LastExcelDay(9999, 12, 31);
const QString ShortDateCode = QStringLiteral("dd.mm.yyyy");
const QString LongTimeCode = QStringLiteral("hh:mm:ss");

// The chosen name with the last extension of its file name replaced by the given one, or it added.
QString withExtension(const QString& chosen, const QString& extension)
{
    const qsizetype folderEnd = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    const qsizetype dot = chosen.lastIndexOf(u'.');
    return (dot > folderEnd ? chosen.left(dot) : chosen) + extension;
}

QString xlsxFileName(const QString& chosen) { return withExtension(chosen, QStringLiteral(".xlsx")); }

// Builds an Excel format code: codes as they are, literal text quoted except the characters
// Excel shows as they are in that kind of format.
class ExcelCode {
public:
    explicit ExcelCode(QStringView plainCharacters) : m_plain(plainCharacters) {}

    void code(const QString& text)
    {
        flushLiteral();
        m_out += text;
    }
    void literal(const QString& text) { m_literal += text; }
    QString text()
    {
        flushLiteral();
        return m_out;
    }

private:
    QStringView m_plain;
    QString m_out;
    QString m_literal;

    void flushLiteral()
    {
        bool quoted = false;
        for (const QChar c : std::as_const(m_literal)) {
            const bool plain = m_plain.contains(c) || c == u'"';
            if (plain == quoted) {
                m_out += u'"';
                quoted = !quoted;
            }
            m_out += c == u'"' ? QStringLiteral("\\\"") : QString(c);
        }
        if (quoted)
            m_out += u'"';
        m_literal.clear();
    }
};

// The ';'-separated sections of a Delphi number format, quotes respected.
QStringList splitSections(const QString& format)
{
    QStringList sections(1);
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// One section of a Delphi number format read by the FormatFloat rules: '0' and '#' digits, the
// first '.' the point, any ',' grouping, quoted text and other characters copied.
struct NumberSection {
    struct Token {
        enum Kind { Literal, Digit, Point } kind;
        QString text;
    };
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int decimals = 0;
    bool grouping = false;
};

NumberSection parseNumberSection(const QString& text)
{
    NumberSection section;
    bool pointSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                end = text.size();
            section.tokens.push_back({NumberSection::Token::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            ++(pointSeen ? section.decimals : section.integerPlaces);
            section.tokens.push_back({NumberSection::Token::Digit, QString(c)});
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            section.tokens.push_back({NumberSection::Token::Point, {}});
        } else if (c == u',') {
            section.grouping = true;
        } else if (c != u'.') {
            section.tokens.push_back({NumberSection::Token::Literal, QString(c)});
        }
    }
    return section;
}

// Excel groups thousands when a ',' stands between integer digits, so grouped sections get
// at least four of them ("#,##0"). The point is left out when no decimal follows ("#,##0.").
QString excelNumberSection(const QString& delphiSection)
{
    const NumberSection section = parseNumberSection(delphiSection);
    // Integer digits written, padding included.
    const int places = section.grouping ? std::max(section.integerPlaces, 4) : section.integerPlaces;
    ExcelCode code(u" -+()$");
    int placed = 0;
    const auto integerDigit = [&](const QString& digit) {
        const bool comma = section.grouping && placed > 0 && (places - placed) % 3 == 0;
        code.code(comma ? QStringLiteral(",") + digit : digit);
        ++placed;
    };
    const auto padding = [&] {
        while (placed < places - section.integerPlaces)
            integerDigit(QStringLiteral("#"));
    };
    bool afterPoint = false;
    for (const NumberSection::Token& token : section.tokens) {
        switch (token.kind) {
        case NumberSection::Token::Literal: code.literal(token.text); break;
        case NumberSection::Token::Point:
            padding();
            if (section.decimals > 0)
                code.code(QStringLiteral("."));
            afterPoint = true;
            break;
        case NumberSection::Token::Digit:
            if (afterPoint) {
                code.code(token.text);
            } else {
                padding();
                integerDigit(token.text);
            }
            break;
        }
    }
    return code.text();
}

// Both notations read the sections as positive;negative;zero. An empty Delphi section falls
// back to the first one, shown with a minus sign for negative values.
QString excelNumberFormat(const QString& delphiFormat)
{
    if (delphiFormat.isEmpty())
        return {};
    const QStringList sections = splitSections(delphiFormat);
    const QString positive = excelNumberSection(sections[0]);
    if (sections.size() == 1)
        return positive;
    QString format = positive + u';' + (sections[1].isEmpty() ? u'-' + positive : excelNumberSection(sections[1]));
    if (sections.size() > 2)
        format += u';' + (sections[2].isEmpty() ? positive : excelNumberSection(sections[2]));
    return format;
}

// The Excel code of one FormatDateTime letter run; empty for letters that are copied as text.
QString excelDateToken(QChar letter, int count, bool withTime)
{
    switch (letter.unicode()) {
    case 'Y': return count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    case 'M': return QString(std::min(count, 4), u'm');
    case 'N': return count == 1 ? QStringLiteral("m") : QStringLiteral("mm");
    case 'D':
        if (count <= 4)
            return QString(count, u'd');
        return count == 5 ? ShortDateCode : QStringLiteral("d mmmm yyyy dddd");
    case 'H': return count == 1 ? QStringLiteral("h") : QStringLiteral("hh");
    case 'S': return count == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    case 'Z': return QStringLiteral("000");
    case 'T': return count == 1 ? QStringLiteral("hh:mm") : LongTimeCode;
    case 'C': return withTime ? ShortDateCode + u' ' + LongTimeCode : ShortDateCode;
    default: return {};
    }
}

// A FormatDateTime mask as an Excel date code; "c" shows the time only when there is one, so
// the code depends on whether the value has a time.
QString excelDateFormat(const QString& mask, bool withTime)
{
    ExcelCode code(u" .:-,");
    QChar lastLetter;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = mask.indexOf(c, i + 1);
            if (end < 0)
                end = mask.size();
            code.literal(mask.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            code.literal(c == u'/' ? QString(DelphiFormat::DateSeparator) : QString(c));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < mask.size() && mask[end].toUpper() == c.toUpper())
            ++end;
        QChar letter = c.toUpper();
        if (letter == u'M' && lastLetter == u'H')
            letter = u'N';
        lastLetter = letter;
        const QString token = excelDateToken(letter, int(end - i), withTime);
        if (token.isEmpty())
            code.literal(mask.mid(i, end - i));
        else
            code.code(token);
        i = end;
    }
    return code.text();
}


// Days Excel cannot hold are written as the text the grid shows.
template <typename Sheet>
void writeMoment(Sheet& sheet, int row, int column, const QDateTime& moment, const QString& mask)
{
    if (!moment.isValid())
        return;
    const QDate day = moment.date();
    if (day == DelphiFormat::ZeroDay)
        sheet.writeTime(row, column, moment.time(), excelDateFormat(mask, true));
    else if (day < FirstExcelDay || day > LastExcelDay)
        sheet.writeText(row, column, DelphiFormat::formatDateTime(mask, moment));
    else
        sheet.writeDateTime(row, column, moment, excelDateFormat(mask, moment.time() != QTime(0, 0)));
}

// A value in the type it has: numbers, Booleans, dates, text; NULL and binary data leave
// the cell empty.
template <typename Sheet>
void writeNative(Sheet& sheet, int row, int column, const QVariant& value)
{
    if (value.isNull())
        return;
    switch (value.userType()) {
    case QMetaType::Bool: sheet.writeBoolean(row, column, value.toBool()); break;
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        sheet.writeNumber(row, column, value.toDouble());
        break;
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime:
        writeMoment(sheet, row, column, DelphiFormat::dateTimeOf(value), QStringLiteral("c"));
        break;
    case QMetaType::QByteArray: break;
    default: sheet.writeText(row, column, value.toString()); break;
    }
}

// A shown grid column with what its cells are written by.
struct ExportColumn {
    const GridColumn* definition;
    int field;  // result column, -1 when the grid column is not bound
    QString numberFormat;
};

// The grid's shown columns, bound to the fields of `rows` (the grid's own or a level's).
std::vector<ExportColumn> exportColumns(const DataGrid& grid, const db::ResultSet& rows)
{
    std::vector<ExportColumn> columns;
    for (const GridColumn* column : grid.visibleColumns()) {
        const QString format = column->kind == ColumnKind::Number ? excelNumberFormat(column->format) : QString();
        columns.push_back({column, rows.columnIndex(column->field), format});
    }
    return columns;
}

void writeGridCell(XlsxWriter& sheet, const db::ResultSet& rows, int sheetRow, int sourceRow, int sheetColumn,
                   const ExportColumn& column)
{
    if (column.field < 0)
        return;
    const GridColumn& definition = *column.definition;
    const QVariant& value = rows.at(sourceRow, column.field);
    switch (definition.kind) {
    case ColumnKind::Number:
        if (!value.isNull() || definition.nullAsZero)
            sheet.writeNumber(sheetRow, sheetColumn, db::ResultSet::doubleOf(value), column.numberFormat);
        break;
    case ColumnKind::DateTime:
        writeMoment(sheet, sheetRow, sheetColumn, DelphiFormat::dateTimeOf(value),
                    definition.format.isEmpty() ? QStringLiteral("c") : definition.format);
        break;
    case ColumnKind::Check: sheet.writeBoolean(sheetRow, sheetColumn, db::ResultSet::boolOf(value)); break;
    case ColumnKind::Picture:
    case ColumnKind::Button: break;
    case ColumnKind::Text:
        // Coded columns are written as the texts the grid shows for the codes.
        if (!definition.texts.isEmpty()) {
            sheet.writeText(sheetRow, sheetColumn, ResultSetModel::textColumnText(definition, value));
            break;
        }
        [[fallthrough]];
    case ColumnKind::Icon: writeNative(sheet, sheetRow, sheetColumn, value); break;
    }
}

QStringList captionsOf(const std::vector<ExportColumn>& columns)
{
    QStringList captions;
    for (const ExportColumn& column : columns)
        captions << column.definition->caption;
    return captions;
}

void setColumnWidths(XlsxWriter& sheet, const std::vector<ExportColumn>& columns, int firstColumn = 0)
{
    for (size_t column = 0; column < columns.size(); ++column)
        if (columns[column].definition->width > 0)
            sheet.setColumnWidth(firstColumn + int(column), columns[column].definition->width);
}

void writeRow(XlsxWriter& sheet, const db::ResultSet& rows, int sheetRow, int sourceRow,
              const std::vector<ExportColumn>& columns, int firstColumn = 0)
{
    for (size_t column = 0; column < columns.size(); ++column)
        writeGridCell(sheet, rows, sheetRow, sourceRow, firstColumn + int(column), columns[column]);
}

void writeGrid(const DataGrid& grid, const QString& fileName)
{
    XlsxWriter sheet(fileName);
    const std::vector<ExportColumn> columns = exportColumns(grid, grid.resultSet());
    setColumnWidths(sheet, columns);
    sheet.writeHeader(captionsOf(columns));
    const ResultSetModel& model = *grid.model();
    for (int shownRow = 0; shownRow < model.rowCount(); ++shownRow)
        writeRow(sheet, grid.resultSet(), FirstDataRow + shownRow, model.sourceRow(shownRow), columns);
    sheet.save();
}

// Every level expanded: each master row, then (one column in) the detail captions and the
// master row's detail rows, as the expanded grid shows them.
void writeLevels(const MasterDetailGrid& levels, const QString& fileName)
{
    XlsxWriter sheet(fileName);
    const DataGrid& master = levels.master();
    const std::vector<ExportColumn> masterColumns = exportColumns(master, master.resultSet());
    const std::vector<ExportColumn> detailColumns = exportColumns(levels.detail(), levels.allDetailRows());
    setColumnWidths(sheet, masterColumns);
    sheet.writeHeader(captionsOf(masterColumns));
    int sheetRow = FirstDataRow;
    const ResultSetModel& model = *master.model();
    for (int shownRow = 0; shownRow < model.rowCount(); ++shownRow) {
        const int masterRow = model.sourceRow(shownRow);
        writeRow(sheet, master.resultSet(), sheetRow++, masterRow, masterColumns);
        const db::ResultSet details = levels.detailRowsOf(masterRow);
        if (details.rowCount() == 0)
            continue;
        const QStringList captions = captionsOf(detailColumns);
        for (int column = 0; column < captions.size(); ++column)
            sheet.writeText(sheetRow, DetailIndent + column, captions[column]);
        ++sheetRow;
        for (int row = 0; row < details.rowCount(); ++row)
            writeRow(sheet, details, sheetRow++, row, detailColumns, DetailIndent);
    }
    sheet.save();
}

}  // namespace

QString SaveToExcel(const MasterDetailGrid& levels, Dialogs& dialogs)
{
    const QString chosen = dialogs.saveFileName(QString(), QString(), QString::fromUtf8(FileFilter),
                                                QStringLiteral("xls"));
    if (chosen.isEmpty())
        return {};
    const QString fileName = xlsxFileName(chosen);
    writeLevels(levels, fileName);
    return fileName;
}

QAction* attachMenuItem(MasterDetailGrid& levels, Dialogs& dialogs, const QString& menuItemName)
{
    QAction* item = levels.master().addMenuAction(QString::fromUtf8(MenuCaption),
                                                  [&levels, &dialogs] { SaveToExcel(levels, dialogs); });
    item->setObjectName(menuItemName);
    levels.detail().shareContextMenu(levels.master());
    return item;
}

QString SaveToExcel(const DataGrid& grid, Dialogs& dialogs)
{
    const QString chosen = dialogs.saveFileName(QString(), QString(), QString::fromUtf8(FileFilter),
                                                QStringLiteral("xls"));
    if (chosen.isEmpty())
        return {};
    const QString fileName = xlsxFileName(chosen);
    writeGrid(grid, fileName);
    return fileName;
}

QString ExportViewToExcel(const db::ResultSet& data, const QString& fileName)
{
    platform::XlsWriter sheet(withExtension(fileName, QStringLiteral(".xls")));
    sheet.writeHeader(data.columns());
    for (int row = 0; row < data.rowCount(); ++row) {
        for (int column = 0; column < data.columnCount(); ++column)
            writeNative(sheet, FirstDataRow + row, column, data.at(row, column));
    }
    sheet.save();
    return sheet.fileName();
}

QAction* attachMenuItem(DataGrid& grid, Dialogs& dialogs, const QString& menuItemName)
{
    QAction* item =
        grid.addMenuAction(QString::fromUtf8(MenuCaption), [&grid, &dialogs] { SaveToExcel(grid, dialogs); });
    item->setObjectName(menuItemName);
    return item;
}

}  // namespace kv::widgets::GridExport
