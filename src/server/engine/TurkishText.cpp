#include "server/engine/TurkishText.h"
#include <QChar>

namespace kv::server::turkishtext {
namespace {

// Letters with their plain counterpart. þ stands for Ş, Þ for ş, Ý for İ, ý for ı, Ð for Ğ and
// ð for ğ in the folded text the client sends.
char16_t plainOf(char16_t c)
{
    switch (c) {
    case u'Ş': case u'þ': return u'S';
    case u'ş': case u'Þ': return u's';
    case u'İ': case u'Ý': return u'I';
    case u'ı': case u'ý': return u'i';
    case u'Ğ': case u'Ð': return u'G';
    case u'ğ': case u'ð': return u'g';
    case u'Ç': return u'C';
    case u'ç': return u'c';
    case u'Ö': return u'O';
    case u'ö': return u'o';
    case u'Ü': return u'U';
    case u'ü': return u'u';
    default: return c;
    }
}

// Sort weight of a case-folded letter: code points doubled, Turkish letters just after their base.
char32_t weightOf(char16_t folded)
{
    switch (folded) {
    case u'Ç': return (char32_t(u'C') << 1) | 1;
    case u'Ğ': return (char32_t(u'G') << 1) | 1;
    case u'Ö': return (char32_t(u'O') << 1) | 1;
    case u'Ş': return (char32_t(u'S') << 1) | 1;
    case u'Ü': return (char32_t(u'U') << 1) | 1;
    default: return char32_t(folded) << 1;
    }
}

// The Turkish letter a folded stand-in of the client's folding (þ Þ ý Ý ð Ð) stands for.
char16_t letterOfStandIn(char16_t c)
{
    switch (c) {
    case u'þ': return u'Ş';
    case u'Þ': return u'ş';
    case u'Ý': return u'İ';
    case u'ý': return u'ı';
    case u'Ð': return u'Ğ';
    case u'ð': return u'ğ';
    default: return c;
    }
}

QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype size = text.size();
    while (size > 0 && text[size - 1] == u' ')
        --size;
    return text.left(size);
}

}  // namespace

QString plainLetters(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(plainOf(c.unicode()));
    return result;
}

char16_t foldCase(char16_t c)
{
    if (c == u'i' || c == u'ı' || c == u'İ')
        return u'I';
    return QChar::toUpper(c);
}

int compare(QStringView a, QStringView b)
{
    a = withoutTrailingBlanks(a);
    b = withoutTrailingBlanks(b);
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char32_t wa = weightOf(foldCase(letterOfStandIn(a[i].unicode())));
        const char32_t wb = weightOf(foldCase(letterOfStandIn(b[i].unicode())));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace kv::server::turkishtext
