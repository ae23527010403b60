/*
 * Splits SQL text into consecutive tokens that leave no character out, so joining their texts
 * gives the input back. tokenizeSql asks next for the token at a position and moves on by its
 * length; next picks the kind from one or two characters and the length helpers measure the run.
 * Tokens are views, so the text passed in must outlive them. An unterminated quote or block
 * comment is not reported but runs to the end of the text.
 */
#include "server/engine/SqlTokenizer.h"
#include <QChar>

namespace kv::server {
namespace {

bool startsWord(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool continuesWord(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

// Length of a quoted run opening at `at`, where a doubled closing quote stands for itself.
qsizetype quotedLength(QStringView text, qsizetype at, QChar close)
{
    // In 'a''b' the quotes at 2 and 3 are skipped as a pair and the one at 5 closes the run, so
    // the length is 6.
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != close)
            continue;
        if (i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1 - at;
    }
    return text.size() - at;  // unterminated: the rest, for SQLite to refuse
}

qsizetype whileLength(QStringView text, qsizetype at, bool (*keep)(QChar))
{
    qsizetype i = at;
    while (i < text.size() && keep(text[i]))
        ++i;
    return i - at;
}

qsizetype numberLength(QStringView text, qsizetype at)
{
    qsizetype i = at;
    auto digits = [&] {
        while (i < text.size() && text[i].isDigit())
            ++i;
    };
    digits();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        digits();
    }
    // The exponent counts only when a digit follows, directly or after a sign: 1e-5 is one number,
    // while 1em is the number 1 and the word em.
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')
        && (text[i + 1].isDigit() || ((text[i + 1] == u'+' || text[i + 1] == u'-') && i + 2 < text.size()
                                      && text[i + 2].isDigit()))) {
        i += 2;
        digits();
    }
    return i - at;
}

qsizetype commentLength(QStringView text, qsizetype at)
{
    if (text[at + 1] == u'-') {
        const qsizetype end = text.indexOf(u'\n', at);
        return (end < 0 ? text.size() : end) - at;
    }
    const qsizetype end = text.indexOf(u"*/", at + 2);
    return (end < 0 ? text.size() : end + 2) - at;
}

SqlToken next(QStringView text, qsizetype at)
{
    using Kind = SqlToken::Kind;
    const QChar c = text[at];
    const QChar after = at + 1 < text.size() ? text[at + 1] : QChar();
    auto token = [&](Kind kind, qsizetype length) { return SqlToken{kind, text.mid(at, length)}; };
    if (c.isSpace())
        return token(Kind::Space, whileLength(text, at, [](QChar ch) { return ch.isSpace(); }));
    if ((c == u'-' && after == u'-') || (c == u'/' && after == u'*'))
        return token(Kind::Comment, commentLength(text, at));
    if (c == u'\'')
        return token(Kind::String, quotedLength(text, at, u'\''));
    // Tested before startsWord, which would take the N as a word and leave the string behind it as
    // a separate token.
    if ((c == u'N' || c == u'n') && after == u'\'')
        return token(Kind::NString, 1 + quotedLength(text, at + 1, u'\''));
    if (c == u'"')
        return token(Kind::QuotedName, quotedLength(text, at, u'"'));
    if (c == u'[')
        return token(Kind::BracketName, quotedLength(text, at, u']'));
    if (startsWord(c))
        return token(Kind::Word, whileLength(text, at, continuesWord));
    if (c.isDigit() || (c == u'.' && after.isDigit()))
        return token(Kind::Number, numberLength(text, at));
    if ((c == u':' || c == u'@') && continuesWord(after) && after != u'$')
        return token(Kind::Parameter, 1 + whileLength(text, at + 1, continuesWord));
    // Like the branches above, this takes at least one character, which is what lets the loop in
    // tokenizeSql reach its end.
    return token(Kind::Symbol, 1);
}

}  // namespace

bool SqlToken::isWord(QStringView word) const
{
    return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(char16_t symbol) const
{
    return kind == Kind::Symbol && text.front() == symbol;
}

QStringView SqlToken::name() const
{
    switch (kind) {
    case Kind::QuotedName:
    case Kind::BracketName:
        // Only the outer quotes go; a doubled one inside stays doubled, so [a]]b] gives a]]b.
        return text.size() >= 2 ? text.mid(1, text.size() - 2) : text;
    case Kind::Parameter:
        return text.mid(1);
    default:
        return text;
    }
}

std::vector<SqlToken> tokenizeSql(QStringView text)
{
    std::vector<SqlToken> tokens;
    for (qsizetype at = 0; at < text.size();) {
        tokens.push_back(next(text, at));
        at += tokens.back().text.size();
    }
    return tokens;
}

}  // namespace kv::server
