-- Representatives and office staff who log in on the distributor's terminals.
-- KULLANICITIPI: 1 representative, 2 office staff (other values per distributor);
-- sifre is the password digest (MD5, 32 upper-case hex digits). The kl_ columns are the
-- user's own catalogue column settings (0 hidden, 1 shown, 2 withheld).
CREATE TABLE IF NOT EXISTS tb_plasiyer (
    plasiyer_giris_kodu TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    plasiyer_kodu TEXT COLLATE NOCASE,
    plasiyer_adi TEXT,
    sifre TEXT,
    KULLANICITIPI INTEGER,
    AKTIF TEXT NOT NULL DEFAULT 'E',
    PLSKISIT TEXT,
    NETSISADI TEXT,
    NETSISFIFRE TEXT,
    ISK_ISACTIVE BIT NOT NULL DEFAULT 0,
    ISKKISIT_ISACTIVE BIT NOT NULL DEFAULT 0,
    SIPARIS_MESSAGE BIT NOT NULL DEFAULT 0,
    POS_MESSAGE BIT NOT NULL DEFAULT 0,
    ISOZELFIYAT BIT NOT NULL DEFAULT 0,
    BYEDEK BIT NOT NULL DEFAULT 0,
    FYEDEK REAL NOT NULL DEFAULT 0,
    SYEDEK TEXT,
    kl_baslik TEXT,
    kl_carpan REAL NOT NULL DEFAULT 1,
    kl_resim INTEGER NOT NULL DEFAULT 1,
    kl_stok_kodu INTEGER NOT NULL DEFAULT 1,
    kl_stok_adi INTEGER NOT NULL DEFAULT 1,
    kl_marka INTEGER NOT NULL DEFAULT 1,
    kl_arac INTEGER NOT NULL DEFAULT 1,
    kl_ureticikodu INTEGER NOT NULL DEFAULT 1,
    kl_muadil INTEGER NOT NULL DEFAULT 1,
    kl_stoknot INTEGER NOT NULL DEFAULT 1,
    kl_tamamlayici INTEGER NOT NULL DEFAULT 1,
    kl_birim INTEGER NOT NULL DEFAULT 1,
    kl_min_siparisadet INTEGER NOT NULL DEFAULT 1,
    KL_KOLIADEDI INTEGER NOT NULL DEFAULT 0,
    kl_stok_durumu INTEGER NOT NULL DEFAULT 1,
    kl_TedarikciDurum INTEGER NOT NULL DEFAULT 1,
    kl_bakiye INTEGER NOT NULL DEFAULT 0,
    kl_kampanya INTEGER NOT NULL DEFAULT 1,
    kl_liste_fiyati INTEGER NOT NULL DEFAULT 1,
    kl_kampanya_fiyati INTEGER NOT NULL DEFAULT 0,
    kl_dovizfiat INTEGER NOT NULL DEFAULT 0,
    kl_doviztipi INTEGER NOT NULL DEFAULT 0,
    kl_isk1 INTEGER NOT NULL DEFAULT 1,
    kl_isk2 INTEGER NOT NULL DEFAULT 1,
    kl_isk3 INTEGER NOT NULL DEFAULT 1,
    kl_isk4 INTEGER NOT NULL DEFAULT 1,
    kl_isk5 INTEGER NOT NULL DEFAULT 1,
    kl_isk6 INTEGER NOT NULL DEFAULT 0,
    kl_isk7 INTEGER NOT NULL DEFAULT 0,
    kl_net_maliyet INTEGER NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet INTEGER NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz INTEGER NOT NULL DEFAULT 0,
    kl_rafkodu INTEGER NOT NULL DEFAULT 0
);

-- The representative card shown to a customer: name, mobile number, mail address.
CREATE TABLE IF NOT EXISTS TB_PLSKAYIT (
    KOD TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ACIKLAMA TEXT,
    CEPTEL TEXT,
    EMAIL TEXT
);

