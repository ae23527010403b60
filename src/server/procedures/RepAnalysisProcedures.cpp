/*
 * Answers the representatives' reports: orders and their lines, bonus, sales by brand, payment
 * ratios, customer searches and dispatch notes not yet invoiced. Each report is one SELECT that
 * binds the representative as :pls and, except for the dispatch notes, a period as :bas and :bit.
 * The filter texts and the bound values both come from AnalysisScope, so the placeholder names in
 * the SQL and in the maps have to stay the same. The registration at the end ties each procedure
 * name to its parameters and its function, and also brings in the stock analyses.
 */
#include "core/Clock.h"
#include "server/procedures/AnalysisProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/AnalysisScope.h"

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;
namespace scope = AnalysisScope;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

// Binds the values for reports over days. The parameter names are arguments because the procedures
// name them differently, for example BASLANGIC in the order analysis and BASTARIH in the searches.
// The end is bound through dayAfter, not as the end day itself.
QVariantMap dayRange(const ProcContext& context, const char* representative, const char* start, const char* end)
{
    return {{QStringLiteral("pls"), scope::representative(context, QString::fromLatin1(representative))},
            {QStringLiteral("bas"), scope::dayStart(context, QString::fromLatin1(start))},
            {QStringLiteral("bit"), scope::dayAfter(context, QString::fromLatin1(end))}};
}

// The counterpart of dayRange for procedures that take their months as whole numbers. It fills the
// same three placeholders, so a query can use rangeFilter with either map.
QVariantMap monthRange(const ProcContext& context, const char* representative, const char* start, const char* end)
{
    // Read once and passed to both bounds, so a call that runs across midnight can't work them out
    // from two different dates.
    const QDate today = Clock::today();
    return {{QStringLiteral("pls"), scope::representative(context, QString::fromLatin1(representative))},
            {QStringLiteral("bas"), scope::monthStart(context, QString::fromLatin1(start), today)},
            {QStringLiteral("bit"), scope::monthAfter(context, QString::fromLatin1(end), today)}};
}

// The sent orders of the representative's customers in the range; deleted ones left out.
QString analysedOrders(const QString& joins)
{
    // The caller's joins go between the fixed join and the WHERE, so their text must begin with a
    // space and may use the aliases s and c. The inner join to tb_carisabit drops orders whose
    // customer has no card. The <> test also drops orders whose onaylanmis is NULL.
    return QStringLiteral(" FROM tb_siparis s JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu") + joins
        + QStringLiteral(" WHERE s.onaylanmis <> 'S' AND ")
        + scope::representativeFilter(QStringLiteral("c")) + QStringLiteral(" AND ")
        + scope::rangeFilter(QStringLiteral("s.tarih"));
}

db::ResultSet orderAnalysis(ProcContext& context)
{
    // The region is a left join, so an order whose customer's province has no region still
    // appears, with an empty KOD1.
    return context.db().query(
        QStringLiteral("SELECT ifnull(r.BOLGE, '') AS KOD1, s.siparis_no, c.plasiyer_kodu AS PLSKODU,"
                       " s.cari_kodu AS cari_kod, c.cari_isim, s.tarih, s.SEVKTIPI, s.SEVKFIRMA, s.entegre_no,"
                       " s.onaylanmis, s.plasiyermi, s.plasiyer_kodu, s.genel_toplam, s.siparis_not, s.siparis_yanit")
            + analysedOrders(QStringLiteral(" LEFT JOIN TB_CARIBOLGE r ON r.IL = c.il"))
            + QStringLiteral(" ORDER BY s.siparis_no"),
        dayRange(context, "PLASIYERKODU", "BASLANGIC", "BITIS"));
}

