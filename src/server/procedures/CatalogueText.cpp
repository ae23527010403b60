#include "server/procedures/CatalogueText.h"
#include "server/engine/TurkishText.h"

namespace kv::server::cataloguetext {

QString folded(const QString& text)
{
    return turkishtext::plainLetters(text).toUpper();
}

QString compactCode(const QString& code)
{
    QString compact;
    for (const QChar c : folded(code))
        if (c.isLetterOrNumber())
            compact.append(c);
    return compact;
}

}  // namespace kv::server::cataloguetext
