-- Lists of one representative's customers walk them in customer order. Declared unique (the
-- customer code alone is), so SQLite knows each customer comes once and takes the rows of
-- the tables joined below in their own index order without sorting them. It replaces the
-- index of 110 and, beginning with its column, IX_CARISABIT_PLASIYER.
DROP INDEX IF EXISTS IX_CARISABIT_PLASIYER_CARI;
DROP INDEX IF EXISTS IX_CARISABIT_PLASIYER;
CREATE UNIQUE INDEX IF NOT EXISTS UX_CARISABIT_PLASIYER_CARI ON tb_carisabit(plasiyer_kodu, cari_kod);
-- The product card's values the order balances show, read from the index alone.
CREATE INDEX IF NOT EXISTS IX_STOKSABIT_KOD_ADI ON tb_stoksabit(stok_kodu, AKTIF, stok_adi, uretici_kodu, marka);
