#include "core/Clock.h"
#include "server/procedures/AnalysisProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/AnalysisScope.h"
#include "server/procedures/CatalogueListCache.h"
#include "server/procedures/CatalogueSearchIndex.h"

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;
namespace scope = AnalysisScope;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

// The product pages read the catalogue's list rows (TB_STOKLISTE), brought up to date first.
Database& withFreshProducts(ProcContext& context)
{
    Database& db = context.db();
    const int year = Clock::today().year();
    if (CatalogueSearchIndex::isStale(db))
        CatalogueSearchIndex::refresh(db);
    if (CatalogueListCache::isStale(db, year))
        CatalogueListCache::refresh(db, year);
    return db;
}

// Refers to the list row as l, so a statement using this text must give TB_STOKLISTE that alias.
const char* const kProductColumns =
    "l.IMG, l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, l.stok_durum, l.MARKA AS marka, l.arac_marka,"
    " l.liste_fiat AS LISTE_FIAT";

// Each part needs its own ifnull, since in SQL a sum with one NULL is NULL: balances of 5, NULL
// and 2 must give 7, and without it the product would fail a "> 0" test.
const char* const kTotalBalance = "(ifnull(l.stok_bakiye, 0) + ifnull(l.stok_bakiye1, 0) + ifnull(l.stok_bakiye2, 0))";

QString daysBack(const ProcContext& context, const char* name)
{
    return scope::dateText(Clock::today().addDays(-std::max(0, context.toInt(QString::fromLatin1(name)))));
}

// Products in stock without an outgoing movement since DAY days before today. The list rows
// hold each product's last outgoing date, and IX_STOKLISTE_HAREKETSIZ the products in stock in
// code order with every column shown, so the list reads that index alone.
db::ResultSet idleStock(ProcContext& context)
{
    return withFreshProducts(context).query(
        QStringLiteral("SELECT l.IMG, l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, %1 AS stok_bakiye,"
                       " l.MARKA AS marka, l.arac_marka, l.liste_fiat AS LISTE_FIAT"
                       " FROM TB_STOKLISTE l"
                       " WHERE %1 > 0 AND (l.SON_CIKIS_TARIHI IS NULL OR l.SON_CIKIS_TARIHI < :since)"
                       " ORDER BY l.stok_kodu")
            .arg(QString::fromLatin1(kTotalBalance)),
        {{QStringLiteral("since"), daysBack(context, "DAY")}});
}

// Products whose list price changed since DAY days before today, with the price before.
db::ResultSet changedPrices(ProcContext& context)
{
    // The old price is compared with the one in tb_stoksabit, while the price shown comes from the
    // list row; the refresh before the query keeps the two in step. A price that went back to its
    // old value is left out, and so is a product with either price NULL, because <> with NULL is
    // not true. The latest change comes first.
    return withFreshProducts(context).query(
        QStringLiteral("SELECT l.IMG, l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, l.stok_durum,"
                       " l.MARKA AS marka, l.arac_marka, k.ESKI_LISTE_FIAT AS FIAT1, l.liste_fiat AS LISTE_FIAT"
                       " FROM tb_stoksabit k JOIN TB_STOKLISTE l ON l.stok_kodu = k.stok_kodu"
                       " WHERE k.FIYAT_TARIHI >= :since AND k.ESKI_LISTE_FIAT IS NOT NULL"
                       " AND k.ESKI_LISTE_FIAT <> k.liste_fiat ORDER BY k.FIYAT_TARIHI DESC, l.stok_kodu"),
        {{QStringLiteral("since"), daysBack(context, "DAY")}});
}

