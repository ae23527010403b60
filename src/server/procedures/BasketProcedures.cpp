/*
 * Serves the basket grid, deletes basket lines, reports quantities in orders not yet in the ERP
 * and looks up the discount ceiling. A scoped call goes through BasketScope, which turns the
 * arguments into a condition and its bound values. The grid passes that condition to
 * BasketPricing, which wraps it into the priced SELECT, and then hands the rows to setMarkedTotals
 * before returning them. The delete puts the same condition into its own statement, so both act on
 * the same lines for the same arguments. Registration declares the parameters that the handlers
 * read and the outputs they set.
 */
#include "server/procedures/BasketProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/BasketPricing.h"
#include "server/procedures/BasketScope.h"

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

ProcParam output(const char* name) { return {QString::fromLatin1(name), ParamType::Double, ParamDirection::Output}; }

// These names are the ones BasketScope::fromArguments reads, so a parameter renamed here has to be
// renamed there too. The grid and the scoped delete share the list.
std::vector<ProcParam> scopeParameters()
{
    return {input("CARIKOD"), input("PLASIYERMI"), input("PLASIYERKODU"), input("TERMINALNO", ParamType::Int32),
            input("TUMU", ParamType::Bool)};
}

// The basket grid's columns, in the order the page lists them.
const char* const kBasketColumns =
    "sp_onay, stok_kodu, STOK_ADI, IMG, sp_not, kayit_id AS sepet_kayit, uretici_kodu, kayit_zamani, marka,"
    " muadil, muadil_kod, miktar, stok_durum, stok_durum1, stok_durum2, TSTOKDURUM,"
    " STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, olcu_br1, Liste_fiat,"
    " ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6, ORAN7, cep_isk, OZELFIYAT,"
    " NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM, KAMPANYA, INCKEYNO,"
    " uretici_kodu AS ORJINAL_KOD, KULL1S, STOK_BAKIYE1 AS S_YEDEK1, BRUTFIYAT";

// Totals of the marked lines: gross at BRUTFIYAT, every discount being a line discount.
void setMarkedTotals(ProcContext& context, const db::ResultSet& lines)
{
    // The columns are found by name once, before the loop, so reordering kBasketColumns is
    // harmless, but dropping one of these five from it breaks the totals.
    const int marked = lines.requireColumn(QStringLiteral("sp_onay"));
    const int quantity = lines.requireColumn(QStringLiteral("miktar"));
    const int gross = lines.requireColumn(QStringLiteral("BRUTFIYAT"));
    const int net = lines.requireColumn(QStringLiteral("NETTOPLAM"));
    const int withVat = lines.requireColumn(QStringLiteral("KDVLINETTOPLAM"));
    double grossTotal = 0, netTotal = 0, vatTotal = 0;
    for (const db::ResultSet::Row& row : lines.rows()) {
        // Lines not marked stay in the returned grid and are left out of the totals only.
        if (db::ResultSet::intOf(row[marked]) != 1)
            continue;
        // Three pieces at a gross price of 100, a net price of 90 and 20% VAT add 300 to gross,
        // 270 to net and 324 - 270 = 54 to VAT. NETTOPLAM and KDVLINETTOPLAM already include the
        // quantity, while BRUTFIYAT is per unit and is multiplied here.
        grossTotal += db::ResultSet::doubleOf(row[quantity]) * db::ResultSet::doubleOf(row[gross]);
        netTotal += db::ResultSet::doubleOf(row[net]);
        vatTotal += db::ResultSet::doubleOf(row[withVat]) - db::ResultSet::doubleOf(row[net]);
    }
    context.setOutput(QStringLiteral("BRUTTUTAR"), grossTotal);
    // Both discount outputs get the same figure, 300 - 270 = 30 in the example above, since there
    // is no separate discount on the whole basket.
    context.setOutput(QStringLiteral("SATIRISK"), grossTotal - netTotal);
    context.setOutput(QStringLiteral("TOPLAMISK"), grossTotal - netTotal);
    context.setOutput(QStringLiteral("KDV"), vatTotal);
}

