/*
 * Turns a typed code into the products it names. match() reduces the code to its compact form and
 * answers from m_known when that form was asked before; otherwise lookUp() runs the catalogue list
 * query and keeps the leading rows that carry the code. How many rows were kept decides the kind
 * of the result. The cache lives as long as the matcher and is never emptied, so later changes in
 * the catalogue are not seen by the same object.
 */
#include "basket/QuickOrderMatcher.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/ListQuery.h"
#include "core/CompactCode.h"
#include "core/EngChange.h"
#include "db/Query.h"

namespace kv::basket {

namespace {

QuickOrderProduct productOf(const db::ResultSet& rows)
{
    QuickOrderProduct product;
    product.stokKodu = rows.text(QStringLiteral("stok_kodu"));
    product.stokAdi = rows.text(QStringLiteral("stok_adi"));
    product.ureticiKodu = rows.text(QStringLiteral("uretici_kodu"));
    product.marka = rows.text(QStringLiteral("Marka"));
    product.birim = rows.text(QStringLiteral("olcu_br1"));
    product.listeFiat = rows.toDouble(QStringLiteral("LISTE_FIAT"));
    product.minSiparis = rows.toInt(QStringLiteral("br1_payda"));
    product.koliAdedi = rows.toInt(QStringLiteral("br2_payda"));
    return product;
}

// The OEM list gives "make: number" per row; the number is what counts.
QString oemNumberOf(const QString& bilgi)
{
    // "ABC: 12 34" gives "12 34"; the 2 skips the colon and the space. A row without ": " is taken
    // whole.
    const qsizetype colon = bilgi.indexOf(QStringLiteral(": "));
    return colon < 0 ? bilgi : bilgi.mid(colon + 2);
}

}  // namespace

QuickOrderMatcher::QuickOrderMatcher(AppContext& context) : m_context(context) {}

CodeMatch QuickOrderMatcher::match(const QString& code)
{
    const QString compact = compactCode(code);
    // Input with nothing left after compacting is NotFound without a query or a cache entry.
    if (compact.isEmpty())
        return {};
    const auto known = m_known.constFind(compact);
    if (known != m_known.cend())
        return known.value();
    CodeMatch found = lookUp(code, compact);
    // NotFound is stored too, so an unknown code repeated in a list costs one lookup. If lookUp()
    // throws, nothing is stored and the next call asks again.
    m_known.insert(compact, found);
    return found;
}

CodeMatch QuickOrderMatcher::lookUp(const QString& code, const QString& compact)
{
    catalogue::SearchCriteria criteria;
    criteria.hizliArama = code.trimmed();
    db::ResultSet rows = catalogue::ListQuery(m_context).open(criteria);
    CodeMatch result;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString stokKodu = rows.text(QStringLiteral("stok_kodu"));
        const bool ownCode = compactCode(stokKodu) == compact
            || compactCode(rows.text(QStringLiteral("uretici_kodu"))) == compact;
        // hasOemNumber() runs a query for the row, so it is reached only when the two codes
        // already in the row differ.
        if (!ownCode && !hasOemNumber(stokKodu, compact))
            break;
        result.products.push_back(productOf(rows));
    }
    if (result.products.size() == 1)
        result.kind = CodeMatch::Kind::Found;
    else if (result.products.size() > 1)
        result.kind = CodeMatch::Kind::Ambiguous;
    return result;
}

bool QuickOrderMatcher::hasOemNumber(const QString& stokKodu, const QString& compact)
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
    query.setText(QStringLiteral("STOKKODU"), EngChange(stokKodu));
    for (db::ResultSet& numbers = query.open(); !numbers.eof(); numbers.next()) {
        if (compactCode(oemNumberOf(numbers.text(QStringLiteral("BILGI")))) == compact)
            return true;
    }
    return false;
}

}  // namespace kv::basket
