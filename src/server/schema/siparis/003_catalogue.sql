-- Suppliers: the firms the distributor buys each brand from.
CREATE TABLE IF NOT EXISTS tb_tedarikci (
    TEDARIKCI_KODU TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    TEDARIKCI_ADI TEXT NOT NULL,
    IL TEXT,
    TEL TEXT,
    EMAIL TEXT,
    TEMIN_SURESI INTEGER NOT NULL DEFAULT 0  -- days from order to goods receipt
);

-- Brands of the catalogue ("Tedarikçi" in the search criteria).
CREATE TABLE IF NOT EXISTS tb_marka (
    MARKA TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ACIKLAMA TEXT,
    ULKE TEXT,
    TEDARIKCI_KODU TEXT COLLATE NOCASE REFERENCES tb_tedarikci(TEDARIKCI_KODU),
    DOVIZ_ID INTEGER NOT NULL DEFAULT 0,  -- currency the brand is priced in, 0 = TL
    AKTIF TEXT NOT NULL DEFAULT 'E'
);

CREATE VIEW IF NOT EXISTS VW_MARKA AS
SELECT MARKA, ACIKLAMA, ULKE, TEDARIKCI_KODU FROM tb_marka WHERE AKTIF = 'E';

-- Main and sub categories; a sub-category code begins with its main category's code,
-- so "KOD%" patterns select a main category's sub-categories and products.
CREATE TABLE IF NOT EXISTS TB_ANAKATEGORI (
    KOD TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ACIKLAMA TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS TB_ALTKATEGORI (
    KOD TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ANAKOD TEXT NOT NULL COLLATE NOCASE REFERENCES TB_ANAKATEGORI(KOD),
    ACIKLAMA TEXT NOT NULL
);

-- Vehicle makes and models the products fit.
CREATE TABLE IF NOT EXISTS TB_ARACMARKA (
    ARACMARKA_ID INTEGER PRIMARY KEY,
    ARAC_MARKA TEXT NOT NULL UNIQUE COLLATE NOCASE
);

CREATE TABLE IF NOT EXISTS TB_ARACMODEL (
    ARACMODEL_ID INTEGER PRIMARY KEY,
    ARACMARKA_ID INTEGER NOT NULL REFERENCES TB_ARACMARKA(ARACMARKA_ID),
    ARAC_MODEL TEXT NOT NULL COLLATE NOCASE,
    YIL_BAS INTEGER,
    YIL_BIT INTEGER,
    UNIQUE (ARACMARKA_ID, ARAC_MODEL)
);

-- Price conditions: a customer's kosul_kodu gives a discount per brand.
CREATE TABLE IF NOT EXISTS TB_KOSUL (
    KOSUL_KODU TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ACIKLAMA TEXT
);

CREATE TABLE IF NOT EXISTS TB_KOSULISKONTO (
    KOSUL_KODU TEXT NOT NULL COLLATE NOCASE REFERENCES TB_KOSUL(KOSUL_KODU),
    MARKA TEXT NOT NULL COLLATE NOCASE REFERENCES tb_marka(MARKA),
    ISKONTO REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (KOSUL_KODU, MARKA)
);

-- The product card. liste_fiat is the list price in TL; products priced in a foreign
-- currency carry it in dov_fiat with doviz_tipi = TB_DOVIZ.DOVIZ_ID (0 = TL).
-- KAMPANYA: 0 none, 1 net-price campaign (KMP_FIYAT), 2 percentage campaign (KMP_ORAN).
-- MUADILID groups substitutes (0 = no group). SIPARISLE "E": brought in on order;
-- ARAYINIZ "E": customers are asked to phone when out of stock. TSTOKDURUM 1: the
-- supplier has it in stock.
CREATE TABLE IF NOT EXISTS tb_stoksabit (
    stok_kodu TEXT NOT NULL PRIMARY KEY COLLATE NOCASE CHECK (length(stok_kodu) <= 35),
    stok_adi TEXT NOT NULL COLLATE NOCASE,
    uretici_kodu TEXT COLLATE NOCASE,
    marka TEXT COLLATE NOCASE REFERENCES tb_marka(MARKA),
    ana_kategori TEXT COLLATE NOCASE,
    alt_kategori TEXT COLLATE NOCASE,
    olcu_br1 TEXT NOT NULL DEFAULT 'ADET',
    br1_payda REAL NOT NULL DEFAULT 1,
    br2_payda REAL NOT NULL DEFAULT 1,
    liste_fiat REAL NOT NULL DEFAULT 0,
    doviz_tipi INTEGER NOT NULL DEFAULT 0,
    dov_fiat REAL NOT NULL DEFAULT 0,
    alis_fiat1 REAL NOT NULL DEFAULT 0,
    kdv_orani REAL NOT NULL DEFAULT 20,
    raf_kodu TEXT,
    arac_marka TEXT,
    KAMPANYA INTEGER NOT NULL DEFAULT 0,
    KMP_ORAN REAL NOT NULL DEFAULT 0,
    KMP_FIYAT REAL NOT NULL DEFAULT 0,
    KMP_ACIKLAMA TEXT,
    YENI TEXT NOT NULL DEFAULT 'H',
    MUADILID INTEGER NOT NULL DEFAULT 0,
    ONCEKI_KOD TEXT COLLATE NOCASE,
    TSTOKDURUM INTEGER NOT NULL DEFAULT 0,
    SIPARISLE TEXT NOT NULL DEFAULT 'H',
    ARAYINIZ TEXT NOT NULL DEFAULT 'H',
    STOK_NOTU TEXT,
    STOKPUAN REAL NOT NULL DEFAULT 0,
    ACIKLAMA TEXT,
    ACIKLAMA1 TEXT,
    ACIKLAMA2 TEXT,
    AKTIF TEXT NOT NULL DEFAULT 'E',
    KAYIT_TARIHI DATETIME,
    ESKI_LISTE_FIAT REAL,
    FIYAT_TARIHI DATETIME
);

CREATE INDEX IF NOT EXISTS IX_STOKSABIT_MARKA ON tb_stoksabit(marka);
CREATE INDEX IF NOT EXISTS IX_STOKSABIT_URETICI ON tb_stoksabit(uretici_kodu);
CREATE INDEX IF NOT EXISTS IX_STOKSABIT_KATEGORI ON tb_stoksabit(alt_kategori);
CREATE INDEX IF NOT EXISTS IX_STOKSABIT_MUADIL ON tb_stoksabit(MUADILID) WHERE MUADILID <> 0;

-- Stock of each product in each warehouse of TB_SUBELER: balance, the critical quantity,
-- the quantity ordered from the supplier and the quantity at goods receipt.
CREATE TABLE IF NOT EXISTS TB_STOKDEPO (
    STOK_KODU TEXT NOT NULL COLLATE NOCASE REFERENCES tb_stoksabit(stok_kodu) ON DELETE CASCADE,
    DEPO_KODU INTEGER NOT NULL,
    BAKIYE REAL NOT NULL DEFAULT 0,
    KRITIK_MIKTAR REAL NOT NULL DEFAULT 0,
    YOLDAKI_MIKTAR REAL NOT NULL DEFAULT 0,
    MALKABUL_MIKTAR REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (STOK_KODU, DEPO_KODU)
) WITHOUT ROWID;

-- Original-equipment numbers of a product, per vehicle make.
CREATE TABLE IF NOT EXISTS TB_STOKOEM (
    STOK_KODU TEXT NOT NULL COLLATE NOCASE REFERENCES tb_stoksabit(stok_kodu) ON DELETE CASCADE,
    OEM_KODU TEXT NOT NULL COLLATE NOCASE,
    ARAC_MARKA TEXT COLLATE NOCASE,
    PRIMARY KEY (STOK_KODU, OEM_KODU)
) WITHOUT ROWID;

CREATE INDEX IF NOT EXISTS IX_STOKOEM_OEM ON TB_STOKOEM(OEM_KODU);

-- The vehicles a product fits: model, engine and years.
CREATE TABLE IF NOT EXISTS TB_STOKARAC (
    STOK_KODU TEXT NOT NULL COLLATE NOCASE REFERENCES tb_stoksabit(stok_kodu) ON DELETE CASCADE,
    ARACMODEL_ID INTEGER NOT NULL REFERENCES TB_ARACMODEL(ARACMODEL_ID),
    MOTOR TEXT NOT NULL DEFAULT '',
    YIL_BAS INTEGER,
    YIL_BIT INTEGER,
    PRIMARY KEY (STOK_KODU, ARACMODEL_ID, MOTOR)
) WITHOUT ROWID;

CREATE INDEX IF NOT EXISTS IX_STOKARAC_MODEL ON TB_STOKARAC(ARACMODEL_ID);

-- Complement groups and their member products.
CREATE TABLE IF NOT EXISTS tb_tamamlayici_urun (
    tamamlayici_id INTEGER PRIMARY KEY,
    aciklama TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS tb_tamamlayici_urundetay (
    id INTEGER PRIMARY KEY,
    tamamlayici_id INTEGER NOT NULL REFERENCES tb_tamamlayici_urun(tamamlayici_id) ON DELETE CASCADE,
    stok_kodu TEXT NOT NULL COLLATE NOCASE CHECK (length(stok_kodu) <= 35),
    UNIQUE (tamamlayici_id, stok_kodu)
);

CREATE INDEX IF NOT EXISTS IX_TAMAMLAYICI_STOK ON tb_tamamlayici_urundetay(stok_kodu);

CREATE VIEW IF NOT EXISTS vw_tamamlayici_grupstok AS
SELECT d.stok_kodu, g.tamamlayici_id, g.aciklama
FROM tb_tamamlayici_urundetay d JOIN tb_tamamlayici_urun g ON g.tamamlayici_id = d.tamamlayici_id;

-- The product list with brand, categories, currency and the stock of the three stock
-- locations (TB_SUBELER.STOK_SIRA 0, 1, 2); the source of lookups, of joins with the ERP
-- tables and of the watch list. The stock status code of a location is "1VAR" above the
-- critical quantity, "2KRT" at or below it, and for an empty shelf "3MAL" at goods
-- receipt, "3YOL" ordered from the supplier, "4SU" brought in on order, "3ARA" ask by
-- phone, else "5YOK".
CREATE VIEW IF NOT EXISTS VW_LISTE AS
SELECT s.stok_kodu, s.stok_adi, s.uretici_kodu, s.marka AS MARKA,
       s.marka AS grup_kodu, s.ana_kategori AS kod_1, s.alt_kategori AS kod_2,
       s.ana_kategori, s.alt_kategori, s.olcu_br1, s.br1_payda, s.br2_payda,
       s.liste_fiat, s.doviz_tipi, s.dov_fiat, ifnull(dv.DOVIZ_KODU, 'TL') AS DOVIZ_ACIKLAMA,
       s.alis_fiat1, s.kdv_orani, s.raf_kodu, s.arac_marka, s.KAMPANYA, s.KMP_ORAN, s.KMP_FIYAT,
       s.KMP_ACIKLAMA, s.YENI, s.MUADILID, s.ONCEKI_KOD, s.TSTOKDURUM, s.SIPARISLE, s.ARAYINIZ,
       s.STOK_NOTU, s.STOKPUAN, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2, s.KAYIT_TARIHI,
       CASE
           WHEN ifnull(d0.BAKIYE, 0) > ifnull(d0.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d0.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d0.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d0.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum,
       CASE
           WHEN ifnull(d1.BAKIYE, 0) > ifnull(d1.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d1.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d1.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d1.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum1,
       CASE
           WHEN ifnull(d2.BAKIYE, 0) > ifnull(d2.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d2.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d2.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d2.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum2,
       ifnull(d0.BAKIYE, 0) AS stok_bakiye,
       ifnull(d1.BAKIYE, 0) AS stok_bakiye1,
       ifnull(d2.BAKIYE, 0) AS stok_bakiye2
FROM tb_stoksabit s
LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = s.doviz_tipi
LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = s.stok_kodu
    AND d0.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 0)
LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = s.stok_kodu
    AND d1.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 1)
LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = s.stok_kodu
    AND d2.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 2)
WHERE s.AKTIF = 'E';
