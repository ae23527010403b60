#include "server/procedures/CatalogueText.h"
#include "core/CompactCode.h"
#include "server/engine/TurkishText.h"

namespace kv::server::cataloguetext {

QString folded(const QString& text)
{
    return turkishtext::plainLetters(text).toUpper();
}

// The client compares pasted codes with the same routine.
QString compactCode(const QString& code)
{
    return kv::compactCode(code);
}

}  // namespace kv::server::cataloguetext
