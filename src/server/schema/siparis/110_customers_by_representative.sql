-- Lists of every representative's customers walk the customers in representative and
-- customer order, so their rows come out grouped without sorting the whole list.
CREATE INDEX IF NOT EXISTS IX_CARISABIT_PLASIYER_CARI ON tb_carisabit(plasiyer_kodu, cari_kod);
