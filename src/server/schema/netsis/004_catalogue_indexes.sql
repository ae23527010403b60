-- The catalogue list sums each product's movements of the year by direction; this index
-- answers those sums without reading the movement rows.
CREATE INDEX IF NOT EXISTS IX_STHAR_STOK_GCKOD ON TBLSTHAR(STOK_KODU, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK);
