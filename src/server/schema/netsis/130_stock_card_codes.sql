-- The critical stock report reads each listed product's category code and purchase price from
-- its ERP card; this index holds them by product code, so a card is read from the index
-- alone. Unique, as the code is; the report names it (INDEXED BY), since SQLite would take
-- the key's own index and then read the whole card row.
CREATE UNIQUE INDEX IF NOT EXISTS UX_STSABIT_KOD_FIYAT ON TBLSTSABIT(STOK_KODU, KOD_2, ALIS_FIAT1);
