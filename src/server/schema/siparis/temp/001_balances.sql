-- Customers with their ERP account balance (debit minus credit, in kuruş: the sum of many
-- amounts carries binary rounding), the source of the
-- representatives' customer lookup. A TEMP view, because it reads both files.
CREATE TEMP VIEW IF NOT EXISTS VW_CARIBAKIYE AS
SELECT c.cari_kod, c.cari_isim, c.tel1, c.il, c.ilce, c.plasiyer_kodu, c.kosul_kodu, c.cari_durumu,
       c.AYNICARI,
       ifnull((SELECT round(SUM(h.BORC) - SUM(h.ALACAK), 2) FROM erp.TBLCAHAR h WHERE h.CARI_KOD = c.cari_kod), 0) AS BAKIYE_R
FROM main.VW_CARI c;
