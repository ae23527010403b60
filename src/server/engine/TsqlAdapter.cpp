/*
 * Turns one T-SQL statement into SQLite text or into a procedure call with its arguments. adapt
 * answers from the cache or calls translate, which tokenizes the text, applies the refusals, moves
 * TOP into a LIMIT and tokenizes again if that changed anything. The token list then goes one of
 * four ways: procedure call, transaction statement, INSERT with OUTPUT, or the general rewrite,
 * which copies token by token and replaces what SQLite writes differently. Tokens only view the
 * characters of the text they were cut from, so that text has to outlive them.
 */
#include "server/engine/TsqlAdapter.h"
#include "db/DbError.h"
#include "server/engine/TsqlForms.h"
#include <optional>

namespace kv::server {
namespace {

using Kind = SqlToken::Kind;
using Tokens = std::vector<SqlToken>;

constexpr int kMaxCachedStatements = 2000;

// The index of the first token at or after `from` that is not blank or comment.
size_t nextSolid(const Tokens& tokens, size_t from)
{
    // Gives tokens.size() when only blanks are left, and a `from` already past the end comes back
    // unchanged. Callers therefore test the result with >= or < against the size before indexing,
    // and may chain calls without checking between them.
    while (from < tokens.size() && tokens[from].isBlank())
        ++from;
    return from;
}

bool solidIs(const Tokens& tokens, size_t from, char16_t symbol)
{
    const size_t at = nextSolid(tokens, from);
    return at < tokens.size() && tokens[at].isSymbol(symbol);
}

[[noreturn]] void syntaxError(const Tokens& tokens, size_t at)
{
    const QString near = at < tokens.size() ? tokens[at].text.toString() : QStringLiteral("end of statement");
    throw db::DbError(QStringLiteral("Incorrect syntax near '%1'.").arg(near));
}

// A quoted piece without its closing mark swallows the rest of the text; SQL Server refuses
// such a statement instead of running what is left, and so does the stand-in.
void refuseUnterminated(const Tokens& tokens)
{
    if (tokens.empty())
        return;
    // An unclosed piece runs to the end of the text, so looking at the last token is enough.
    const SqlToken& last = tokens.back();
    const QStringView text = last.text;
    auto closedBy = [&](QStringView opening, QChar close) {
        if (text.size() < opening.size() + 1 || text.back() != close)
            return false;
        // The run stops short of the opening mark. 'it'' ends in two marks, an even run, so both
        // belong to the content and the literal is open; 'it''' ends in three, so the last one
        // closes it.
        qsizetype quotes = 0;  // a doubled closing mark stands for itself: count the run
        for (qsizetype i = text.size() - 1; i >= opening.size() && text[i] == close; --i)
            ++quotes;
        return quotes % 2 == 1;
    };
    QStringView rest;
    switch (last.kind) {
    case Kind::String:
        if (closedBy(u"'", u'\''))
            return;
        rest = text.mid(1);
        break;
    case Kind::NString:
        if (closedBy(u"N'", u'\''))
            return;
        rest = text.mid(2);
        break;
    case Kind::QuotedName:
        if (closedBy(u"\"", u'"'))
            return;
        rest = text.mid(1);
        break;
    case Kind::BracketName:
        if (closedBy(u"[", u']'))
            return;
        rest = text.mid(1);
        break;
    case Kind::Comment:
        if (!text.startsWith(u"/*") || (text.size() >= 4 && text.endsWith(u"*/")))
            return;
        throw db::DbError(QStringLiteral("Missing end comment mark '*/'."));
    default:
        return;
    }
    throw db::DbError(QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(rest));
}

bool isDbo(const SqlToken& token)
{
    return (token.kind == Kind::Word || token.kind == Kind::BracketName || token.kind == Kind::QuotedName)
        && token.name().compare(u"dbo", Qt::CaseInsensitive) == 0;
}

// "WITH ( NOLOCK [, hint ...] )" starting at `with`: the index after ')', or nothing.
std::optional<size_t> tableHintsEnd(const Tokens& tokens, size_t with)
{
    // All or nothing: one word outside this list, as in WITH (NOLOCK, INDEX(1)), gives nothing and
    // the whole clause stays in the statement. A common table expression, WITH x AS (...), fails
    // at the first test because no '(' follows WITH directly.
    static const QStringList hints{"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK", "READPAST",
                                   "TABLOCK", "TABLOCKX", "XLOCK", "PAGLOCK", "NOWAIT", "READCOMMITTED"};
    size_t at = nextSolid(tokens, with + 1);
    if (at >= tokens.size() || !tokens[at].isSymbol(u'('))
        return std::nullopt;
    for (;;) {
        at = nextSolid(tokens, at + 1);
        if (at >= tokens.size() || tokens[at].kind != Kind::Word
            || !hints.contains(tokens[at].text.toString(), Qt::CaseInsensitive))
            return std::nullopt;
        at = nextSolid(tokens, at + 1);
        if (at < tokens.size() && tokens[at].isSymbol(u')'))
            return at + 1;
        if (at >= tokens.size() || !tokens[at].isSymbol(u','))
            return std::nullopt;
    }
}

// An empty result means the token keeps its name. The caller must also see a '(' after the word,
// or the LEFT of a LEFT JOIN would be renamed too.
QString renamedFunction(const SqlToken& token)
{
    if (token.isWord(u"ISNULL"))
        return QStringLiteral("IFNULL");
    if (token.isWord(u"LEFT"))
        return QStringLiteral("kv_left");
    if (token.isWord(u"RIGHT"))
        return QStringLiteral("kv_right");
    return {};
}

QString quotedName(QStringView bracketed)
{
    // Undoes the doubling of ']' and applies that of '"', so a]]b"c comes out as "a]b""c".
    QString name = bracketed.toString();
    name.replace(QStringLiteral("]]"), QStringLiteral("]")).replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

// Declared ahead because the two call each other: rewrite asks likeRangeColumn about a LIKE, and
// likeRangeColumn rewrites the column it finds.
QString rewrite(const Tokens& tokens);

bool isName(const SqlToken& token)
{
    return token.kind == Kind::Word || token.kind == Kind::BracketName || token.kind == Kind::QuotedName;
}

// The index of the last token at or before `from` that is not blank or comment; npos for none.
size_t previousSolid(const Tokens& tokens, size_t from)
{
    // Counting from one above lets the unsigned index reach token 0 and still end. A `from` of
    // npos wraps to 0 and gives npos again; any other `from` must be a valid index.
    for (size_t at = from + 1; at-- > 0;) {
        if (!tokens[at].isBlank())
            return at;
    }
    return std::string::npos;
}

// "column LIKE :param" (a plain or qualified column, no ESCAPE, no NOT before it) gets the
// range of texts its pattern can match, so the column's index narrows the search:
// "column LIKE :p AND column >= kv_like_low(:p) AND column < kv_like_high(:p)". The
// text of the column as rewritten; empty when the LIKE is not of that form.
QString likeRangeColumn(const Tokens& tokens, size_t like)
{
    const size_t parameter = nextSolid(tokens, like + 1);
    if (parameter >= tokens.size() || tokens[parameter].kind != Kind::Parameter)
        return {};
    // The range functions receive the parameter alone, so they could not know which character
    // ESCAPE declares.
    const size_t after = nextSolid(tokens, parameter + 1);
    if (after < tokens.size() && tokens[after].isWord(u"ESCAPE"))
        return {};
    size_t last = like == 0 ? std::string::npos : previousSolid(tokens, like - 1);
    // Keywords are plain words to the tokenizer. Without this list the END of "CASE ... END LIKE
    // :p" or the NOT of "name NOT LIKE :p" would be taken for a column.
    static const QStringList keywords{"NOT", "END", "THEN", "ELSE", "WHEN", "CASE", "AND", "OR", "WHERE", "ON",
                                      "IS", "NULL", "SELECT", "BY", "HAVING"};
    if (last == std::string::npos || !isName(tokens[last])
        || (tokens[last].kind == Kind::Word && keywords.contains(tokens[last].text.toString(), Qt::CaseInsensitive)))
        return {};
    // Walks left over "owner." pairs, blanks between them allowed, until `first` stands on the
    // leftmost part: for dbo.orders.name it ends on dbo, and rewrite drops that prefix later.
    size_t first = last;
    for (;;) {
        const size_t dot = first == 0 ? std::string::npos : previousSolid(tokens, first - 1);
        if (dot == std::string::npos || !tokens[dot].isSymbol(u'.'))
            break;
        const size_t owner = dot == 0 ? std::string::npos : previousSolid(tokens, dot - 1);
        if (owner == std::string::npos || !isName(tokens[owner]))
            return {};
        first = owner;
    }
    // NOT binds tighter than AND, so "NOT name LIKE :p" with a range added would mean "(NOT name
    // LIKE :p) AND name >= ...", which loses the rows outside the range that should match.
    const size_t before = first == 0 ? std::string::npos : previousSolid(tokens, first - 1);
    if (before != std::string::npos && tokens[before].isWord(u"NOT"))
        return {};
    return rewrite(Tokens(tokens.begin() + std::ptrdiff_t(first), tokens.begin() + std::ptrdiff_t(last) + 1));
}

QString rewrite(const Tokens& tokens)
{
    QString sql;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.isWord(u"LIKE")) {
            if (const QString column = likeRangeColumn(tokens, i); !column.isEmpty()) {
                const size_t parameter = nextSolid(tokens, i + 1);
                const QString name = tokens[parameter].text.toString();
                // The column itself was already copied by earlier passes, so the text starts at
                // LIKE. AND binds tighter than OR, so the added terms stay with this LIKE in an OR
                // without parentheses. The two-argument arg() fills all places in one pass;
                // chained calls would also replace a "%2" inside the name just inserted.
                sql += QStringLiteral("LIKE %1 AND %2 >= kv_like_low(%1) AND %2 < kv_like_high(%1)").arg(name, column);
                i = parameter;
                continue;
            }
        }
        if (isDbo(token) && i + 1 < tokens.size() && tokens[i + 1].isSymbol(u'.')) {
            // Skips the dot, and the loop's own step then moves past it. A dbo with no dot
            // directly after it is copied like other names.
            ++i;
            continue;
        }
        if (const QString renamed = renamedFunction(token); !renamed.isEmpty() && solidIs(tokens, i + 1, u'(')) {
            sql += renamed;
            continue;
        }
        if (const auto end = token.isWord(u"WITH") ? tableHintsEnd(tokens, i) : std::nullopt) {
            // One less than the index after ')', because the loop adds one.
            i = *end - 1;
            continue;
        }
        if (token.kind == Kind::NString)
            sql += token.text.mid(1);
        else if (token.kind == Kind::BracketName)
            sql += quotedName(token.name());
        else
            sql += token.text;
    }
    return sql;
}

QStringList solidWords(const Tokens& tokens)
{
    QStringList words;
    for (const SqlToken& token : tokens) {
        if (token.isBlank() || token.isSymbol(u';'))
            continue;
        // Anything but a plain word becomes "?": it still counts towards the length but can't
        // match a keyword, so a bracketed transaction name is accepted in its place.
        words << (token.kind == Kind::Word ? token.text.toString().toUpper() : QStringLiteral("?"));
    }
    return words;
}

// BEGIN TRAN[SACTION], COMMIT [TRAN[SACTION]] and ROLLBACK [TRAN[SACTION]], each with an
// optional transaction name.
QString transactionStatement(const Tokens& tokens)
{
    // "begin tran t1;" gives BEGIN, TRAN, T1 and so "BEGIN DEFERRED"; the name is dropped. A lone
    // BEGIN, or one followed by another word, gives an empty text, which tells translate to go on
    // with the other forms.
    const QStringList words = solidWords(tokens);
    if (words.isEmpty() || words.size() > 3)
        return {};
    const bool tran = words.size() > 1 && (words[1] == u"TRAN" || words[1] == u"TRANSACTION");
    if (words[0] == u"BEGIN" && tran)
        return QStringLiteral("BEGIN DEFERRED");
    if ((words[0] == u"COMMIT" || words[0] == u"ROLLBACK") && (words.size() == 1 || tran))
        return words[0];
    return {};
}

QStringList parameterNames(const Tokens& tokens)
{
    // Keeps the order of first appearance and the first spelling: :Id and a later :ID count as
    // one.
    QStringList names;
    for (const SqlToken& token : tokens)
        if (token.kind == Kind::Parameter && !names.contains(token.name().toString(), Qt::CaseInsensitive))
            names << token.name().toString();
    return names;
}

QVariant numberValue(QStringView text, bool negative)
{
    bool whole = false;
    const qlonglong integer = text.toLongLong(&whole);
    if (whole) {
        // The sign is applied before the range is tested, so 2147483648 with a minus fits an int,
        // while without it the value stays a qlonglong. Text that is no whole number, or is too
        // large for a qlonglong, is read as a double below.
        const qlonglong value = negative ? -integer : integer;
        return value >= INT_MIN && value <= INT_MAX ? QVariant(int(value)) : QVariant(value);
    }
    return QVariant(negative ? -text.toDouble() : text.toDouble());
}

QString literalText(const SqlToken& token)
{
    // Relies on the literal being closed, which refuseUnterminated has checked by now: the first
    // and last marks are cut off unseen. N'it''s' gives it's.
    const QStringView quoted = token.kind == Kind::NString ? token.text.mid(1) : token.text;
    return quoted.mid(1, quoted.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
}

// "OUTPUT INSERTED.a [, INSERTED.b ...]" of an INSERT, between its column list and its VALUES or
// SELECT: the tokens it spans and the columns it names as rewritten.
struct InsertedOutput {
    // The span is half-open: `begin` is the OUTPUT word, `end` the index after the last column
    // name.
    size_t begin = 0;
    size_t end = 0;
    QStringList columns;
};

std::optional<InsertedOutput> insertedOutput(const Tokens& tokens)
{
    const size_t first = nextSolid(tokens, 0);
    if (first >= tokens.size() || !tokens[first].isWord(u"INSERT"))
        return std::nullopt;
    // Only an OUTPUT outside parentheses counts, so a column of that name in the column list is
    // passed over.
    int depth = 0;
    for (size_t at = first + 1; at < tokens.size(); ++at) {
        if (tokens[at].isSymbol(u'('))
            ++depth;
        else if (tokens[at].isSymbol(u')'))
            --depth;
        if (depth != 0 || !tokens[at].isWord(u"OUTPUT"))
            continue;
        InsertedOutput output{at, at, {}};
        for (size_t next = nextSolid(tokens, at + 1);;) {
            const size_t dot = nextSolid(tokens, next + 1);
            const size_t column = nextSolid(tokens, dot + 1);
            // Either index may lie past the end here, so each is tested before its token is read.
            // Once OUTPUT is found, a malformed list is an error and no longer "no output".
            if (next >= tokens.size() || !tokens[next].isWord(u"INSERTED") || dot >= tokens.size()
                || !tokens[dot].isSymbol(u'.') || column >= tokens.size() || !isName(tokens[column]))
                syntaxError(tokens, next);
            output.columns << rewrite(Tokens{tokens[column]});
            output.end = column + 1;
            next = nextSolid(tokens, column + 1);
            if (next >= tokens.size() || !tokens[next].isSymbol(u','))
                return output;
            next = nextSolid(tokens, next + 1);
        }
    }
    return std::nullopt;
}

// SQL Server returns the written row's values by "OUTPUT INSERTED.col" before VALUES; SQLite by
// "RETURNING col" at the statement's end (a closing ';' dropped).
QString insertReturning(const Tokens& tokens, const InsertedOutput& output)
{
    // "INSERT INTO t (a) OUTPUT INSERTED.id VALUES (:a);" is cut around the OUTPUT part and at the
    // ';', then ends in "VALUES (:a) RETURNING id". `last` can't fall below output.end, which
    // keeps the second range valid.
    size_t last = tokens.size();
    const size_t end = previousSolid(tokens, tokens.size() - 1);
    if (end != std::string::npos && end >= output.end && tokens[end].isSymbol(u';'))
        last = end;
    const Tokens before(tokens.begin(), tokens.begin() + std::ptrdiff_t(output.begin));
    const Tokens after(tokens.begin() + std::ptrdiff_t(output.end), tokens.begin() + std::ptrdiff_t(last));
    return (rewrite(before) + rewrite(after)).trimmed() + QStringLiteral(" RETURNING ") + output.columns.join(u", ");
}

// One argument at `at`; returns the index after it (and after an OUTPUT marker).
size_t readArgument(const Tokens& tokens, size_t at, std::vector<ProcArgument>& arguments)
{
    // The minus is a token of its own, and only a number may follow it; -:p or -'x' is a syntax
    // error.
    const bool negative = at < tokens.size() && tokens[at].isSymbol(u'-');
    if (negative)
        at = nextSolid(tokens, at + 1);
    if (at >= tokens.size())
        syntaxError(tokens, at);
    const SqlToken& token = tokens[at];
    if (token.kind == Kind::Parameter && !negative)
        arguments.push_back({token.name().toString(), {}});
    else if ((token.kind == Kind::String || token.kind == Kind::NString) && !negative)
        arguments.push_back({{}, literalText(token)});
    else if (token.kind == Kind::Number)
        arguments.push_back({{}, numberValue(token.text, negative)});
    else if ((token.isWord(u"NULL") || token.isWord(u"DEFAULT")) && !negative)
        arguments.push_back({});
    else
        syntaxError(tokens, at);
    const size_t after = nextSolid(tokens, at + 1);
    // The marker is skipped without being recorded in the argument.
    if (after < tokens.size() && (tokens[after].isWord(u"OUTPUT") || tokens[after].isWord(u"OUT")))
        return nextSolid(tokens, after + 1);
    return after;
}

// "EXEC [schema.]name [argument {, argument}] [;]" after the EXEC keyword.
AdaptedStatement procedureCall(const Tokens& tokens, size_t at)
{
    AdaptedStatement call;
    for (;;) {
        at = nextSolid(tokens, at);
        const bool isName = at < tokens.size()
            && (tokens[at].kind == Kind::Word || tokens[at].kind == Kind::BracketName
                || tokens[at].kind == Kind::QuotedName);
        if (!isName)
            syntaxError(tokens, at);
        // Overwritten for each part of a dotted name, so dbo.usp_x leaves usp_x.
        call.procedure = tokens[at].name().toString();
        if (at + 1 >= tokens.size() || !tokens[at + 1].isSymbol(u'.'))
            break;
        at += 2;
    }
    at = nextSolid(tokens, at + 1);
    while (at < tokens.size() && !tokens[at].isSymbol(u';')) {
        at = readArgument(tokens, at, call.arguments);
        // Named arguments are not read: "EXEC p @id = 5" takes @id as the argument and then fails
        // at the equals sign.
        if (at < tokens.size() && tokens[at].isSymbol(u','))
            at = nextSolid(tokens, at + 1);
        else if (at < tokens.size() && !tokens[at].isSymbol(u';'))
            syntaxError(tokens, at);
    }
    // One call per text: after the ';' only blanks and comments may follow.
    if (at < tokens.size() && nextSolid(tokens, at + 1) < tokens.size())
        syntaxError(tokens, nextSolid(tokens, at + 1));
    return call;
}

}  // namespace

TsqlAdapter::TsqlAdapter(KnownProcedure knownProcedure) : m_knownProcedure(std::move(knownProcedure)) {}

AdaptedStatement TsqlAdapter::translate(const QString& text, const KnownProcedure& knownProcedure)
{
    const Tokens written = tokenizeSql(text);
    refuseUnterminated(written);
    // Must run before selectTopAsLimit, whose output contains the very LIMIT that is refused here.
    refuseSqliteOnlyForms(written);
    // Empty when there is no TOP to move. It has to stay a named local, as the tokens made from it
    // view its characters.
    const QString limited = selectTopAsLimit(written);
    const Tokens tokens = limited.isEmpty() ? written : tokenizeSql(limited);
    const size_t first = nextSolid(tokens, 0);
    if (first < tokens.size() && (tokens[first].isWord(u"EXEC") || tokens[first].isWord(u"EXECUTE")))
        return procedureCall(tokens, first + 1);
    // The function may be empty, and calling an empty std::function throws, hence the test before
    // the call. The name is itself the first token here, so procedureCall starts at `first`, not
    // after it.
    if (first < tokens.size() && tokens[first].kind == Kind::Word && knownProcedure
        && knownProcedure(tokens[first].name().toString()))
        return procedureCall(tokens, first);
    AdaptedStatement statement;
    statement.sql = transactionStatement(tokens);
    // Read while sql can hold only a transaction statement; after the rewrite below, other text
    // starting with BEGIN would be flagged too.
    statement.beginsClientTransaction = statement.sql.startsWith(QStringLiteral("BEGIN"));
    if (const auto output = statement.sql.isEmpty() ? insertedOutput(tokens) : std::nullopt)
        statement.sql = insertReturning(tokens, *output);
    else if (statement.sql.isEmpty())
        statement.sql = rewrite(tokens);
    // Taken from the tokens and not from sql, where a LIKE range repeats its parameter.
    statement.parameterNames = parameterNames(tokens);
    return statement;
}

const AdaptedStatement& TsqlAdapter::adapt(const QString& text)
{
    // The key is the exact text, so a different blank or literal makes another entry. The returned
    // reference points into the cache, which a later adapt may empty or rearrange: use or copy it
    // before the next call.
    const auto found = m_cache.constFind(text);
    if (found != m_cache.cend())
        return found.value();
    if (m_cache.size() >= kMaxCachedStatements)
        m_cache.clear();
    // translate runs before the insert, so a statement it throws on is not stored and is examined
    // afresh next time. The answer of m_knownProcedure is stored with the translation and is not
    // asked again while the entry lasts.
    return m_cache.insert(text, translate(text, m_knownProcedure)).value();
}

}  // namespace kv::server
