-- Orders saved from the basket. siparis_no is given by the server and never reused;
-- onaylanmis "H" waiting, "E" transferred to the ERP, "X" transfer failed, "S" deleted by the
-- office; muhasebe_onay "H" / "E"; kilitli "E" / "H". Every discount of a line is a line
-- discount (isk1..isk6), so the general rates and amounts of a saved order are 0.
CREATE TABLE IF NOT EXISTS tb_siparis (
    siparis_no INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu TEXT NOT NULL COLLATE NOCASE,
    kayit_carikodu TEXT COLLATE NOCASE,
    kayit_tarih DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    tarih DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    plasiyermi TEXT NOT NULL DEFAULT 'H',
    plasiyer_kodu TEXT COLLATE NOCASE,
    terminal_no INTEGER NOT NULL DEFAULT 0,
    gonderen_id TEXT COLLATE NOCASE,
    kosul_kodu TEXT COLLATE NOCASE,
    siparis_not TEXT,
    brut_toplam REAL NOT NULL DEFAULT 0,
    iskonto REAL NOT NULL DEFAULT 0,
    kdv REAL NOT NULL DEFAULT 0,
    genel_toplam REAL NOT NULL DEFAULT 0,
    genel_isk1o REAL NOT NULL DEFAULT 0,
    genel_isk2o REAL NOT NULL DEFAULT 0,
    genel_isk3o REAL NOT NULL DEFAULT 0,
    genel_isk1t REAL NOT NULL DEFAULT 0,
    genel_isk2t REAL NOT NULL DEFAULT 0,
    genel_isk3t REAL NOT NULL DEFAULT 0,
    SEVKTIPI TEXT,
    SEVKFIRMA TEXT,
    SUBE_KODU INTEGER,
    DEPO_KODU INTEGER,
    ISNAKLIYE BIT NOT NULL DEFAULT 0,
    NAKLIYE_TUTAR REAL NOT NULL DEFAULT 0,
    vade INTEGER NOT NULL DEFAULT 0,
    onaylanmis TEXT NOT NULL DEFAULT 'H',
    onay_tarih DATETIME,
    onaylayan TEXT,
    aktaran TEXT,
    entegre TEXT NOT NULL DEFAULT 'H',
    entegre_no TEXT,
    siparis_yanit TEXT,
    HATAACK TEXT,
    muhasebe_onay TEXT NOT NULL DEFAULT 'H',
    kilitli TEXT NOT NULL DEFAULT 'H',
    kilit_sifre TEXT,
    kilit_aciklama TEXT CHECK (kilit_aciklama IS NULL OR length(kilit_aciklama) <= 150),
    kilit_kullanici TEXT
);

CREATE INDEX IF NOT EXISTS IX_SIPARIS_CARI ON tb_siparis(cari_kodu, onaylanmis);
CREATE INDEX IF NOT EXISTS IX_SIPARIS_DURUM ON tb_siparis(onaylanmis);

-- Order lines. brutfiyat is the list price, netfiyat the price after isk1..isk6 chained;
-- sepet_inckeyno is the basket line the order line was made from.
CREATE TABLE IF NOT EXISTS tb_siparisdetay (
    inckeyno INTEGER PRIMARY KEY,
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

CREATE INDEX IF NOT EXISTS IX_SIPARISDETAY_SIPARIS ON tb_siparisdetay(siparis_no);
CREATE INDEX IF NOT EXISTS IX_SIPARISDETAY_STOK ON tb_siparisdetay(stok_kodu, cari_kodu);

-- A basket quantity must be above 0 and at most 1,000,000; anything else is refused so that
-- no total and no order is built on it.
CREATE TRIGGER IF NOT EXISTS TR_SEPET_MIKTAR_EKLE BEFORE INSERT ON tb_sepet
WHEN NOT (NEW.miktar > 0 AND NEW.miktar <= 1000000)
BEGIN
    SELECT RAISE(ABORT, 'Geçersiz sepet miktarı');
END;

CREATE TRIGGER IF NOT EXISTS TR_SEPET_MIKTAR_DEGISTIR BEFORE UPDATE OF miktar ON tb_sepet
WHEN NOT (NEW.miktar > 0 AND NEW.miktar <= 1000000)
BEGIN
    SELECT RAISE(ABORT, 'Geçersiz sepet miktarı');
END;

-- Payment requests: one row per request to pay on the virtual POS, numbered by the server.
CREATE TABLE IF NOT EXISTS TB_ODEMEISTEK (
    ODEMENO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT NOT NULL COLLATE NOCASE,
    PLASIYERMI TEXT,
    PLASIYER_KODU TEXT COLLATE NOCASE,
    TERMINAL_NO INTEGER NOT NULL DEFAULT 0,
    TUMU BIT NOT NULL DEFAULT 0,
    SIPARIS_NOT TEXT,
    SEVKTIPI TEXT,
    SEVKFIRMA TEXT,
    GONDERENID TEXT COLLATE NOCASE,
    NAKLIYE BIT NOT NULL DEFAULT 0,
    SUBE_KODU TEXT,
    DEPO_KODU INTEGER,
    TUTAR REAL NOT NULL DEFAULT 0,
    KAYIT_TARIHI DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Customers who pay their orders on the virtual POS before the order is saved.
CREATE TABLE IF NOT EXISTS TB_ONODEMELI_CARI (
    CARI_KOD TEXT NOT NULL PRIMARY KEY COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE
);

-- Highest pocket discount (percent) allowed per product (KOD_TIPI 'S', KOD a product code) or
-- per brand (KOD_TIPI 'M', KOD a brand); a product's own row wins over its brand's.
CREATE TABLE IF NOT EXISTS TB_ISKONTOKISIT (
    KOD_TIPI TEXT NOT NULL CHECK (KOD_TIPI IN ('S', 'M')),
    KOD TEXT NOT NULL COLLATE NOCASE,
    KISIT INTEGER NOT NULL DEFAULT 0 CHECK (KISIT >= 0 AND KISIT <= 100),
    PRIMARY KEY (KOD_TIPI, KOD)
);

-- Shipment types offered in the shipment dialog; SADECE_PLASIYER types are offered in
-- representatives' sessions only.
CREATE TABLE IF NOT EXISTS TB_SEVKTIPI (
    SEVK_TIPI TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    SEVK_ACIKLAMA TEXT,
    SEVK_DETAY TEXT,
    SIRA INTEGER NOT NULL DEFAULT 0,
    SADECE_PLASIYER BIT NOT NULL DEFAULT 0,
    AKTIF TEXT NOT NULL DEFAULT 'E'
);