db::ResultSet basket(ProcContext& context)
{
    const BasketScope scope = BasketScope::fromArguments(context);
    // linesSql puts the condition into both halves of its UNION, so each scope placeholder occurs
    // twice in the statement while the map holds its value once, by name. Sorting on the line key
    // keeps the grid's order stable between calls.
    db::ResultSet lines = context.db().query(QStringLiteral("SELECT ") + QString::fromLatin1(kBasketColumns)
                                                 + QStringLiteral(" FROM (") + BasketPricing::linesSql(scope.condition())
                                                 + QStringLiteral(") ORDER BY INCKEYNO"),
                                             scope.values());
    setMarkedTotals(context, lines);
    return lines;
}

db::ResultSet deleteBasket(ProcContext& context)
{
    const BasketScope scope = BasketScope::fromArguments(context);
    // The alias b is required, because the scope's condition names its columns through it.
    context.db().exec(QStringLiteral("DELETE FROM tb_sepet AS b WHERE ") + scope.condition(), scope.values());
    return {};
}

db::ResultSet deleteBasketLine(ProcContext& context)
{
    // The key alone picks the line, without the scope, and a key that matches no row deletes
    // nothing.
    context.db().exec(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = :key"),
                      {{QStringLiteral("key"), context.toInt(QStringLiteral("KEY"))}});
    return {};
}

// The customer's quantity of the product in orders not yet in the ERP (waiting or failed).
db::ResultSet pendingQuantity(ProcContext& context)
{
    // A sum over no rows is NULL, so ifnull turns it into 0.0 and the caller gets one row even
    // when nothing is pending.
    return context.db().query(
        QStringLiteral("SELECT ifnull(sum(d.miktar), 0.0) AS MIKTAR FROM tb_siparisdetay d"
                       " JOIN tb_siparis s ON s.siparis_no = d.siparis_no"
                       " WHERE d.stok_kodu = :stok AND s.cari_kodu = :cari AND s.onaylanmis IN ('H', 'X')"),
        {{QStringLiteral("stok"), context.text(QStringLiteral("STOKKODU"))},
         {QStringLiteral("cari"), context.text(QStringLiteral("CARIKODU"))}});
}

// Highest pocket discount for a product: its own ceiling, else its brand's, else 0.
QVariant discountCeiling(Database& db, const QVariantList& arguments)
{
    // ifnull moves on to the brand only when the product gives NULL, as a missing row does. A
    // product ceiling of 10 therefore beats a brand ceiling of 15, and so does a stored product
    // ceiling of 0.
    const QVariant ceiling = db.scalar(
        QStringLiteral("SELECT ifnull((SELECT KISIT FROM TB_ISKONTOKISIT WHERE KOD_TIPI = 'S' AND KOD = :kod),"
                       " (SELECT k.KISIT FROM tb_stoksabit s JOIN TB_ISKONTOKISIT k ON k.KOD_TIPI = 'M' AND k.KOD = s.marka"
                       "  WHERE s.stok_kodu = :kod))"),
        {{QStringLiteral("kod"), arguments.value(0).toString()}});
    return ceiling.isNull() ? 0 : ceiling.toInt();
}

}  // namespace

void registerBasketProcedures(ProcedureRegistry& registry)
{
    std::vector<ProcParam> basketParams = scopeParameters();
    // These four outputs must carry the names setMarkedTotals sets. Only the grid has them; the
    // scoped delete takes the bare scope.
    for (const char* name : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
        basketParams.push_back(output(name));
    registry.add({QStringLiteral("ap_Sepet"), basketParams, basket});
    registry.add({QStringLiteral("ap_SepetDelete"), scopeParameters(), deleteBasket});
    registry.add({QStringLiteral("ap_SepetDeleteID"), {input("KEY", ParamType::Int32)}, deleteBasketLine});
    registry.add({QStringLiteral("ap_BekleyenSiparisMiktar"), {input("STOKKODU"), input("CARIKODU")}, pendingQuantity});
    registry.addFunction({QStringLiteral("af_IskontoKisiti"), 1, discountCeiling, false});
}

}  // namespace kv::server
