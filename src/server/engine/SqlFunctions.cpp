#include "server/engine/SqlFunctions.h"
#include "core/Clock.h"
#include "server/engine/LikePattern.h"
#include "server/engine/NocaseCollation.h"
#include "server/engine/SqliteError.h"
#include "server/engine/SqliteValue.h"
#include "server/engine/TurkishText.h"
#include <QDateTime>
#include <limits>
#include <sqlite3.h>

namespace kv::server {
namespace {

QStringView textArgument(sqlite3_value* value)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QStringView(text, sqlite3_value_bytes16(value) / 2);
}

void resultText(sqlite3_context* context, QStringView text)
{
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void engChange(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 1 || argc > 2) {
        sqlite3_result_error(context, "af_EngChange takes one or two arguments", -1);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, turkishtext::plainLetters(textArgument(argv[0]).toString()));
}

void getDate(sqlite3_context* context, int, sqlite3_value**)
{
    sqlitevalue::setResult(context, Clock::now());
}

// LEFT / RIGHT: the first or last n characters; a negative length is an error as on the server.
template <bool FromRight>
void side(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const sqlite3_int64 length = sqlite3_value_int64(argv[1]);
    if (length < 0) {
        sqlite3_result_error(context, "Invalid length parameter passed to the LEFT or RIGHT function.", -1);
        return;
    }
    const QStringView text = textArgument(argv[0]);
    resultText(context, FromRight ? text.right(qsizetype(length)) : text.left(qsizetype(length)));
}

void len(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QStringView text = textArgument(argv[0]);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    sqlite3_result_int64(context, text.size());
}

// The parsed pattern is kept with the statement while the pattern argument stays the same.
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    char16_t escape = 0;
    if (argc == 3) {
        const QStringView escapeText = textArgument(argv[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0].unicode();
    }
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        pattern = new LikePattern(textArgument(argv[0]), escape);
        sqlite3_set_auxdata(context, 0, pattern, [](void* data) { delete static_cast<LikePattern*>(data); });
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {  // not kept: the pattern changes from row to row
            sqlite3_result_int(context, LikePattern(textArgument(argv[0]), escape).matches(textArgument(argv[1])));
            return;
        }
    }
    sqlite3_result_int(context, pattern->matches(textArgument(argv[1])) ? 1 : 0);
}

// The text every match of a SQL Server LIKE pattern begins with: the characters before the
// first wildcard ("[x]" being the one character x), cut at the first letter outside ASCII and
// at the first I (whose Turkish capital and small forms lie outside ASCII), whose case folding
// a range of plain comparisons could miss.
QString likePrefix(QStringView pattern)
{
    QString prefix;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == u'%' || c == u'_')
            break;
        if (c == u'[') {
            if (i + 2 >= pattern.size() || pattern[i + 2] != u']' || pattern[i + 1] == u'^')
                break;
            c = pattern[++i];
            ++i;
        }
        if (c.unicode() > 0x7F || c == u'I' || c == u'i')
            break;
        prefix += c;
    }
    return prefix;
}

// The range of texts that can match a pattern, so that a column's index narrows a LIKE with a
// fixed start: from the prefix in capitals to the prefix in small letters followed by the
// highest character. Without a prefix the range holds every value (from minus infinity, which
// lies below every number and text, to an empty blob, which lies above them).
void likeLow(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString prefix = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QString() : likePrefix(textArgument(argv[0]));
    if (prefix.isEmpty())
        sqlite3_result_double(context, -std::numeric_limits<double>::infinity());
    else
        resultText(context, prefix.toUpper());
}

void likeHigh(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString prefix = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QString() : likePrefix(textArgument(argv[0]));
    if (prefix.isEmpty())
        sqlite3_result_zeroblob(context, 0);
    else
        resultText(context, prefix.toLower() + QString::fromUcs4(U"\U0010FFFF"));
}

int trNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return turkishtext::compare(QStringView(static_cast<const char16_t*>(a), lengthA / 2),
                                QStringView(static_cast<const char16_t*>(b), lengthB / 2));
}

void addFunction(sqlite3* handle, const char* name, int argc, bool deterministic,
                 void (*body)(sqlite3_context*, int, sqlite3_value**))
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(handle, name, argc, flags, nullptr, body, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        SqliteError::raise(handle, rc);
}

}  // namespace

void installBuiltinFunctions(sqlite3* handle)
{
    addFunction(handle, "af_EngChange", -1, true, engChange);
    addFunction(handle, "getdate", 0, false, getDate);
    addFunction(handle, "kv_left", 2, true, side<false>);
    addFunction(handle, "kv_right", 2, true, side<true>);
    addFunction(handle, "len", 1, true, len);
    addFunction(handle, "like", 2, true, like);
    addFunction(handle, "like", 3, true, like);
    addFunction(handle, "kv_like_low", 1, true, likeLow);
    addFunction(handle, "kv_like_high", 1, true, likeHigh);
    const int rc = sqlite3_create_collation_v2(handle, "TRNOCASE", SQLITE_UTF16, nullptr, trNoCase, nullptr);
    if (rc != SQLITE_OK)
        SqliteError::raise(handle, rc);
    installNocaseCollation(handle);
}

}  // namespace kv::server
