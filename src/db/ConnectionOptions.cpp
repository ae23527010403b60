/*
 * Splits a connection text into key and value pieces and copies the known ones into named fields;
 * host() and port() cut the data source when asked.
 */
#include "db/ConnectionOptions.h"
#include <QList>
#include <QPair>
#include <QStringList>

namespace kv::db {

QString ConnectionOptions::host() const
{
    const int comma = dataSource.lastIndexOf(u',');
    return (comma < 0 ? dataSource : dataSource.left(comma)).trimmed();
}

int ConnectionOptions::port() const
{
    // With "srv\inst,1433" host() gives "srv\inst" and this gives 1433; a port that is not a
    // number gives 0.
    const int comma = dataSource.lastIndexOf(u',');
    return comma < 0 ? 0 : dataSource.mid(comma + 1).trimmed().toInt();
}

namespace {

// The "Key=Value" pieces of an OLE DB text; a value in double or single quotes may hold ';'
// and its own quote doubled.
QList<QPair<QString, QString>> piecesOf(const QString& text)
{
    QList<QPair<QString, QString>> pieces;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype eq = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        // A piece without '=' before its ';' is skipped, so "abc;Provider=x" still yields the
        // provider.
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) {
            if (semicolon < 0)
                break;
            at = semicolon + 1;
            continue;
        }
        // Lowercase keys let parse() match them however they were written.
        const QString key = text.mid(at, eq - at).trimmed().toLower();
        QString value;
        qsizetype pos = eq + 1;
        const QChar quote = pos < text.size() ? text[pos] : QChar();
        if (quote == u'"' || quote == u'\'') {
            for (++pos; pos < text.size(); ++pos) {
                // Inside quotes ';' is plain text and a doubled quote means one: "a""b;c" gives
                // a"b;c. Without a closing quote the value runs to the end of the text.
                if (text[pos] != quote) {
                    value += text[pos];
                } else if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    value += quote;
                    ++pos;
                } else {
                    ++pos;
                    break;
                }
            }
            // Text between the closing quote and the next ';' is dropped.
            const qsizetype next = text.indexOf(u';', pos);
            at = next < 0 ? text.size() : next + 1;
        } else {
            const qsizetype next = text.indexOf(u';', pos);
            // Unquoted values keep their outer blanks; the length -1 takes the rest of the text.
            value = text.mid(pos, next < 0 ? -1 : next - pos);
            at = next < 0 ? text.size() : next + 1;
        }
        pieces.append({key, value});
    }
    return pieces;
}

}  // namespace

// Splits "Key=Value;Key=Value" as OLE DB does; values may hold '=', and ';' when quoted.
ConnectionOptions ConnectionOptions::parse(const QString& connectionText)
{
    ConnectionOptions options;
    // Unknown keys are ignored, a repeated key overwrites the earlier value, and fields without a
    // key keep their defaults.
    for (const auto& [key, value] : piecesOf(connectionText)) {
        if (key == u"provider")
            options.provider = value;
        else if (key == u"user id")
            options.userId = value;
        else if (key == u"password")
            options.password = value;
        else if (key == u"initial catalog")
            options.initialCatalog = value;
        else if (key == u"data source")
            options.dataSource = value;
        else if (key == u"application name")
            options.applicationName = value;
    }
    return options;
}

}  // namespace kv::db
