-- Products a customer watches until they come into stock, with the quantity wanted. onay 1
-- ticks the row for moving into the basket; the tick stays until the row is moved or deleted.
-- KAYIT_ZAMANI is the time the row was entered. A customer watches a product once.
CREATE TABLE IF NOT EXISTS tb_stoktakiplistesi (
    INCKEYNO INTEGER PRIMARY KEY,
    CARI_KODU TEXT NOT NULL COLLATE NOCASE,
    STOK_KODU TEXT NOT NULL COLLATE NOCASE,
    MIKTAR REAL NOT NULL DEFAULT 0,
    onay INTEGER NOT NULL DEFAULT 0,
    KAYIT_ZAMANI DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE UNIQUE INDEX IF NOT EXISTS IX_STOKTAKIP_CARI_STOK ON tb_stoktakiplistesi(CARI_KODU, STOK_KODU);

-- Open requests of one balance line, for the check that keeps a repeated request from being
-- written twice.
CREATE INDEX IF NOT EXISTS IX_SIPARISBAKIYEISLEM_SATIR
    ON tb_siparisbakiyeislem(cari_kod, siparis_no, stok_kodu, durum);
