-- Basket lines: one row per product of a customer's basket, written by the add-to-basket
-- dialog and the other basket writers. plasiyermi "E" when a representative's session
-- wrote the line, "H" a customer's; kayit_id the writer (customer or representative code).
-- cep_isk is the pocket discount in percent and OZELFIYAT the special unit price, 0 for
-- none; sp_onay 1 marks the line for the next order (new lines are marked). The client
-- stores no prices here; the basket procedures price the lines.
CREATE TABLE IF NOT EXISTS tb_sepet (
    inckeyno INTEGER PRIMARY KEY,
    cari_kodu TEXT NOT NULL COLLATE NOCASE,
    stok_kodu TEXT NOT NULL COLLATE NOCASE CHECK (length(stok_kodu) <= 35),
    miktar REAL NOT NULL DEFAULT 0,
    plasiyermi TEXT NOT NULL DEFAULT 'H',
    plasiyer_kodu TEXT COLLATE NOCASE,
    terminal_no INTEGER NOT NULL DEFAULT 0,
    cep_isk REAL NOT NULL DEFAULT 0,
    kayit_id TEXT COLLATE NOCASE,
    sp_not TEXT,
    OZELFIYAT REAL NOT NULL DEFAULT 0,
    sp_onay INTEGER NOT NULL DEFAULT 1,
    kayit_zamani DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE INDEX IF NOT EXISTS IX_SEPET_CARI ON tb_sepet(cari_kodu, stok_kodu);
