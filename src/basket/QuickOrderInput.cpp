/*
 * Turns a pasted list or a list file into numbered order lines, each carrying either a code with a
 * quantity or the reason it cannot be ordered. fileText reduces a file to plain text, a workbook
 * to tab-separated rows, which is the shape fromText reads. There the first filled row may set the
 * column places; the other filled rows go through lineOf, which splits them with fieldsOf and
 * checks the number with readQuantity. A bad row stays in the list with its problem, while a bad
 * file throws QuickOrderFileError.
 */
#include "basket/QuickOrderInput.h"
#include "core/CompactCode.h"
#include "core/Windows1254.h"
#include "platform/XlsxReader.h"
#include "platform/ZipArchive.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace kv::basket::QuickOrderInput {

namespace {

// These words are compared with the result of compactCode, so a new one must be written in that
// same folded form or it will not match.
const QStringList CodeHeaders = {"KOD", "STOKKODU", "STOKKOD", "URUNKODU", "PARCAKODU", "PARCANO", "PARCANUMARASI",
                                 "MALZEMEKODU", "URETICIKODU", "ORJINALKODU", "ORIJINALKODU", "OEM", "OEMNO",
                                 "OEMKODU", "CODE", "PARTNO", "PARTNUMBER", "SKU", "ARTIKEL", "ARTIKELNR"};
const QStringList QuantityHeaders = {"MIKTAR", "ADET", "ADEDI", "SIPARISMIKTARI", "SIPARISADEDI", "QTY", "QUANTITY",
                                     "MENGE"};

// The defaults serve a list without a header: code first, quantity second.
struct Columns {
    int code = 0;
    int quantity = 1;
};

// Fields of a ';' or ',' separated line; double quotes enclose a field, "" is a quote in it.
QStringList separated(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // The doubled quote must be tested before the single one, which would toggle twice and
        // lose the character. The line "5"" pipe";3 gives the fields 5" pipe and 3.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it, so it is added here; a line ending in a separator
    // therefore gets an empty last field.
    fields << field.trimmed();
    return fields;
}

// Tests the shape only: "1.2,3" passes too. Whether the number is a usable quantity is left to
// readQuantity.
bool looksNumeric(const QString& token)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*$"));
    return number.match(token).hasMatch();
}

// A tab (a spreadsheet's copy), then ';', then spaces before a trailing number, then ','.
QStringList fieldsOf(const QString& line)
{
    // With a tab in the line, commas, semicolons and quotes are ordinary characters of a field.
    if (line.contains(u'\t')) {
        QStringList fields = line.split(u'\t');
        for (QString& field : fields)
            field = field.trimmed();
        return fields;
    }
    if (line.contains(u';'))
        return separated(line, u';');
    // This comes before the comma split because a quantity may hold a decimal comma: "ABC 1,0"
    // gives ABC and 1,0, where a comma split would give "ABC 1" and "0". Codes with spaces stay
    // whole: "0 986 452 5" is the code "0 986 452" and the quantity 5.
    const QStringList tokens = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() >= 2 && looksNumeric(tokens.last()))
        return {tokens.mid(0, tokens.size() - 1).join(u' '), tokens.last()};
    if (line.contains(u','))
        return separated(line, u',');
    return {line.trimmed()};
}

int headerIndex(const QStringList& fields, const QStringList& words)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (words.contains(compactCode(fields[i])))
            return i;
    }
    return -1;
}

// The column places a header line names, or nothing when the line is data.
std::optional<Columns> headerOf(const QString& line)
{
    QStringList fields = fieldsOf(line);
    // A header such as "Kod Miktar" has no trailing number, so fieldsOf leaves it as one field;
    // its words are then tried one by one.
    if (fields.size() == 1)
        fields = line.simplified().split(u' ');
    const int code = headerIndex(fields, CodeHeaders);
    const int quantity = headerIndex(fields, QuantityHeaders);
    if (code < 0 && quantity < 0)
        return std::nullopt;
    // A number in the row means data, even if a code equals a header word: "OEM;5" is an order
    // line.
    for (const QString& field : fields) {
        if (looksNumeric(field))
            return std::nullopt;
    }
    Columns columns;
    // When just one column is named, the other takes place 0, or place 1 if 0 is occupied.
    // Quantity at 0 puts the code at 1; quantity at 3 puts it at 0.
    columns.code = code >= 0 ? code : (quantity == 0 ? 1 : 0);
    columns.quantity = quantity >= 0 ? quantity : (columns.code == 0 ? 1 : 0);
    return columns;
}

