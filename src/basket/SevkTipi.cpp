/*
 * Maps SEVKTIPI codes to display texts; the lookup trims the stored value first and gives an
 * unknown code back trimmed, not an empty text.
 */
#include "basket/SevkTipi.h"

namespace kv::basket {

QHash<QString, QString> sevkTipiTexts(const QString& normalText, const QString& acilText)
{
    return {{QStringLiteral("N"), normalText},
            {QStringLiteral("A"), acilText},
            {BakiyeTakibiVar, BakiyeTakibiVarText},
            {BakiyeTakibiYok, BakiyeTakibiYokText}};
}

QString sevkTipiText(const QHash<QString, QString>& texts, const QString& value)
{
    return texts.value(value.trimmed(), value.trimmed());
}

}  // namespace kv::basket
