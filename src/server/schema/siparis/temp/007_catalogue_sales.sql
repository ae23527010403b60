-- Each product with each customer's seven discount rates, as the catalogue list gives them:
-- ORAN1..3 the customer's general discounts, ORAN4 the price condition's discount for the
-- brand, ORAN5 a percentage campaign, ORAN6 the rate a net-price campaign takes the list
-- price to its campaign price (the customer's own rates do not apply to it), ORAN7 0. The
-- rates are reals, so "ORAN1 / 100" divides without truncating.
CREATE TEMP VIEW IF NOT EXISTS VW_SATIS AS
SELECT c.cari_kod AS CARI_KOD, v.stok_kodu AS STOK_KODU, v.stok_adi AS STOK_ADI,
       v.liste_fiat AS LISTE_FIAT, v.kdv_orani AS KDV_ORANI,
       v.stok_durum AS STOK_DURUM, v.stok_durum1 AS STOK_DURUM1, v.stok_durum2 AS STOK_DURUM2,
       v.TSTOKDURUM, v.br1_payda AS BR1_PAYDA, v.br2_payda AS BR2_PAYDA, v.olcu_br1 AS OLCU_BR1,
       CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       CAST(CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(c.ISKONTO1, 0) END AS REAL) AS ORAN1,
       CAST(CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(c.ISKONTO2, 0) END AS REAL) AS ORAN2,
       CAST(CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(c.ISKONTO3, 0) END AS REAL) AS ORAN3,
       CAST(CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(k.ISKONTO, 0) END AS REAL) AS ORAN4,
       CAST(CASE WHEN v.KAMPANYA = 2 THEN v.KMP_ORAN ELSE 0 END AS REAL) AS ORAN5,
       CAST(CASE WHEN v.KAMPANYA = 1 AND v.liste_fiat > 0 AND v.KMP_FIYAT > 0
                 THEN (1 - v.KMP_FIYAT / v.liste_fiat) * 100 ELSE 0 END AS REAL) AS ORAN6,
       CAST(0 AS REAL) AS ORAN7
FROM tb_carisabit c
CROSS JOIN VW_LISTE v
LEFT JOIN TB_KOSULISKONTO k ON k.KOSUL_KODU = c.kosul_kodu AND k.MARKA = v.MARKA;
