-- Written by a client's BEGIN TRAN (a DELETE that finds nothing), so a client transaction
-- holds the write lock of the order file only and the ERP's own connection can still book.
CREATE TABLE IF NOT EXISTS KV_ISLEM_KILIDI (
    N INTEGER
);

-- Balance requests of the customers' open ERP order lines: "IPTAL" cancel, "SEVK" ship;
-- durum "A" open, "K" closed.
CREATE TABLE IF NOT EXISTS tb_siparisbakiyeislem (
    inc_key_no INTEGER PRIMARY KEY,
    cari_kod TEXT NOT NULL COLLATE NOCASE,
    islem_tarih DATETIME,
    stok_kodu TEXT NOT NULL COLLATE NOCASE,
    siparis_no TEXT NOT NULL COLLATE NOCASE,
    kalan_miktar REAL NOT NULL DEFAULT 0,
    islem TEXT NOT NULL,
    durum TEXT NOT NULL DEFAULT 'A',
    ACIKLAMA TEXT,
    KAYITID TEXT COLLATE NOCASE,
    TERMINALNO INTEGER,
    kapatan_kullanici TEXT COLLATE NOCASE,
    kapatma_tarihi DATETIME
);

CREATE INDEX IF NOT EXISTS IX_SIPARISBAKIYEISLEM_CARI ON tb_siparisbakiyeislem(cari_kod, durum);

-- Order lines awaiting their dispatch, by order number and product; a dispatch of the line
-- deletes its row.
CREATE TABLE IF NOT EXISTS tb_siparis_temp (
    siparis_no INTEGER NOT NULL,
    stok_kodu TEXT NOT NULL COLLATE NOCASE,
    miktar REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (siparis_no, stok_kodu)
);
