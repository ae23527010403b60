-- The customers' orders in the ERP (FTIRSIP "6") with the account's name, the source of
-- the order lookup of the dispatch-note and order-closing windows. A TEMP view, because
-- the orders are in the ERP file.
CREATE TEMP VIEW IF NOT EXISTS VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, c.CARI_ISIM, m.TARIH, m.SUBE_KODU, m.TIPI
FROM erp.TBLSIPAMAS m
LEFT JOIN erp.TBLCASABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6';