// The lines of the analysed orders; prices after the line's and the order's discounts.
db::ResultSet orderAnalysisLines(ProcContext& context)
{
    // The order's three discounts apply one after another, not as a sum. A netfiyat of 100 with
    // discounts of 10, 5 and 0 gives 100 * 0.90 * 0.95 = 85.5. Dividing by 100.0 keeps
    // whole-number percentages from being cut to 0.
    const QString net = QStringLiteral(
        "d.netfiyat * (1 - s.genel_isk1o / 100.0) * (1 - s.genel_isk2o / 100.0) * (1 - s.genel_isk3o / 100.0)");
    // The net expression replaces %1 three times: the unit price, the line amount and the amount
    // with VAT. At 85.5 with quantity 2 and 20 percent VAT these are 85.5, 171 and 205.2. The arg
    // call fills only the first literal, before analysedOrders is appended. Product and list row
    // are left joins, so a line without them is kept, with '5YOK' as its stock state.
    return context.db().query(
        QStringLiteral("SELECT d.siparis_no, d.stok_kodu, k.stok_adi, d.cari_kodu AS CARI_KODU, d.miktar,"
                       " ifnull(l.stok_durum, '5YOK') AS STOK_DURUM, d.isk1 AS ISK1, d.isk2 AS ISK2, d.isk3 AS ISK3,"
                       " d.isk4 AS ISK4, d.isk5 AS ISK5, d.isk6 AS ISK6, d.kayit_id AS KAYIT_ID,"
                       " d.gonderen_id AS GONDEREN_ID, %1 AS net_fiat, %1 * d.miktar AS nettutar,"
                       " %1 * d.miktar * (1 + d.kdv_orani / 100.0) AS kdvnettutar")
                .arg(net)
            + analysedOrders(QStringLiteral(" JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no"
                                          " LEFT JOIN tb_stoksabit k ON k.stok_kodu = d.stok_kodu"
                                          " LEFT JOIN TB_STOKLISTE l ON l.stok_kodu = d.stok_kodu"))
            + QStringLiteral(" ORDER BY d.siparis_no, d.inckeyno"),
        dayRange(context, "PLASIYERKODU", "BASLANGIC", "BITIS"));
}

// Bonus rows: sales invoices and returns at their amount without VAT, collections at their
// amount, each times its rate of KV_ANALIZAYAR; returns count negative.
db::ResultSet bonus(ProcContext& context)
{
    const QString representative = scope::representativeFilter(QStringLiteral("c"));
    // Shared by the sales and the return branch, which differ in what they add after it. Its
    // placeholders are filled here because the arg call further down reaches only the last
    // literal. The join to KV_ANALIZAYAR is an inner one: without the row with ID 1 there are no
    // bonus rows.
    const QString invoices = QStringLiteral(
        " FROM erp.TBLFATUIRS f JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU JOIN KV_ANALIZAYAR a ON a.ID = 1"
        " WHERE %1 AND %2").arg(representative, scope::rangeFilter(QStringLiteral("f.TARIH")));
    // An invoice of 1200 with 200 VAT and a rate of 5 gives TUTAR 1000 and PRIM 50; a return with
    // the same figures gives -1000 and -50. UNION ALL keeps rows that happen to be equal, which
    // UNION would merge. The first SELECT names the columns, so the others must keep its order.
    // ORDER BY 3, 2 sorts the whole union by date, then document number.
    return context.db().query(
        QStringLiteral(
            "SELECT 'Satis Prim' AS TIPI, f.FATIRS_NO AS BELGE_NO, f.TARIH, f.CARI_KODU AS CARI_KOD,"
            " c.cari_isim AS CARI_ISIM, 'Satış Faturası' AS ACIKLAMA, f.GENELTOPLAM - f.KDV AS TUTAR,"
            " (f.GENELTOPLAM - f.KDV) * a.SATIS_PRIM_ORANI / 100.0 AS PRIM")
            + invoices
            + QStringLiteral(" AND f.FTIRSIP = '1' UNION ALL"
                             " SELECT 'Iade Prim', f.FATIRS_NO, f.TARIH, f.CARI_KODU, c.cari_isim, 'İade Faturası',"
                             " -(f.GENELTOPLAM - f.KDV), -(f.GENELTOPLAM - f.KDV) * a.IADE_PRIM_ORANI / 100.0")
            + invoices
            + QStringLiteral(" AND f.FTIRSIP = '2' AND f.TIPI = 4 UNION ALL"
                             " SELECT 'Tahsilat Prim', h.BELGE_NO, h.TARIH, h.CARI_KOD, c.cari_isim, h.ACIKLAMA, h.ALACAK,"
                             " h.ALACAK * a.TAHSILAT_PRIM_ORANI / 100.0"
                             " FROM erp.TBLCAHAR h JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD"
                             " JOIN KV_ANALIZAYAR a ON a.ID = 1 WHERE %1 AND %2"
                             " AND h.HAREKET_TURU IN ('D', 'E', 'F', 'G', 'H') ORDER BY 3, 2")
                  .arg(representative, scope::rangeFilter(QStringLiteral("h.TARIH"))),
        dayRange(context, "PLASIYERKODU", "BASLAMA", "BITIS"));
}

