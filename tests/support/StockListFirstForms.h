// The stock lists' statements as first written (the critical stock's per-call sums and ERP
// lookups, the idle stock's per-product look-up of the sales movements): the plan test checks
// their rewritten forms give the same rows, the analyses benchmark measures them side by side.
#pragma once

#include <QString>

namespace kv::test {

inline constexpr const char* kCriticalStockFirstForm =
    "WITH d AS (SELECT STOK_KODU, MARKA, BAKIYE, KRITIK_MIKTAR AS KRITIK FROM KV_STOK_TOPLAM"
    "  WHERE KRITIK_MIKTAR > 0 AND BAKIYE <= KRITIK_MIKTAR),"
    " a AS MATERIALIZED (SELECT STOK_KODU, sum(CASE STHAR_GCKOD WHEN 'C' THEN STHAR_GCMIK - FIRMA_DOVTUT END) AS MUSTERI,"
    "  sum(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK - FIRMA_DOVTUT END) AS SATICI FROM erp.TBLSIPATRA"
    "  WHERE STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT AND STHAR_FTIRSIP IN ('6', '7') GROUP BY STOK_KODU),"
    " p AS MATERIALIZED (SELECT STOK_KODU, STHAR_NF, max(STHAR_TARIH) FROM erp.TBLSTHAR"
    "  WHERE STHAR_GCKOD = 'G' AND STHAR_FTIRSIP IN ('2', '4') GROUP BY STOK_KODU)"
    " SELECT l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, l.MARKA AS marka, e.KOD_2, '' AS KOD_3,"
    " ifnull(l.GIRISMIK, 0) AS GIRIS_MIK, ifnull(l.CIKISMIK, 0) AS CIKIS_MIK, d.BAKIYE AS STOK_BAKIYE,"
    " d.KRITIK AS asgari_stok, d.KRITIK * (SELECT AZAMI_STOK_KATI FROM KV_ANALIZAYAR WHERE ID = 1) AS AZAMI_STOK,"
    " ifnull(a.MUSTERI, 0) AS STOK_MUSSIPMIK, ifnull(a.SATICI, 0) AS stok_satsipmik, l.liste_fiat AS SATIS_FIAT1,"
    " CASE l.KAMPANYA WHEN 1 THEN l.KMP_FIYAT WHEN 2 THEN l.liste_fiat * (1 - l.KMP_ORAN / 100.0) ELSE 0 END AS SATIS_FIAT2,"
    " ifnull(e.ALIS_FIAT1, 0) AS ALIS_FIAT1, ifnull(p.STHAR_NF, 0) AS ALIS_FIAT2"
    " FROM d JOIN TB_STOKLISTE l ON l.stok_kodu = d.STOK_KODU"
    " LEFT JOIN erp.TBLSTSABIT e INDEXED BY UX_STSABIT_KOD_FIYAT ON e.STOK_KODU = d.STOK_KODU"
    " LEFT JOIN a ON a.STOK_KODU = d.STOK_KODU LEFT JOIN p ON p.STOK_KODU = d.STOK_KODU ORDER BY d.MARKA, d.STOK_KODU";

// The idle stock list with its total balance; :since is the first day counted.
inline QString idleStockFirstForm()
{
    return QString::fromLatin1(
               "SELECT l.IMG, l.stok_kodu, l.stok_adi, l.uretici_kodu AS URETICI_KODU, %1 AS stok_bakiye,"
               " l.MARKA AS marka, l.arac_marka, l.liste_fiat AS LISTE_FIAT FROM TB_STOKLISTE l"
               " WHERE %1 > 0 AND NOT EXISTS (SELECT 1 FROM erp.TBLSTHAR h WHERE h.STOK_KODU = l.stok_kodu"
               "  AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= :since) ORDER BY l.stok_kodu")
        .arg(QStringLiteral("(ifnull(l.stok_bakiye, 0) + ifnull(l.stok_bakiye1, 0) + ifnull(l.stok_bakiye2, 0))"));
}

}  // namespace kv::test