bool unreadable(const QString& line)
{
    for (const QChar c : line) {
        if (c == u'\t')
            continue;
        // The loop sees UTF-16 units, so a character outside the basic plane, such as an emoji,
        // arrives as surrogates and also counts as unreadable.
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter || c.category() == QChar::Other_NotAssigned
            || c.category() == QChar::Other_Surrogate)
            return true;
    }
    return false;
}

QuickOrderLine lineOf(int number, const QString& text, const Columns& columns)
{
    QuickOrderLine line;
    line.number = number;
    line.text = QString(text).replace(u'\t', QStringLiteral("  ")).trimmed();
    if (unreadable(text)) {
        line.problem = QStringLiteral("Satırda okunamayan karakterler var");
        return line;
    }
    const QStringList fields = fieldsOf(text);
    // A row shorter than the header promised yields empty strings here, which the checks below
    // report as a missing code or quantity.
    line.code = columns.code < fields.size() ? fields[columns.code] : QString();
    const QString quantity = columns.quantity < fields.size() ? fields[columns.quantity] : QString();
    // The first failing check gives the message. The quantity stays 0 unless readQuantity
    // succeeds, and that call also leaves the problem empty.
    if (line.code.isEmpty())
        line.problem = QStringLiteral("Stok kodu yok");
    else if (line.code.size() > MaxCodeLength)
        line.problem = QStringLiteral("Stok kodu çok uzun");
    else if (quantity.isEmpty())
        line.problem = QStringLiteral("Miktar yok");
    else if (const std::optional<int> value = readQuantity(quantity, &line.problem))
        line.quantity = *value;
    return line;
}

QString decodedText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    // The decoder is a named object because it is asked for errors afterwards. Storing the result
    // as a QString runs the conversion, so hasError is meaningful below; bytes that are not valid
    // UTF-8 are then read as Windows-1254.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    return utf8.hasError() ? Windows1254::toUnicode(bytes) : text;
}

// Text with NUL bytes or more than a few control characters is no list.
bool isText(const QString& text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0)
            return false;
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r')
            ++controls;
    }
    // Whole-number division: a text under 100 characters may hold no stray control character, one
    // of 250 may hold two.
    return controls <= text.size() / 100;
}

// Gives a cell the form readQuantity expects. The decimal point must become a comma: 1.125 left
// with a point would be read as the grouped number 1125, while "1,125" is refused as a fraction.
QString cellText(const QVariant& value)
{
    if (value.userType() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15).replace(u'.', u',');
    }
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // A tab or line break inside a cell would otherwise shift the columns or split the row.
    return value.toString().replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

QuickOrderFileError sheetTooLarge()
{
    return QuickOrderFileError(QStringLiteral("Dosya okunamadı: çalışma sayfası çok büyük."));
}

// The sheet's rows as tab-separated lines, without the columns that are empty in every row;
// the text is bounded like the sheet, so cells spread over many columns cannot blow it up.
QString sheetText(const QList<platform::XlsxReader::Row>& rows)
{
    // Collects the filled columns of the whole sheet, so a field's position means the same column
    // in each row. If only the second and fifth columns are filled, they become fields 0 and 1,
    // the default places.
    QList<int> used;
    for (const platform::XlsxReader::Row& row : rows) {
        for (const platform::XlsxRow::Cell& cell : row.cells())
            used.append(cell.column);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    QStringList lines;
    qsizetype written = 0;
    for (const platform::XlsxReader::Row& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < used.size() && used[i] < row.width(); ++i)
            cells << cellText(row.value(used[i]));
        // Counts the fields written, not the filled cells: 1,000 rows with one cell each, every
        // one a column further right, would produce about 500,000 fields.
        written += cells.size();
        if (written > platform::XlsxReader::MaxCells)
            throw sheetTooLarge();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

QString workbookText(const QByteArray& bytes)
{
    try {
        return sheetText(platform::XlsxReader::firstSheet(bytes));
    } catch (const platform::XlsxTooLarge&) {
        throw sheetTooLarge();
    } catch (const platform::XlsxError&) {
        throw QuickOrderFileError(QStringLiteral("Dosya okunamadı: XLSX çalışma kitabı değil ya da bozuk."));
    } catch (const std::bad_alloc&) {
        throw sheetTooLarge();
    }
}

}  // namespace

QString tooLargeText()
{
    return QStringLiteral("Miktar en fazla %1 olabilir").arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(MaxQuantity));
}