// Sales by brand: the invoice lines of the representative's customers within the months,
// summed per product first (from the covering index), then per brand.
db::ResultSet representativeBrands(ProcContext& context)
{
    // An empty :pls skips the customer test, so sales to customers without a card count as well.
    // Products without a card or a brand are gathered under the empty brand. Two products of one
    // brand with 300 and 200 give one row of 500.
    return context.db().query(
        QStringLiteral("WITH s AS (SELECT h.STOK_KODU, sum(h.STHAR_GCMIK * h.STHAR_NF) AS TUTAR FROM erp.TBLSTHAR h"
                       "  WHERE h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C' AND %1"
                       "  AND (:pls = '' OR h.STHAR_CARIKOD IN (SELECT cari_kod FROM tb_carisabit WHERE plasiyer_kodu = :pls))"
                       "  GROUP BY h.STOK_KODU)"
                       " SELECT ifnull(k.marka, '') AS marka, sum(s.TUTAR) AS satis_tutari"
                       " FROM s LEFT JOIN tb_stoksabit k ON k.stok_kodu = s.STOK_KODU"
                       " GROUP BY ifnull(k.marka, '') ORDER BY satis_tutari DESC")
            .arg(scope::rangeFilter(QStringLiteral("h.STHAR_TARIH"))),
        monthRange(context, "PLASIYERKODU", "STARTMONTH", "ENDMONTH"));
}

// Returns and each kind of collection as a percentage of the sales invoices of the months;
// 0 when there were no sales.
db::ResultSet paymentRatios(ProcContext& context)
{
    // The fixed list k drives the result, so all six rows come back in SIRA order, even for a kind
    // without movements. The base is the debit total of kind 'B'; the other kinds use their credit
    // total. Sales of 2000 and returns of 500 give 500 * 100.0 / 2000 = 25. The test for SATIS > 0
    // also keeps the division from meeting a zero.
    return context.db().query(
        QStringLiteral("WITH m AS (SELECT h.HAREKET_TURU, sum(h.BORC) AS BORC, sum(h.ALACAK) AS ALACAK"
                       "  FROM erp.TBLCAHAR h JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD WHERE ")
            + scope::representativeFilter(QStringLiteral("c")) + QStringLiteral(" AND ")
            + scope::rangeFilter(QStringLiteral("h.TARIH"))
            + QStringLiteral(
                "  GROUP BY h.HAREKET_TURU),"
                " s AS (SELECT ifnull((SELECT BORC FROM m WHERE HAREKET_TURU = 'B'), 0) AS SATIS),"
                " k(SIRA, ISLEM, TUR) AS (VALUES (1, 'IADEYUZDE', 'C'), (2, 'CEKODEMEYUZDE', 'E'),"
                "  (3, 'SENETODEMEYUZDE', 'F'), (4, 'NAKITODEMEYUZDE', 'D'), (5, 'HAVALEODEMEYUZDE', 'G'),"
                "  (6, 'KKARTIODEMEYUZDE', 'H'))"
                " SELECT k.ISLEM, CASE WHEN s.SATIS > 0 THEN ifnull(m.ALACAK, 0) * 100.0 / s.SATIS ELSE 0 END AS MIKTAR"
                " FROM k CROSS JOIN s LEFT JOIN m ON m.HAREKET_TURU = k.TUR ORDER BY k.SIRA"),
        monthRange(context, "PLASIYERKODU", "BAS", "BIT"));
}

