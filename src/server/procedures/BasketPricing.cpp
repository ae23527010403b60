#include "server/procedures/BasketPricing.h"

namespace kv::server {

namespace {

// The line with the customer's rates for the product and the unit price before any discount.
const char* const kRatedSql =
    "SELECT b.inckeyno AS INCKEYNO, b.sp_onay, b.cari_kodu, b.stok_kodu, b.miktar, b.plasiyermi, b.plasiyer_kodu,"
    "  b.terminal_no, b.kayit_id, b.sp_not, b.kayit_zamani, b.cep_isk, b.OZELFIYAT,"
    "  l.stok_adi AS STOK_ADI, l.uretici_kodu, l.MARKA AS marka, l.MUADILID, l.olcu_br1, l.KAMPANYA,"
    "  l.stok_durum, l.stok_durum1, l.stok_durum2, l.TSTOKDURUM,"
    "  l.stok_bakiye AS STOK_BAKIYE, l.stok_bakiye1 AS STOK_BAKIYE1, l.stok_bakiye2 AS STOK_BAKIYE2,"
    "  l.liste_fiat AS Liste_fiat, l.kdv_orani, ifnull(l.doviz_tipi, 0) AS doviz_tipi,"
    "  r.ORAN1, r.ORAN2, r.ORAN3, r.ORAN4, r.ORAN5, r.ORAN6, r.ORAN7,"
    "  CASE WHEN b.OZELFIYAT > 0 AND l.liste_fiat <= 0 THEN b.OZELFIYAT ELSE l.liste_fiat END AS BRUTFIYAT"
    " FROM tb_sepet b"
    " JOIN VW_SATIS r ON r.CARI_KOD = b.cari_kodu AND r.STOK_KODU = b.stok_kodu"
    " JOIN VW_LISTE l ON l.stok_kodu = b.stok_kodu"
    " WHERE %1";

// A line VW_SATIS has no rates for (its product left the active catalogue, or its customer card
// is gone):
// the card's list price, no discount, no stock values.
const char* const kUnratedSql =
    "SELECT b.inckeyno, b.sp_onay, b.cari_kodu, b.stok_kodu, b.miktar, b.plasiyermi, b.plasiyer_kodu,"
    "  b.terminal_no, b.kayit_id, b.sp_not, b.kayit_zamani, b.cep_isk, b.OZELFIYAT,"
    "  s.stok_adi, s.uretici_kodu, s.marka, s.MUADILID, s.olcu_br1, s.KAMPANYA,"
    "  NULL, NULL, NULL, s.TSTOKDURUM, 0, 0, 0,"
    "  ifnull(s.liste_fiat, 0), ifnull(s.kdv_orani, 0), ifnull(s.doviz_tipi, 0),"
    "  0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,"
    "  CASE WHEN b.OZELFIYAT > 0 AND ifnull(s.liste_fiat, 0) <= 0 THEN b.OZELFIYAT ELSE ifnull(s.liste_fiat, 0) END"
    " FROM tb_sepet b LEFT JOIN tb_stoksabit s ON s.stok_kodu = b.stok_kodu"
    " WHERE %1 AND (s.stok_kodu IS NULL OR s.AKTIF <> 'E'"
    "  OR NOT EXISTS (SELECT 1 FROM tb_carisabit c WHERE c.cari_kod = b.cari_kodu))";

// The chained discounts of the list, then the pocket discount; a special price is the price.
const char* const kNetSql =
    "CASE WHEN OZELFIYAT > 0 THEN OZELFIYAT ELSE Liste_fiat * (1 - ORAN1 / 100.0) * (1 - ORAN2 / 100.0)"
    " * (1 - ORAN3 / 100.0) * (1 - ORAN4 / 100.0) * (1 - ORAN5 / 100.0) * (1 - ORAN6 / 100.0)"
    " * (1 - ORAN7 / 100.0) * (1 - cep_isk / 100.0) END";

// Six order-line rates giving the same net price from BRUTFIYAT: rates 1 to 5 as they are,
// the sixth joining rate 6, rate 7 and the pocket discount; a special price is the one rate
// that takes the list price to it.
const char* const kOrderRatesSql =
    "CASE WHEN OZELFIYAT > 0 THEN 0.0 ELSE ORAN1 END AS ISK1,"
    " CASE WHEN OZELFIYAT > 0 THEN 0.0 ELSE ORAN2 END AS ISK2,"
    " CASE WHEN OZELFIYAT > 0 THEN 0.0 ELSE ORAN3 END AS ISK3,"
    " CASE WHEN OZELFIYAT > 0 THEN 0.0 ELSE ORAN4 END AS ISK4,"
    " CASE WHEN OZELFIYAT > 0 THEN 0.0 ELSE ORAN5 END AS ISK5,"
    " CASE WHEN OZELFIYAT > 0 THEN (CASE WHEN BRUTFIYAT > 0 THEN (1 - OZELFIYAT / BRUTFIYAT) * 100 ELSE 0.0 END)"
    "  ELSE (1 - (1 - ORAN6 / 100.0) * (1 - ORAN7 / 100.0) * (1 - cep_isk / 100.0)) * 100 END AS ISK6";

// 1 when another active product of the substitute group has stock, 2 when none has, else 0.
const char* const kSubstituteSql =
    "CASE WHEN ifnull(MUADILID, 0) = 0 THEN 0"
    " WHEN EXISTS (SELECT 1 FROM tb_stoksabit m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.stok_kodu"
    "  WHERE m.MUADILID = n.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> n.stok_kodu AND m.AKTIF = 'E' AND d.BAKIYE > 0) THEN 1"
    " WHEN EXISTS (SELECT 1 FROM tb_stoksabit m"
    "  WHERE m.MUADILID = n.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> n.stok_kodu AND m.AKTIF = 'E') THEN 2"
    " ELSE 0 END AS muadil,"
    " CASE WHEN ifnull(MUADILID, 0) <> 0 THEN CAST(MUADILID AS TEXT) ELSE '' END AS muadil_kod";

}  // namespace

QString BasketPricing::linesSql(const QString& condition)
{
    return QStringLiteral("SELECT n.*, NETMALIYET * (1 + kdv_orani / 100.0) AS KDVNETMALIYET,"
                          " NETMALIYET * miktar AS NETTOPLAM, NETMALIYET * (1 + kdv_orani / 100.0) * miktar AS KDVLINETTOPLAM,"
                          " CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = n.stok_kodu) THEN '1' ELSE '0' END AS IMG,"
                          " x.KULL1S, ")
         + QString::fromLatin1(kSubstituteSql) + QStringLiteral(", ") + QString::fromLatin1(kOrderRatesSql)
         + QStringLiteral(" FROM (SELECT p.*, ") + QString::fromLatin1(kNetSql) + QStringLiteral(" AS NETMALIYET FROM (")
         + QString::fromLatin1(kRatedSql).arg(condition) + QStringLiteral(" UNION ALL ")
         + QString::fromLatin1(kUnratedSql).arg(condition)
         + QStringLiteral(") p) n LEFT JOIN TBLSTSABITEK x ON x.STOK_KODU = n.stok_kodu");
}

}  // namespace kv::server
