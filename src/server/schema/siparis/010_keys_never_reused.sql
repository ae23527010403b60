-- The keys the client holds (basket lines, order lines, search words, complement groups)
-- are never given again once used, as SQL Server's identity columns never are: each table
-- is rebuilt with AUTOINCREMENT, its rows, indexes and triggers kept. A basket key is also
-- taken as used when an order line names it, so a key sent before this upgrade stays spent.
-- The renames leave the text of views and triggers as written (they name the table, which
-- exists again after the rename); the migrator runs the file with foreign keys off.
PRAGMA legacy_alter_table=ON;

CREATE TABLE tb_sepet_yeni (
    inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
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
INSERT INTO tb_sepet_yeni SELECT inckeyno, cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu,
    terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani FROM tb_sepet;
DROP TABLE tb_sepet;
ALTER TABLE tb_sepet_yeni RENAME TO tb_sepet;
CREATE INDEX IX_SEPET_CARI ON tb_sepet(cari_kodu, stok_kodu);
CREATE TRIGGER TR_SEPET_MIKTAR_EKLE BEFORE INSERT ON tb_sepet
WHEN NOT (NEW.miktar > 0 AND NEW.miktar <= 1000000)
BEGIN
    SELECT RAISE(ABORT, 'Geçersiz sepet miktarı');
END;
CREATE TRIGGER TR_SEPET_MIKTAR_DEGISTIR BEFORE UPDATE OF miktar ON tb_sepet
WHEN NOT (NEW.miktar > 0 AND NEW.miktar <= 1000000)
BEGIN
    SELECT RAISE(ABORT, 'Geçersiz sepet miktarı');
END;

CREATE TABLE tb_siparisdetay_yeni (
    inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
    siparis_no INTEGER NOT NULL REFERENCES tb_siparis(siparis_no),
    kayit_tarih DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    cari_kodu TEXT NOT NULL COLLATE NOCASE,
    kosul_kodu TEXT COLLATE NOCASE,
    stok_kodu TEXT NOT NULL COLLATE NOCASE,
    miktar REAL NOT NULL CHECK (miktar > 0 AND miktar <= 1000000),
    liste_fiat REAL NOT NULL DEFAULT 0,
    brutfiyat REAL NOT NULL DEFAULT 0,
    netfiyat REAL NOT NULL DEFAULT 0,
    kdv_orani REAL NOT NULL DEFAULT 0,
    isk1 REAL NOT NULL DEFAULT 0,
    isk2 REAL NOT NULL DEFAULT 0,
    isk3 REAL NOT NULL DEFAULT 0,
    isk4 REAL NOT NULL DEFAULT 0,
    isk5 REAL NOT NULL DEFAULT 0,
    isk6 REAL NOT NULL DEFAULT 0,
    genel_isk1 REAL NOT NULL DEFAULT 0,
    genel_isk2 REAL NOT NULL DEFAULT 0,
    genel_isk3 REAL NOT NULL DEFAULT 0,
    doviz_tipi REAL NOT NULL DEFAULT 0,
    kayit_id TEXT COLLATE NOCASE,
    gonderen_id TEXT COLLATE NOCASE,
    terminal_no INTEGER NOT NULL DEFAULT 0,
    sp_not TEXT,
    sepet_inckeyno INTEGER
);
INSERT INTO tb_siparisdetay_yeni SELECT inckeyno, siparis_no, kayit_tarih, cari_kodu, kosul_kodu, stok_kodu,
    miktar, liste_fiat, brutfiyat, netfiyat, kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6, genel_isk1,
    genel_isk2, genel_isk3, doviz_tipi, kayit_id, gonderen_id, terminal_no, sp_not, sepet_inckeyno
    FROM tb_siparisdetay;
DROP TABLE tb_siparisdetay;
ALTER TABLE tb_siparisdetay_yeni RENAME TO tb_siparisdetay;
CREATE INDEX IX_SIPARISDETAY_SIPARIS ON tb_siparisdetay(siparis_no);
CREATE INDEX IX_SIPARISDETAY_STOK ON tb_siparisdetay(stok_kodu, cari_kodu);

CREATE TABLE tb_robot_yeni (
    inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
    d_kelime TEXT NOT NULL COLLATE NOCASE,
    y_kelime TEXT
);
INSERT INTO tb_robot_yeni SELECT inckeyno, d_kelime, y_kelime FROM tb_robot;
DROP TABLE tb_robot;
ALTER TABLE tb_robot_yeni RENAME TO tb_robot;

CREATE TABLE tb_tamamlayici_urun_yeni (
    tamamlayici_id INTEGER PRIMARY KEY AUTOINCREMENT,
    aciklama TEXT NOT NULL
);
INSERT INTO tb_tamamlayici_urun_yeni SELECT tamamlayici_id, aciklama FROM tb_tamamlayici_urun;
DROP TABLE tb_tamamlayici_urun;
ALTER TABLE tb_tamamlayici_urun_yeni RENAME TO tb_tamamlayici_urun;

DELETE FROM sqlite_sequence WHERE name IN ('tb_sepet', 'tb_siparisdetay', 'tb_robot', 'tb_tamamlayici_urun');
INSERT INTO sqlite_sequence (name, seq) VALUES
    ('tb_sepet', max(coalesce((SELECT max(inckeyno) FROM tb_sepet), 0),
                     coalesce((SELECT max(sepet_inckeyno) FROM tb_siparisdetay), 0))),
    ('tb_siparisdetay', coalesce((SELECT max(inckeyno) FROM tb_siparisdetay), 0)),
    ('tb_robot', coalesce((SELECT max(inckeyno) FROM tb_robot), 0)),
    ('tb_tamamlayici_urun', coalesce((SELECT max(tamamlayici_id) FROM tb_tamamlayici_urun), 0));

PRAGMA legacy_alter_table=OFF;
