-- The open order lines are listed per customer, newest first. These replace the indexes of
-- 110: the partial index of the lines with quantity left now runs by delivery account and
-- date (newest first), order and line, so a customer's balances come out in list order with
-- nothing to sort; a line leaves it as soon as it is delivered in full. The headers' index
-- is keyed by number first: a line finds its header by number, kind and account, and the
-- numbers differ sooner than the account codes, which all lines of one customer share. It
-- begins with the columns of IX_SIPAMAS_FIS, which it therefore replaces as well.
DROP INDEX IF EXISTS IX_SIPATRA_ACIK_BAKIYE;
DROP INDEX IF EXISTS IX_SIPAMAS_CARI_DURUM;
DROP INDEX IF EXISTS IX_SIPAMAS_FIS;
CREATE INDEX IF NOT EXISTS IX_SIPATRA_ACIK_TARIH
    ON TBLSIPATRA(STHAR_CARIKOD, STHAR_TARIH DESC, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_HTUR,
                  STHAR_GCKOD, STOK_KODU, SUBE_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF, STHAR_MALFISK,
                  FIRMA_DOVMAL, L_YEDEK9, STHAR_GCMIK2, KKMALF, C_YEDEK6)
    WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C' AND STHAR_GCMIK - FIRMA_DOVTUT > 0;
CREATE INDEX IF NOT EXISTS IX_SIPAMAS_FIS_DURUM ON TBLSIPAMAS(FATIRS_NO, FTIRSIP, CARI_KODU, UPDATE_KODU, TIPI);