std::optional<int> readQuantity(const QString& text, QString* problem)
{
    static const QRegularExpression grouped(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+)(?:,0+)?$"));
    static const QRegularExpression plain(QStringLiteral("^([0-9]+)(?:,0+)?$"));
    static const QRegularExpression fraction(QStringLiteral("^[0-9.]*[0-9],[0-9]+$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = grouped.match(trimmed);
    if (!match.hasMatch())
        match = plain.match(trimmed);
    if (!match.hasMatch()) {
        // "1,5" is reported as not whole, "-3" as not above zero, and the rest, such as "12.5"
        // with its incomplete group, as unreadable.
        if (fraction.match(trimmed).hasMatch())
            *problem = QStringLiteral("Miktar tam sayı olmalı: ") + trimmed;
        else if (trimmed.startsWith(u'-'))
            *problem = QStringLiteral("Miktar sıfırdan büyük olmalı");
        else
            *problem = QStringLiteral("Miktar okunamadı: ") + trimmed.left(20);
        return std::nullopt;
    }
    const QString digits = match.captured(1).remove(u'.');
    bool ok = false;
    // More than 12 digits are not converted; ok then stays false, which separates "too large" from
    // a real zero in the two checks below.
    const qlonglong value = digits.size() <= 12 ? digits.toLongLong(&ok) : 0;
    if (ok && value == 0) {
        *problem = QStringLiteral("Miktar sıfırdan büyük olmalı");
        return std::nullopt;
    }
    if (!ok || value > MaxQuantity) {
        *problem = tooLargeText();
        return std::nullopt;
    }
    problem->clear();
    return int(value);
}

std::vector<QuickOrderLine> fromText(const QString& text)
{
    std::vector<QuickOrderLine> lines;
    const QStringList rows = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    Columns columns;
    bool firstFilled = true;
    // The index runs over empty rows too, so the reported number is the row's place in the text.
    for (int i = 0; i < rows.size(); ++i) {
        const QString& row = rows[i];
        if (row.trimmed().isEmpty())
            continue;
        // Only the first filled row can be a header; a later row of column names is treated as
        // data.
        if (firstFilled) {
            firstFilled = false;
            if (const std::optional<Columns> header = headerOf(row)) {
                columns = *header;
                continue;
            }
        }
        lines.push_back(lineOf(i + 1, row, columns));
    }
    return lines;
}

QString fileText(const QString& fileName)
{
    QFile file(fileName);
    const QString name = QFileInfo(fileName).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw QuickOrderFileError(QStringLiteral("Dosya açılamadı: ") + name);
    if (file.size() > MaxFileSize)
        throw QuickOrderFileError(QStringLiteral("Dosya çok büyük (en fazla 20 MB): ") + name);
    const QByteArray bytes = file.readAll();
    // The content decides, not the file extension, so a renamed workbook is still read as one.
    if (platform::ZipArchive::looksLikeZip(bytes))
        return workbookText(bytes);
    // Tested before the text check so that the user is told how to convert the file, not merely
    // that it is no list.
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw QuickOrderFileError(QStringLiteral("Eski Excel (.xls) dosyası okunamaz; dosyayı XLSX ya da CSV olarak "
                                                 "kaydedip tekrar deneyiniz."));
    const QString text = decodedText(bytes);
    if (!isText(text))
        throw QuickOrderFileError(QStringLiteral("Dosya bir CSV, metin ya da XLSX dosyası değil: ") + name);
    return text;
}

}  // namespace kv::basket::QuickOrderInput