// Open lines of the customers' ERP orders (the one open-balance view) with the balance of the
// line's warehouse.
const char* const kOpenCustomerLines =
    "WITH o AS (SELECT t.*, b.KALANMIK AS KALAN FROM VW_SIPARIS_BAKIYE b"
    "  JOIN erp.TBLSIPATRA t ON t.INCKEYNO = b.INCKEYNO WHERE t.STHAR_FTIRSIP = '6')"
    " SELECT ifnull(r.BOLGE, '') AS kod1, c.plasiyer_kodu AS PLASIYER_KODU, m.CARI_KODU AS CARI_KOD, c.cari_isim,"
    " o.FISNO AS fisno, m.TARIH AS tarih, o.STOK_KODU AS stok_kodu, k.stok_adi, k.uretici_kodu AS URETICI_KODU,"
    " k.marka AS MARKA, e.GRUP_KODU, e.KOD_1, e.KOD_2, '' AS KOD_3, %1"
    " o.STHAR_GCMIK AS miktar, o.FIRMA_DOVTUT AS TESLIMMIK, o.KALAN AS KALANMIK, %2"
    " o.KALAN * o.STHAR_NF AS kalantutar"
    " FROM o JOIN erp.TBLSIPAMAS m ON m.FTIRSIP = '6' AND m.FATIRS_NO = o.FISNO AND m.SUBE_KODU = o.SUBE_KODU"
    " LEFT JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU LEFT JOIN TB_CARIBOLGE r ON r.IL = c.il"
    " LEFT JOIN tb_stoksabit k ON k.stok_kodu = o.STOK_KODU LEFT JOIN erp.TBLSTSABIT e ON e.STOK_KODU = o.STOK_KODU"
    " LEFT JOIN TB_STOKDEPO w ON w.STOK_KODU = o.STOK_KODU AND w.DEPO_KODU = o.DEPO_KODU"
    " WHERE %3 ORDER BY c.plasiyer_kodu, m.CARI_KODU, o.FISNO, o.STRA_SIPKONT";

// The quantity still open on supplier orders of the line's product, read through the product's
// order lines.
const char* const kSupplierOrdered =
    "ifnull((SELECT sum(s.STHAR_GCMIK - s.FIRMA_DOVTUT) FROM erp.TBLSIPATRA s WHERE s.STOK_KODU = o.STOK_KODU"
    " AND s.STHAR_GCKOD = 'G' AND s.STHAR_FTIRSIP = '7' AND s.STHAR_HTUR = 'H' AND s.STHAR_GCMIK > s.FIRMA_DOVTUT), 0)";

// Lines the warehouse can ship now, wholly or in part.
db::ResultSet readyToShip(ProcContext& context)
{
    // The template has three slots: %1 and %2 sit inside the select list, so text put there must
    // end with a comma, and %3 is the whole condition. Each line is measured by itself against the
    // warehouse balance: with 10 in stock, a line with 10 or less open reads as wholly shippable
    // and one with 12 open as partly. The two status texts are data for the client, so changing
    // them changes the result.
    return context.db().query(
        QString::fromLatin1(kOpenCustomerLines)
            .arg(QStringLiteral("CASE WHEN ifnull(w.BAKIYE, 0) >= o.KALAN THEN 'Tamamı Sevk Edilebilir'"
                                " ELSE 'Kısmen Sevk Edilebilir' END AS durumu, ifnull(w.BAKIYE, 0) AS BAKIYE,"),
                 QString(), QStringLiteral("ifnull(w.BAKIYE, 0) > 0")));
}

// Lines the warehouse has nothing for, with what is ordered from the supplier.
db::ResultSet cannotShip(ProcContext& context)
{
    return context.db().query(QString::fromLatin1(kOpenCustomerLines)
                                  .arg(QString(), QString::fromLatin1(kSupplierOrdered) + QStringLiteral(" AS stok_satsipmik,"),
                                       QStringLiteral("ifnull(w.BAKIYE, 0) <= 0")));
}

