/*
 * Writes a command result as lines of text that stay one line per row. printResult chooses between
 * rows and a count, then adds the output parameters; cellText formats values for both.
 */
#include "server/tools/ResultPrinter.h"
#include "server/engine/SqliteValue.h"

namespace kv::server {
namespace {

QString escaped(QString text)
{
    // The backslash goes first; done later, it would double the backslashes that the other
    // replacements add.
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.userType()) {
    case QMetaType::QDateTime:
        return sqlitevalue::dateTimeText(value.toDateTime());
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default:
        return escaped(value.toString());
    }
}

void printRows(const db::ResultSet& rows, QTextStream& out)
{
    QStringList header;
    for (const QString& column : rows.columns())
        header << escaped(column);
    out << header.join(u'\t') << '\n';
    for (const db::ResultSet::Row& row : rows.rows()) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << cellText(value);
        out << cells.join(u'\t') << '\n';
    }
}

}  // namespace

void printResult(const db::CommandResult& result, QTextStream& out)
{
    // Columns decide, not rows, so an empty query result still prints its header. A negative count
    // without columns prints nothing.
    if (result.rows.columnCount() > 0)
        printRows(result.rows, out);
    else if (result.rowsAffected >= 0)
        out << QStringLiteral("(%1 rows affected)").arg(result.rowsAffected) << '\n';
    for (const db::Param& output : result.outputs)
        out << '@' << output.name << '\t' << cellText(output.value) << '\n';
    // Pushes the buffered text out before the caller goes on.
    out.flush();
}

}  // namespace kv::server
