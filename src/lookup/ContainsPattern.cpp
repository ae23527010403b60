/*
 * Builds the search pattern; if the folded text is empty, the result is "%%", which matches any
 * non-null text.
 */
#include "lookup/ContainsPattern.h"
#include "core/EngChange.h"

namespace kv {

QString ContainsPattern(const QString& typed)
{
    return QStringLiteral("%") + EngChange(typed) + QStringLiteral("%");
}

}  // namespace kv
