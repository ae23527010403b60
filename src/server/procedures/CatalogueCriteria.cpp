/*
 * Collects the search panel's arguments into one plain structure and decodes the two that arrive
 * in a coded form. fromArguments copies stockStatus and complements as sent; statusCode and
 * complementCodes are separate static steps that translate them later.
 */
#include "server/procedures/CatalogueCriteria.h"
#include "server/engine/Procedure.h"

namespace kv::server {

CatalogueCriteria CatalogueCriteria::fromArguments(const ProcContext& context)
{
    CatalogueCriteria criteria;
    // The search text and the complement list are kept untrimmed, unlike the other text arguments.
    criteria.text = context.text(QStringLiteral("METIN"));
    criteria.brand = context.text(QStringLiteral("MARKA")).trimmed();
    criteria.customer = context.text(QStringLiteral("CARIKOD")).trimmed();
    criteria.mainCategory = context.text(QStringLiteral("ANAGRUP")).trimmed();
    criteria.subCategory = context.text(QStringLiteral("ALTGRUP1")).trimmed();
    criteria.subCategory2 = context.text(QStringLiteral("ALTGRUP2")).trimmed();
    criteria.vehicleMake = context.text(QStringLiteral("ARACMARKA")).trimmed();
    criteria.vehicleModel = context.text(QStringLiteral("ARACMODEL")).trimmed();
    criteria.substituteGroup = context.text(QStringLiteral("MUADIL")).trimmed();
    criteria.complements = context.text(QStringLiteral("TAMAMLAYICI"));
    criteria.stockStatus = context.text(QStringLiteral("STOKDURUM")).trimmed();
    criteria.campaignOnly = context.toBool(QStringLiteral("KMP"));
    criteria.newOnly = context.toBool(QStringLiteral("YENI"));
    criteria.representative = context.toBool(QStringLiteral("ISPLASIYER"));
    return criteria;
}

QString CatalogueCriteria::statusCode(const QString& filterValue)
{
    static const char* const codes[] = {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL"};
    const QString value = filterValue.trimmed().toUpper();
    // Anything but S followed by 1 to 7 selects no status, including the blank the panel sends.
    // The check also keeps the index below inside the seven codes.
    if (value.size() != 2 || value[0] != QLatin1Char('S') || value[1] < QLatin1Char('1') || value[1] > QLatin1Char('7'))
        return {};
    // The digit is a position counted from 1: "s3" becomes "S3", '3' - '1' is 2, and the result is
    // "3YOL".
    return QString::fromLatin1(codes[value[1].unicode() - '1']);
}

namespace {

// The client folds Turkish letters of the codes it sends (Ş to þ ...); product codes never hold
// the folded letters, so turning them back gives the stored code.
QString unfoldedCode(QString code)
{
    static const std::pair<char16_t, char16_t> letters[] = {
        {u'þ', u'Ş'}, {u'Þ', u'ş'}, {u'Ý', u'İ'}, {u'ý', u'ı'}, {u'Ð', u'Ğ'}, {u'ð', u'ğ'}};
    // No replacement letter is itself a folded one, so the order of the pairs does not matter and
    // no letter is turned twice.
    for (const auto& [folded, letter] : letters)
        code.replace(QChar(folded), QChar(letter));
    return code;
}

}  // namespace

// Walks the list once and collects only what stands between quotes; brackets, commas and blanks
// outside are skipped. " ('A','O''B')" gives A and O'B. An empty pair of quotes on its own gives
// an empty code, and a value whose closing quote is missing is dropped.
QStringList CatalogueCriteria::complementCodes(const QString& list)
{
    QStringList codes;
    QString current;
    bool inside = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (!inside) {
            inside = c == QLatin1Char('\'');
            continue;
        }
        if (c != QLatin1Char('\'')) {
            current.append(c);
        } else if (i + 1 < list.size() && list[i + 1] == QLatin1Char('\'')) {
            current.append(c);
            // Steps over the second quote of the pair, which would otherwise be read as the
            // closing one.
            ++i;
        } else {
            codes << unfoldedCode(current);
            current.clear();
            inside = false;
        }
    }
    return codes;
}

}  // namespace kv::server
