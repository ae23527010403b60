-- The best-seller list sums the sales lines per product: this index holds them by product
-- with date and quantity, so the sum reads them grouped, without sorting the year's lines.
CREATE INDEX IF NOT EXISTS IX_STHAR_SATIS_STOK
    ON TBLSTHAR(STHAR_FTIRSIP, STHAR_GCKOD, STOK_KODU, STHAR_TARIH, STHAR_GCMIK);