// Products at or below their critical quantity (summed over the warehouses as KV_STOK_TOPLAM
// sums them, with the ERP's balance), by brand and code, with the ERP card's group code and
// purchase price, the open order quantities and the latest purchase price. All of it is in
// the list rows, and IX_STOKLISTE_KRITIK holds exactly these products in this order with every
// column shown, so the report reads that index alone: no seek into the ERP file, no sum.
db::ResultSet criticalStock(ProcContext& context)
{
    return withFreshProducts(context).query(QStringLiteral(
        "SELECT l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, l.MARKA AS marka, l.ERP_KOD_2 AS KOD_2,"
        " '' AS KOD_3, ifnull(l.GIRISMIK, 0) AS GIRIS_MIK, ifnull(l.CIKISMIK, 0) AS CIKIS_MIK,"
        " l.TOPLAM_BAKIYE AS STOK_BAKIYE, l.KRITIK_MIKTAR AS asgari_stok,"
        " l.KRITIK_MIKTAR * (SELECT AZAMI_STOK_KATI FROM KV_ANALIZAYAR WHERE ID = 1) AS AZAMI_STOK,"
        " ifnull(l.MUSTERI_SIPMIK, 0) AS STOK_MUSSIPMIK, ifnull(l.SATICI_SIPMIK, 0) AS stok_satsipmik,"
        " l.liste_fiat AS SATIS_FIAT1,"
        " CASE l.KAMPANYA WHEN 1 THEN l.KMP_FIYAT WHEN 2 THEN l.liste_fiat * (1 - l.KMP_ORAN / 100.0) ELSE 0 END"
        "  AS SATIS_FIAT2,"
        " ifnull(l.ERP_ALIS_FIAT1, 0) AS ALIS_FIAT1, ifnull(l.SON_ALIS_FIAT, 0) AS ALIS_FIAT2"
        " FROM TB_STOKLISTE l"
        " WHERE l.KRITIK_MIKTAR > 0 AND l.TOPLAM_BAKIYE <= l.KRITIK_MIKTAR ORDER BY l.MARKA, l.stok_kodu"));
}

// Products received from suppliers (purchase invoices and dispatch notes) within the days.
db::ResultSet arrivals(ProcContext& context)
{
    // Quantities are summed per product before the join, so a product received on several
    // documents gives one row. The filter text is made by rangeFilter, and the names bas and bit
    // bound below have to be the ones it uses. The upper limit is built with dayAfter from SON.
    return withFreshProducts(context).query(
        QStringLiteral("WITH g AS (SELECT h.STOK_KODU, sum(h.STHAR_GCMIK) AS STHAR_GCMIK FROM erp.TBLSTHAR h"
                       "  WHERE h.STHAR_FTIRSIP IN ('2', '4') AND h.STHAR_GCKOD = 'G' AND %1 GROUP BY h.STOK_KODU)"
                       " SELECT l.IMG, l.stok_kodu, l.stok_adi, l.uretici_kodu, g.STHAR_GCMIK, l.stok_durum,"
                       " l.MARKA AS marka, l.arac_marka, l.liste_fiat AS LISTE_FIAT"
                       " FROM g JOIN TB_STOKLISTE l ON l.stok_kodu = g.STOK_KODU ORDER BY l.MARKA, l.stok_kodu")
            .arg(scope::rangeFilter(QStringLiteral("h.STHAR_TARIH"))),
        {{QStringLiteral("bas"), scope::dayStart(context, QStringLiteral("ILK"))},
         {QStringLiteral("bit"), scope::dayAfter(context, QStringLiteral("SON"))}});
}

// The distributor's best sellers by quantity invoiced within the set number of days.
db::ResultSet bestSellers(ProcContext& context)
{
    Database& db = withFreshProducts(context);
    const QVariantMap settings{{QStringLiteral("gun"), db.scalar(QStringLiteral("SELECT COKSATAN_GUN FROM KV_ANALIZAYAR"))}};
    const QString since = scope::dateText(Clock::today().addDays(-settings.value(QStringLiteral("gun")).toInt()));
    return db.query(
        QStringLiteral("WITH t AS (SELECT h.STOK_KODU, sum(h.STHAR_GCMIK) AS MIKTAR FROM erp.TBLSTHAR h"
                       "  WHERE h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= :since"
                       "  GROUP BY h.STOK_KODU ORDER BY MIKTAR DESC, h.STOK_KODU"
                       "  LIMIT (SELECT COKSATAN_ADET FROM KV_ANALIZAYAR))"
                       " SELECT %1 FROM t JOIN TB_STOKLISTE l ON l.stok_kodu = t.STOK_KODU"
                       " ORDER BY t.MIKTAR DESC, l.stok_kodu")
            .arg(QString::fromLatin1(kProductColumns)),
        {{QStringLiteral("since"), since}});
}

