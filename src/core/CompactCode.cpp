/*
 * Reduces a product code to bare upper-case letters and digits by passing each character through
 * plainUpper() and keeping what is then a letter or number.
 */
#include "core/CompactCode.h"

namespace kv {

namespace {

char16_t plainUpper(char16_t c)
{
    switch (c) {
    case u'Ş': case u'ş': case u'þ': case u'Þ': return u'S';
    case u'İ': case u'ı': case u'Ý': case u'ý': case u'i': return u'I';
    case u'Ğ': case u'ğ': case u'Ð': case u'ð': return u'G';
    case u'Ç': case u'ç': return u'C';
    case u'Ö': case u'ö': return u'O';
    case u'Ü': case u'ü': return u'U';
    default: return QChar::toUpper(c);
    }
}

}  // namespace

QString compactCode(const QString& code)
{
    QString compact;
    compact.reserve(code.size());
    for (const QChar c : code) {
        // Folding comes before the letter test, so "ş-1" ends up as "S1".
        const QChar plain(plainUpper(c.unicode()));
        if (plain.isLetterOrNumber())
            compact.append(plain);
    }
    return compact;
}

}  // namespace kv
