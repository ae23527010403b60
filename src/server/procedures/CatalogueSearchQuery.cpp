/*
 * Reduces typed search text to compact words plus one compact form of the whole text, then renders
 * both as full-text match expressions. The map from loadRobot() goes into the constructor, which
 * swaps listed misspellings before the expression methods run. matchExpression() joins prefix
 * terms, while the two exact methods look for the whole text in one column.
 */
#include "server/procedures/CatalogueSearchQuery.h"
#include "server/engine/Database.h"
#include "server/procedures/CatalogueText.h"
#include <QRegularExpression>

namespace kv::server {

CatalogueSearchQuery::CatalogueSearchQuery(const QString& typed, const QHash<QString, QString>& wrongToCorrect)
    : m_blank(typed.trimmed().isEmpty()), m_compact(cataloguetext::compactCode(typed))
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : typed.split(blanks, Qt::SkipEmptyParts)) {
        const QString compact = cataloguetext::compactCode(word);
        if (compact.isEmpty())
            continue;
        // value() gives an empty string for a word with no entry, and the typed word then stays.
        const QString correct = wrongToCorrect.value(compact);
        m_words << (correct.isEmpty() ? compact : correct);
    }
    m_words.removeDuplicates();
}

QHash<QString, QString> CatalogueSearchQuery::loadRobot(Database& db)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    QHash<QString, QString> wrongToCorrect;
    const db::ResultSet rows = db.query(QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot"));
    for (const db::ResultSet::Row& row : rows.rows()) {
        const QString correct = cataloguetext::compactCode(row[0].toString());
        if (correct.isEmpty())
            continue;
        for (const QString& wrong : row[1].toString().split(separators, Qt::SkipEmptyParts))
            wrongToCorrect.insert(cataloguetext::compactCode(wrong), correct);
    }
    // A piece such as "-" compacts to nothing, so its empty key is dropped here.
    wrongToCorrect.remove(QString());
    return wrongToCorrect;
}

QString CatalogueSearchQuery::quoted(const QString& token)
{
    QString inner = token;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CatalogueSearchQuery::matchExpression() const
{
    QStringList terms;
    for (const QString& word : m_words)
        terms << quoted(word) + QLatin1Char('*');
    const QString allWords = QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    // A single unswapped word equals the whole text, so its prefix search over all columns covers
    // the kod and oem one. With no swaps, "0 986-452" gives ({kod oem} : "0986452"*) OR ("0"* AND
    // "986452"*).
    if (m_words.size() == 1 && m_words.front() == m_compact)
        return allWords;
    return QStringLiteral("({kod oem} : %1*) OR %2").arg(quoted(m_compact), allWords);
}

QString CatalogueSearchQuery::exactCodeExpression() const
{
    return QStringLiteral("kod : ") + quoted(m_compact);
}

QString CatalogueSearchQuery::exactOemExpression() const
{
    return QStringLiteral("oem : ") + quoted(m_compact);
}

}  // namespace kv::server