QVariantMap customerMonths(const ProcContext& context)
{
    const QDate today = Clock::today();
    return {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))},
            {QStringLiteral("bas"), scope::monthStart(context, QStringLiteral("STARTMONTH"), today)},
            {QStringLiteral("bit"), scope::monthAfter(context, QStringLiteral("ENDMONTH"), today)}};
}

// The customer's invoice lines within the months.
QString customerSales()
{
    // Starts with a blank and ends in "AND " so that a select list fits in front and the range
    // filter behind; the callers then append their GROUP BY. The LEFT JOIN keeps sales of products
    // that have no tb_stoksabit row, with a NULL brand.
    return QStringLiteral(" FROM erp.TBLSTHAR h LEFT JOIN tb_stoksabit k ON k.stok_kodu = h.STOK_KODU"
                          " WHERE h.STHAR_CARIKOD = :cari AND h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C' AND ")
        + scope::rangeFilter(QStringLiteral("h.STHAR_TARIH"));
}

db::ResultSet customerBrands(ProcContext& context)
{
    // Each line adds quantity times STHAR_NF: 3 at 20 and 2 at 10 make 80 for the brand. ifnull
    // stands in the GROUP BY too, so that NULL and empty brands share one row.
    return context.db().query(
        QStringLiteral("SELECT ifnull(k.marka, '') AS marka, sum(h.STHAR_GCMIK * h.STHAR_NF) AS satis_tutari")
            + customerSales() + QStringLiteral(" GROUP BY ifnull(k.marka, '') ORDER BY satis_tutari DESC"),
        customerMonths(context));
}

db::ResultSet customerBrandProducts(ProcContext& context)
{
    // ORDER BY 1 means the first column, the brand; within it the largest quantity comes first.
    // The blank brand is formed as in customerBrands, so the detail rows fall under the same
    // names.
    return context.db().query(
        QStringLiteral("SELECT ifnull(k.marka, '') AS MARKA, h.STOK_KODU, k.stok_adi AS STOK_ADI,"
                       " sum(h.STHAR_GCMIK) AS MIKTAR")
            + customerSales() + QStringLiteral(" GROUP BY ifnull(k.marka, ''), h.STOK_KODU ORDER BY 1, MIKTAR DESC"),
        customerMonths(context));
}

}  // namespace

// The names and types declared here are what the functions rely on when they read their context:
// DAY and the months are whole numbers, ILK and SON are date-times. Renaming a parameter needs the
// same change in the function that reads it.
void registerStockAnalyses(ProcedureRegistry& registry)
{
    const auto day = ParamType::DateTime;
    const auto number = ParamType::Int32;
    registry.add({QStringLiteral("ap_HareketsizStok"), {input("CARIKOD"), input("DAY", number)}, idleStock});
    registry.add({QStringLiteral("ap_FiyatiDegisen"), {input("CARIKOD"), input("DAY", number)}, changedPrices});
    registry.add({QStringLiteral("ap_SevkeHazirStok"), {}, readyToShip});
    registry.add({QStringLiteral("ap_SevkEdilemeyenStok"), {}, cannotShip});
    registry.add({QStringLiteral("ap_KritikStok"), {}, criticalStock});
    registry.add({QStringLiteral("ap_BUGUNGIREN"), {input("CARIKOD"), input("ILK", day), input("SON", day)}, arrivals});
    registry.add({QStringLiteral("ap_CokSatan"), {input("CARIKOD")}, bestSellers});
    registry.add({QStringLiteral("ap_CariMarkaAnaliz"), {input("CARIKOD"), input("STARTMONTH", number), input("ENDMONTH", number)},
                  customerBrands});
    registry.add({QStringLiteral("ap_CariMarkaAnalizDetay"),
                  {input("CARIKOD"), input("STARTMONTH", number), input("ENDMONTH", number)}, customerBrandProducts});
}

}  // namespace kv::server
