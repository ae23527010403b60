-- The open order balances are read per customer. This partial index holds the lines that
-- still have a quantity left, with every column the balance view reads, so listing the
-- balances of many customers never visits the wide line rows; a line leaves the index as
-- soon as it is delivered in full. The order headers' index beside it answers the header
-- conditions of a customer's orders without reading the headers.
CREATE INDEX IF NOT EXISTS IX_SIPATRA_ACIK_BAKIYE
    ON TBLSIPATRA(STHAR_CARIKOD, FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_HTUR, STHAR_GCKOD, STHAR_TARIH,
                  STRA_SIPKONT, STOK_KODU, SUBE_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF, STHAR_MALFISK,
                  FIRMA_DOVMAL, L_YEDEK9, STHAR_GCMIK2, KKMALF, C_YEDEK6)
    WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C' AND STHAR_GCMIK - FIRMA_DOVTUT > 0;
CREATE INDEX IF NOT EXISTS IX_SIPAMAS_CARI_DURUM ON TBLSIPAMAS(CARI_KODU, FATIRS_NO, FTIRSIP, UPDATE_KODU, TIPI);
