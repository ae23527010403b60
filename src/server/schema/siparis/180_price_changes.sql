-- The changed-prices list reads the product cards whose price changed since a day.
CREATE INDEX IF NOT EXISTS IX_STOKSABIT_FIYAT_TARIHI ON tb_stoksabit(FIYAT_TARIHI) WHERE FIYAT_TARIHI IS NOT NULL;
