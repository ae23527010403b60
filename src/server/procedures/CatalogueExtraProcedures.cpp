/*
 * Serves three read-only lookups beside the catalogue list, each a function from a ProcContext to
 * a result set, bound to its procedure name by the registration at the end. Two of them fill a
 * CatalogueCriteria and run CatalogueListQuery for today's date: one returns those rows as they
 * come, the other reshapes them and joins card fields in memory. The third bypasses the list and
 * reads a movement table whose name comes from the caller, so that name is resolved against
 * TB_STOKTABLO before the SQL is built.
 */
#include "core/Clock.h"
#include "server/procedures/CatalogueExtraProcedures.h"
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/CatalogueListQuery.h"
#include <QRegularExpression>

namespace kv::server {

namespace {

using db::ParamType;

// Shorthand for a text parameter in the registrations below.
ProcParam text(const char* name) { return {QString::fromLatin1(name), ParamType::Text}; }

// The substitutes are the list procedure's own rows for the group, so the substitute window
// and the result grid never disagree on a price, a status or a balance.
db::ResultSet substitutes(ProcContext& context)
{
    CatalogueCriteria criteria;
    criteria.customer = context.text(QStringLiteral("CARIKOD"));
    // Trimmed first, so a group of blanks counts as empty and " 0 " as 0 in the test that follows.
    criteria.substituteGroup = context.text(QStringLiteral("MUADILID")).trimmed();
    if (criteria.substituteGroup.isEmpty() || criteria.substituteGroup == QStringLiteral("0"))
        criteria.substituteGroup = QStringLiteral("-1");  // no group: no rows
    return CatalogueListQuery(criteria, CatalogueListQuery::View::List, Clock::today()).run(context.db());
}

// The maintenance search selects by the list procedure's rules (text, brand, group) and adds
// the card fields the maintenance grid shows.
db::ResultSet quickStock(ProcContext& context)
{
    // No customer is set here, as the procedure takes none; an empty group stays empty, unlike in
    // substitutes().
    CatalogueCriteria criteria;
    criteria.text = context.text(QStringLiteral("METIN"));
    criteria.brand = context.text(QStringLiteral("MARKA")).trimmed();
    criteria.substituteGroup = context.text(QStringLiteral("MUADILID")).trimmed();
    const db::ResultSet listed =
        CatalogueListQuery(criteria, CatalogueListQuery::View::List, Clock::today()).run(context.db());
    // Read once for all active products and matched in memory, instead of one query per listed
    // row. Columns are used by position below: 1 to 3 are KOD_1 to KOD_3, 4 and 5 are KULL2S and
    // KULL3S.
    const db::ResultSet cards = context.db().query(QStringLiteral(
        "SELECT s.stok_kodu, s.ana_kategori AS KOD_1, s.alt_kategori AS KOD_2, s.ACIKLAMA2 AS KOD_3, e.KULL2S, e.KULL3S"
        " FROM tb_stoksabit s LEFT JOIN TBLSTSABITEK e ON e.STOK_KODU = s.stok_kodu WHERE s.AKTIF = 'E'"));
    // Maps the upper-cased product code to its row in cards, so the two results match whatever the
    // case of the code.
    QHash<QString, int> cardRow;
    for (int row = 0; row < cards.rowCount(); ++row)
        cardRow.insert(cards.at(row, 0).toString().toUpper(), row);

    // The order here must match the values pushed per row below, 22 of each. KOD_4, KOD_5 and
    // KULL4S to KULL8S have no source and stay null.
    const QStringList columns = {"IMG", "STOK_KODU", "STOK_ADI", "URETICI_KODU", "STOK_BAKIYE", "SATIS1",
                                 "MUADIL_KOD", "MARKA", "GRUP_KODU", "KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5",
                                 "KULL1S", "KULL2S", "KULL3S", "KULL4S", "KULL5S", "KULL6S", "KULL7S", "KULL8S"};
    const auto at = [&](const char* name) { return listed.requireColumn(QString::fromLatin1(name)); };
    const int img = at("IMG"), code = at("stok_kodu"), name = at("stok_adi"), maker = at("uretici_kodu"),
              balance = at("stok_bakiye"), price = at("SATIS1"), group = at("muadil_kod"), brand = at("Marka"),
              shelf = at("KULL1S");
    std::vector<db::ResultSet::Row> rows;
    rows.reserve(size_t(listed.rowCount()));
    for (int row = 0; row < listed.rowCount(); ++row) {
        // -1 marks a listed product without a card row; its card fields then come out null and the
        // row is kept.
        const int card = cardRow.value(listed.at(row, code).toString().toUpper(), -1);
        const auto cardValue = [&](int column) { return card >= 0 ? cards.at(card, column) : QVariant(); };
        // The brand goes in twice, once as MARKA and once as GRUP_KODU.
        rows.push_back({listed.at(row, img), listed.at(row, code), listed.at(row, name), listed.at(row, maker),
                        listed.at(row, balance), listed.at(row, price), listed.at(row, group), listed.at(row, brand),
                        listed.at(row, brand), cardValue(1), cardValue(2), cardValue(3), QVariant(), QVariant(),
                        listed.at(row, shelf), cardValue(4), cardValue(5), QVariant(), QVariant(), QVariant(),
                        QVariant(), QVariant()});
    }
    return db::ResultSet(columns, std::move(rows));
}

// A year's movement table is one of TB_STOKTABLO's and a plain table name; anything else is
// refused before it reaches a statement.
QString movementTable(Database& db, const QString& requested)
{
    // A table name cannot be a bound value, so it is put into the SQL text; this pattern leaves no
    // quote, space or dot in it.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    const QVariant listed = db.scalar(QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO WHERE SIRKET = :t"),
                                      {{QStringLiteral("t"), requested.trimmed()}});
    if (listed.isNull() || !plainName.match(listed.toString()).hasMatch())
        throw db::DbError(QStringLiteral("Stok hareket tablosu bulunamadı: %1").arg(requested.trimmed()));
    // The name as stored in the table is returned, not the caller's spelling.
    return listed.toString();
}

// Movements of one product in the year's table, oldest first. BAKIYE is the movement's signed
// quantity (in +, out -), so its total is the product's balance over the listed rows. With a
// representative, the outgoing movements of other representatives are left out.
db::ResultSet stockMovements(ProcContext& context)
{
    const QString table = movementTable(context.db(), context.text(QStringLiteral("YIL")));
    // Branch 0 means every branch, and a null representative lifts that filter. Incoming movements
    // pass for any representative. An entry of 10 followed by an exit of 4 gives BAKIYE 10 and -4,
    // total 6. KDVLI adds the tax: 200 at 20 percent gives 240. Without a customer card, ACIKLAMA
    // falls back to the movement's own text.
    const QString sql = QStringLiteral(
        "SELECT h.INCKEYNO, h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, h.STHAR_NF * (1 + h.STHAR_KDV / 100.0) AS KDVLI,"
        " h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.DEPO_KODU,"
        " CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK,"
        " CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_CIKIS_MIK,"
        " ifnull(c.CARI_ISIM, h.STHAR_ACIKLAMA) AS ACIKLAMA, h.STHAR_GCKOD,"
        " CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END AS BAKIYE"
        " FROM \"%1\" h LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.STHAR_CARIKOD"
        " WHERE h.STOK_KODU = :kod AND (:sube = 0 OR h.SUBE_KODU = :sube)"
        " AND (:pls IS NULL OR h.STHAR_GCKOD = 'G' OR h.PLASIYER_KODU = :pls)"
        " ORDER BY h.STHAR_TARIH, h.INCKEYNO").arg(table);
    // A blank code must become null, not an empty string, because the SQL tests :pls IS NULL to
    // skip the filter.
    const QVariant representative = context.text(QStringLiteral("PLASIYERKODU")).trimmed().isEmpty()
                                        ? QVariant() : QVariant(context.text(QStringLiteral("PLASIYERKODU")).trimmed());
    return context.db().query(sql, {{QStringLiteral("kod"), context.text(QStringLiteral("STOKKODU"))},
                                    {QStringLiteral("sube"), context.toInt(QStringLiteral("SUBEKODU"))},
                                    {QStringLiteral("pls"), representative}});
}

}  // namespace

void registerCatalogueExtraProcedures(ProcedureRegistry& registry)
{
    // The two procedures that read the catalogue list are registered with bringUpToDateToday; the
    // movements query does not use the list and goes without it.
    registry.add({QStringLiteral("ap_MuadilStok"), {text("CARIKOD"), text("MUADILID")}, substitutes,
                  &CatalogueListQuery::bringUpToDateToday});
    registry.add({QStringLiteral("ap_HizliStok"), {text("METIN"), text("MARKA"), text("MUADILID")}, quickStock,
                  &CatalogueListQuery::bringUpToDateToday});
    registry.add({QStringLiteral("ap_GetStokHareket"),
                  {text("STOKKODU"), {QStringLiteral("SUBEKODU"), ParamType::Int32}, text("YIL"), text("PLASIYERKODU")},
                  stockMovements});
}

}  // namespace kv::server
