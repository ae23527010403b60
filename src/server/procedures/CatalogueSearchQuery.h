#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace kv::server {

class Database;

// Turns the typed quick-search text into full-text match expressions. Every word must match
// (in any order) the start of a code, an OEM number or a word of the name or brand; the whole
// text with its separators removed may also match the start of a code. A word listed as a wrong
// spelling in tb_robot searches for its correct word. The expressions are built only from
// tokens quoted here (letters and digits inside double quotes), never from the typed syntax.
class CatalogueSearchQuery {
public:
    // wrongToCorrect: folded wrong spelling -> folded correct word.
    CatalogueSearchQuery(const QString& typed, const QHash<QString, QString>& wrongToCorrect);

    static QHash<QString, QString> loadRobot(Database& db);

    bool isBlank() const { return m_blank; }            // nothing typed: no text filter
    bool canMatch() const { return !m_words.isEmpty(); }  // typed text with letters or digits
    QString matchExpression() const;       // rows the text finds
    QString exactCodeExpression() const;   // rows whose own code is the whole text
    QString exactOemExpression() const;    // rows with an OEM number equal to the whole text

private:
    static QString quoted(const QString& token);

    bool m_blank = true;
    QString m_compact;
    QStringList m_words;
};

}  // namespace kv::server
