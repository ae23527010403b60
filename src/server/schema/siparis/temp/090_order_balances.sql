-- The customers' order balances: every open line of an ERP customer order (still open,
-- outgoing, its order neither marked "Y" nor of type 1 or 3, the line not marked "P", and
-- quantity or free goods left; lines kept in the second unit compare that unit) with its
-- remaining quantity above 0. These are exactly the lines the dispatch and order-closing
-- windows list for the customer, so a balance a customer marks is one the office can act on.
-- The product must have a card; the card's names come along, so lists of many lines read
-- each card once.
CREATE TEMP VIEW IF NOT EXISTS VW_SIPARIS_BAKIYE AS
SELECT t.INCKEYNO, t.FISNO, t.STRA_SIPKONT, t.STHAR_TARIH, t.STOK_KODU, m.CARI_KODU, t.SUBE_KODU,
       t.STHAR_GCMIK, t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       (t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF AS NETTUTAR, t.STHAR_NF,
       s.stok_adi AS STOK_ADI, s.uretici_kodu AS URETICI_KODU, s.marka AS MARKA, s.AKTIF
FROM erp.TBLSIPATRA t
JOIN erp.TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU
WHERE t.STHAR_HTUR = 'H' AND t.STHAR_GCKOD = 'C'
  AND ifnull(m.UPDATE_KODU, '') <> 'Y' AND m.TIPI <> 1 AND m.TIPI <> 3
  AND ifnull(t.C_YEDEK6, '') <> 'P'
  AND t.STHAR_CARIKOD = m.CARI_KODU
  AND (((t.STHAR_GCMIK > t.FIRMA_DOVTUT OR t.STHAR_MALFISK <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 <> -1)
       OR ((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT OR t.KKMALF <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 = -1))
  AND t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0;
