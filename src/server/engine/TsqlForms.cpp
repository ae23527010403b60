#include "server/engine/TsqlForms.h"
#include "db/DbError.h"
#include <QStringList>

namespace kv::server {
namespace {

using Kind = SqlToken::Kind;
using Tokens = std::vector<SqlToken>;
constexpr size_t kNone = size_t(-1);

size_t solidAfter(const Tokens& tokens, size_t from)
{
    while (from < tokens.size() && tokens[from].isBlank())
        ++from;
    return from;
}

size_t solidBefore(const Tokens& tokens, size_t at)
{
    while (at-- > 0) {
        if (!tokens[at].isBlank())
            return at;
    }
    return kNone;
}

bool symbolAt(const Tokens& tokens, size_t at, char16_t symbol)
{
    return at < tokens.size() && tokens[at].isSymbol(symbol);
}

// A word written as part of a qualified name (t.LIMIT, LIMIT.x) is a name, not a keyword.
bool qualified(const Tokens& tokens, size_t at)
{
    const size_t before = solidBefore(tokens, at);
    return (before != kNone && tokens[before].isSymbol(u'.')) || symbolAt(tokens, solidAfter(tokens, at + 1), u'.');
}

// SQLite's own functions that SQL Server does not know (ISNULL, LEN, SUBSTRING are its names).
bool sqliteOnlyFunction(const SqlToken& token)
{
    static const QStringList names{"IFNULL", "SUBSTR", "GROUP_CONCAT", "INSTR", "PRINTF", "STRFTIME",
                                   "JULIANDAY", "TYPEOF", "LENGTH"};
    return token.kind == Kind::Word && names.contains(token.text.toString(), Qt::CaseInsensitive);
}

[[noreturn]] void incorrectSyntaxNear(QStringView near)
{
    throw db::DbError(QStringLiteral("Incorrect syntax near '%1'.").arg(near));
}

bool isCompoundOperator(const SqlToken& token)
{
    return token.isWord(u"UNION") || token.isWord(u"EXCEPT") || token.isWord(u"INTERSECT");
}

// The index of the ')' closing the '(' at `open`; the end when it is not closed.
size_t closingParenthesis(const Tokens& tokens, size_t open)
{
    int depth = 0;
    for (size_t at = open; at < tokens.size(); ++at) {
        if (tokens[at].isSymbol(u'('))
            ++depth;
        else if (tokens[at].isSymbol(u')') && --depth == 0)
            return at;
    }
    return tokens.size();
}

// The first token of the SELECT holding `at`: after the '(' around it, a ';' or the start.
size_t scopeStart(const Tokens& tokens, size_t at)
{
    int depth = 0;
    while (at-- > 0) {
        if (tokens[at].isSymbol(u')'))
            ++depth;
        else if (tokens[at].isSymbol(u'(') && depth-- == 0)
            return at + 1;
        else if (tokens[at].isSymbol(u';') && depth == 0)
            return at + 1;
    }
    return 0;
}

// The first token after the SELECT holding `at`: its closing ')', a ';' or the end.
size_t scopeEnd(const Tokens& tokens, size_t at)
{
    int depth = 0;
    for (; at < tokens.size(); ++at) {
        if (tokens[at].isSymbol(u'('))
            ++depth;
        else if (tokens[at].isSymbol(u')') && depth-- == 0)
            return at;
        else if (tokens[at].isSymbol(u';') && depth == 0)
            return at;
    }
    return tokens.size();
}

// The first token in [from, to) at parenthesis depth 0 that `wanted` accepts; `to` for none.
template <typename Wanted>
size_t firstAtTopLevel(const Tokens& tokens, size_t from, size_t to, Wanted wanted)
{
    int depth = 0;
    for (size_t at = from; at < to; ++at) {
        if (tokens[at].isSymbol(u'('))
            ++depth;
        else if (tokens[at].isSymbol(u')'))
            --depth;
        else if (depth == 0 && wanted(tokens[at]))
            return at;
    }
    return to;
}

// The SELECT whose TOP stands at `top` (SELECT TOP, SELECT DISTINCT TOP, SELECT ALL TOP).
size_t selectOfTop(const Tokens& tokens, size_t top)
{
    size_t before = solidBefore(tokens, top);
    if (before != kNone && (tokens[before].isWord(u"DISTINCT") || tokens[before].isWord(u"ALL")))
        before = solidBefore(tokens, before);
    return before != kNone && tokens[before].isWord(u"SELECT") ? before : kNone;
}

size_t firstTop(const Tokens& tokens)
{
    for (size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].isWord(u"TOP") && selectOfTop(tokens, at) != kNone)
            return at;
    }
    return kNone;
}

