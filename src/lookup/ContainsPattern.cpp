#include "lookup/ContainsPattern.h"
#include "core/EngChange.h"

namespace kv {

QString ContainsPattern(const QString& typed)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : EngChange(typed)) {
        if (c == u'%' || c == u'_' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'%';
}

}  // namespace kv