-- Customers (dealers and workshops). cari_durumu is the lock state ("B" invoice lock,
-- "C" full lock), AKTIF "E" lets the customer log in at all. ISKONTO1..3 are the
-- customer's general discount rates in percent, kosul_kodu the price condition,
-- CARICARPAN the price multiplier. sifre1..sifre8 hold the password digest of each of
-- the customer's terminals.
CREATE TABLE IF NOT EXISTS tb_carisabit (
    cari_kod TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    cari_isim TEXT,
    adres1 TEXT,
    adres2 TEXT,
    il TEXT,
    ilce TEXT,
    tel1 TEXT,
    tel2 TEXT,
    email TEXT,
    vergi_dairesi TEXT,
    vergi_no TEXT,
    kosul_kodu TEXT COLLATE NOCASE,
    plasiyer_kodu TEXT COLLATE NOCASE,
    cari_durumu TEXT,
    AKTIF TEXT NOT NULL DEFAULT 'E',
    AYNICARI TEXT COLLATE NOCASE,
    IS_KARGOLIMIT BIT NOT NULL DEFAULT 0,
    ISKONTO1 REAL NOT NULL DEFAULT 0,
    ISKONTO2 REAL NOT NULL DEFAULT 0,
    ISKONTO3 REAL NOT NULL DEFAULT 0,
    CARICARPAN REAL NOT NULL DEFAULT 1,
    VADE_GUNU INTEGER NOT NULL DEFAULT 0,
    RISK_LIMITI REAL NOT NULL DEFAULT 0,
    SUBE_KODU TEXT COLLATE NOCASE,
    KAYIT_TARIHI DATETIME,
    sifre1 TEXT,
    sifre2 TEXT,
    sifre3 TEXT,
    sifre4 TEXT,
    sifre5 TEXT,
    sifre6 TEXT,
    sifre7 TEXT,
    sifre8 TEXT,
    BYEDEK BIT NOT NULL DEFAULT 0,
    FYEDEK REAL NOT NULL DEFAULT 0,
    SYEDEK TEXT,
    kl_baslik TEXT,
    kl_carpan REAL NOT NULL DEFAULT 1,
    kl_resim INTEGER NOT NULL DEFAULT 1,
    kl_stok_kodu INTEGER NOT NULL DEFAULT 1,
    kl_stok_adi INTEGER NOT NULL DEFAULT 1,
    kl_marka INTEGER NOT NULL DEFAULT 1,
    kl_arac INTEGER NOT NULL DEFAULT 1,
    kl_ureticikodu INTEGER NOT NULL DEFAULT 1,
    kl_muadil INTEGER NOT NULL DEFAULT 1,
    kl_stoknot INTEGER NOT NULL DEFAULT 1,
    kl_tamamlayici INTEGER NOT NULL DEFAULT 1,
    kl_birim INTEGER NOT NULL DEFAULT 1,
    kl_min_siparisadet INTEGER NOT NULL DEFAULT 1,
    KL_KOLIADEDI INTEGER NOT NULL DEFAULT 0,
    kl_stok_durumu INTEGER NOT NULL DEFAULT 1,
    kl_TedarikciDurum INTEGER NOT NULL DEFAULT 1,
    kl_bakiye INTEGER NOT NULL DEFAULT 0,
    kl_kampanya INTEGER NOT NULL DEFAULT 1,
    kl_liste_fiyati INTEGER NOT NULL DEFAULT 1,
    kl_kampanya_fiyati INTEGER NOT NULL DEFAULT 0,
    kl_dovizfiat INTEGER NOT NULL DEFAULT 0,
    kl_doviztipi INTEGER NOT NULL DEFAULT 0,
    kl_isk1 INTEGER NOT NULL DEFAULT 1,
    kl_isk2 INTEGER NOT NULL DEFAULT 1,
    kl_isk3 INTEGER NOT NULL DEFAULT 1,
    kl_isk4 INTEGER NOT NULL DEFAULT 1,
    kl_isk5 INTEGER NOT NULL DEFAULT 1,
    kl_isk6 INTEGER NOT NULL DEFAULT 0,
    kl_isk7 INTEGER NOT NULL DEFAULT 0,
    kl_net_maliyet INTEGER NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet INTEGER NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz INTEGER NOT NULL DEFAULT 0,
    kl_rafkodu INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS IX_CARISABIT_PLASIYER ON tb_carisabit(plasiyer_kodu);
CREATE INDEX IF NOT EXISTS IX_CARISABIT_AYNICARI ON tb_carisabit(AYNICARI);

-- The terminals each customer may log in on (numbers 1 to 8, one password column each).
CREATE TABLE IF NOT EXISTS TB_CARITERMINAL (
    CARI_KOD TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE,
    TERMINALNO INTEGER NOT NULL CHECK (TERMINALNO BETWEEN 1 AND 8),
    AKTIF TEXT NOT NULL DEFAULT 'E',
    ACIKLAMA TEXT,
    KAYIT_TARIHI DATETIME,
    PRIMARY KEY (CARI_KOD, TERMINALNO)
);

-- Rights of a customer's terminal; a terminal without a row has every right.
CREATE TABLE IF NOT EXISTS TB_CARIYETKI (
    CARIKOD TEXT NOT NULL COLLATE NOCASE,
    TERMINALNO INTEGER NOT NULL,
    SIPARIS_GECME BIT NOT NULL DEFAULT 1,
    HAREKET_GORME BIT NOT NULL DEFAULT 1,
    YASLANDIRMA_GORME BIT NOT NULL DEFAULT 1,
    POS_KULLANIM BIT NOT NULL DEFAULT 1,
    BEKLEMEVRAK_GORME BIT NOT NULL DEFAULT 1,
    ENCOKSATAN_GORME BIT NOT NULL DEFAULT 1,
    REPXPERT_GORME BIT NOT NULL DEFAULT 1,
    PRIMARY KEY (CARIKOD, TERMINALNO)
);

-- The customer card as the client reads it; the password digests stay in the table.
CREATE VIEW IF NOT EXISTS VW_CARI AS
SELECT cari_kod, cari_isim, adres1, adres2, il, ilce, tel1, tel2, email, vergi_dairesi, vergi_no,
       kosul_kodu, plasiyer_kodu, cari_durumu, AKTIF, AYNICARI, IS_KARGOLIMIT,
       ISKONTO1, ISKONTO2, ISKONTO3, CARICARPAN, VADE_GUNU, RISK_LIMITI, SUBE_KODU
FROM tb_carisabit;