// The searches the representative's customers made (logged under their customer code).
db::ResultSet customerSearches(ProcContext& context)
{
    // The inner join keeps only searches whose KULLID is a customer code. ID settles the order of
    // searches logged at the same time, newest first.
    return context.db().query(
        QStringLiteral("SELECT a.KULLID, c.cari_isim, a.TARIH AS ZAMANI, a.KISIT1, a.SONUC"
                       " FROM TB_ARAMA a JOIN tb_carisabit c ON c.cari_kod = a.KULLID WHERE ")
            + scope::representativeFilter(QStringLiteral("c")) + QStringLiteral(" AND ")
            + scope::rangeFilter(QStringLiteral("a.TARIH")) + QStringLiteral(" ORDER BY a.TARIH DESC, a.ID DESC"),
        dayRange(context, "PLAKODU", "BASTARIH", "BITTARIH"));
}

// Sales dispatch notes no sales invoice line refers to yet (TBLSTHAR.IRSALIYE_NO).
db::ResultSet waitingDispatchNotes(ProcContext& context)
{
    // One invoice line that names the note is enough to remove it, so a partly invoiced note is no
    // longer listed. The customer is compared along with the number, so another customer's line
    // with the same number doesn't hide it. The left join keeps notes without a TBLFATUEK row.
    // Only :pls is bound, since this report has no period.
    return context.db().query(
        QStringLiteral(
            "SELECT f.TARIH, f.FATIRS_NO, ifnull(e.ACIK4, '') AS ACIK4, f.CARI_KODU, c.cari_isim AS CARI_ISIM,"
            " f.ACIKLAMA, f.FATKALEM_ADEDI, f.GENELTOPLAM"
            " FROM erp.TBLFATUIRS f JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU"
            " LEFT JOIN erp.TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = '3' AND e.FATIRSNO = f.FATIRS_NO"
            "  AND e.CKOD = f.CARI_KODU"
            " WHERE f.FTIRSIP = '3' AND ")
            + scope::representativeFilter(QStringLiteral("c"))
            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM erp.TBLSTHAR h WHERE h.STHAR_FTIRSIP = '1'"
                             "  AND h.STHAR_CARIKOD = f.CARI_KODU AND h.IRSALIYE_NO = f.FATIRS_NO)"
                             " ORDER BY f.TARIH, f.FATIRS_NO"),
        {{QStringLiteral("pls"), scope::representative(context, QStringLiteral("PLASIYERKODU"))}});
}

}  // namespace

// The names declared here must match those the functions read, and they vary: the start of the
// range is BASLANGIC, BASLAMA, STARTMONTH, BAS or BASTARIH.
void registerRepresentativeAnalyses(ProcedureRegistry& registry)
{
    const auto day = ParamType::DateTime;
    registry.add({QStringLiteral("ap_SiparisAnaliz"), {input("PLASIYERKODU"), input("BASLANGIC", day), input("BITIS", day)},
                  orderAnalysis});
    registry.add({QStringLiteral("ap_SiparisAnalizDetay"),
                  {input("PLASIYERKODU"), input("BASLANGIC", day), input("BITIS", day)}, orderAnalysisLines});
    registry.add({QStringLiteral("ap_PlasiyerPrim"), {input("PLASIYERKODU"), input("BASLAMA", day), input("BITIS", day)},
                  bonus});
    // Months are declared as whole numbers, not dates, because monthRange turns them into the
    // bounds.
    registry.add({QStringLiteral("ap_PlsMarkaAnaliz"),
                  {input("PLASIYERKODU"), input("STARTMONTH", ParamType::Int32), input("ENDMONTH", ParamType::Int32)},
                  representativeBrands});
    registry.add({QStringLiteral("ap_PlsOdemeAnalizi"),
                  {input("PLASIYERKODU"), input("BAS", ParamType::Int32), input("BIT", ParamType::Int32)}, paymentRatios});
    registry.add({QStringLiteral("ap_AramaSorgulama"), {input("PLAKODU"), input("BASTARIH", day), input("BITTARIH", day)},
                  customerSearches});
    registry.add({QStringLiteral("ap_PlsIrsaliye"), {input("PLASIYERKODU")}, waitingDispatchNotes});
}

}  // namespace kv::server

namespace kv::server {

// The single entry point for both groups of analyses.
void registerAnalysisProcedures(ProcedureRegistry& registry)
{
    registerRepresentativeAnalyses(registry);
    registerStockAnalyses(registry);
}

}  // namespace kv::server