QString textOf(const Tokens& tokens, size_t from, size_t to)
{
    QString text;
    for (size_t at = from; at < to && at < tokens.size(); ++at)
        text += tokens[at].text;
    return text;
}

// The text with the TOP at `top` written as a LIMIT at the end of its SELECT.
QString movedTop(const Tokens& tokens, size_t top)
{
    const size_t select = selectOfTop(tokens, top);
    const size_t count = solidAfter(tokens, top + 1);
    if (count >= tokens.size())
        incorrectSyntaxNear(QStringLiteral("TOP"));
    if (tokens[count].kind != Kind::Number && !tokens[count].isSymbol(u'('))
        incorrectSyntaxNear(tokens[count].text);
    size_t afterCount = tokens[count].isSymbol(u'(') ? closingParenthesis(tokens, count) + 1 : count + 1;
    const QString limit = textOf(tokens, count, afterCount);
    const size_t following = solidAfter(tokens, afterCount);
    if (following < tokens.size()
        && (tokens[following].isWord(u"PERCENT")
            || (tokens[following].isWord(u"WITH") && solidAfter(tokens, following + 1) < tokens.size()
                && tokens[solidAfter(tokens, following + 1)].isWord(u"TIES"))))
        throw db::DbError(QStringLiteral("TOP ... PERCENT and TOP ... WITH TIES are not supported by the stand-in."));
    if (afterCount < tokens.size() && tokens[afterCount].kind == Kind::Space)
        ++afterCount;

    // A member of a UNION / EXCEPT / INTERSECT is limited alone, inside a SELECT of its own;
    // the ORDER BY after the last member orders the whole compound.
    const size_t start = scopeStart(tokens, select), end = scopeEnd(tokens, afterCount);
    const bool compoundBefore = firstAtTopLevel(tokens, start, select, isCompoundOperator) < select;
    size_t memberEnd = firstAtTopLevel(tokens, afterCount, end, isCompoundOperator);
    const bool wrap = compoundBefore || memberEnd < end;
    if (compoundBefore && memberEnd == end)
        memberEnd = firstAtTopLevel(tokens, afterCount, end, [](const SqlToken& t) { return t.isWord(u"ORDER"); });
    const size_t last = solidBefore(tokens, memberEnd);

    QString text;
    for (size_t at = 0; at < tokens.size(); ++at) {
        if (at == select && wrap)
            text += QStringLiteral("SELECT * FROM (");
        if (at < top || at >= afterCount)
            text += tokens[at].text;
        if (at == last)
            text += QStringLiteral(" LIMIT ") + limit + (wrap ? QStringLiteral(")") : QString());
    }
    return text;
}

}  // namespace

void refuseSqliteOnlyForms(const Tokens& tokens)
{
    for (size_t at = 0; at < tokens.size(); ++at) {
        const SqlToken& token = tokens[at];
        if (token.isSymbol(u'|') && symbolAt(tokens, at + 1, u'|'))
            incorrectSyntaxNear(u"|");
        if (token.kind != Kind::Word || qualified(tokens, at))
            continue;
        if (token.isWord(u"LIMIT"))
            incorrectSyntaxNear(token.text);
        if (sqliteOnlyFunction(token) && symbolAt(tokens, solidAfter(tokens, at + 1), u'('))
            throw db::DbError(QStringLiteral("'%1' is not a recognized built-in function name.").arg(token.text));
    }
}

QString selectTopAsLimit(const Tokens& tokens)
{
    QString text;
    Tokens current = tokens;
    for (size_t top = firstTop(current); top != kNone; top = firstTop(current)) {
        text = movedTop(current, top);
        current = tokenizeSql(text);
    }
    return text;
}

}  // namespace kv::server
