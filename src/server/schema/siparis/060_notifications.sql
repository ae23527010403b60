-- The distributor's marketing content: banners and footer pictures, pop-up messages with the
-- record of their showings, scrolling texts and the representatives' announcements.

-- Pictures above the search (YERI 'L' left, 'R' right) and at the bottom of the window ('F').
-- ISLINK 'A': a double click searches ARAMATEXT / MARKA; 'W': it opens LINK; else nothing.
CREATE TABLE IF NOT EXISTS TB_BANNER (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    YERI TEXT NOT NULL CHECK (YERI IN ('L', 'R', 'F')),
    RESIM BLOB,
    ARAMATEXT TEXT CHECK (length(ARAMATEXT) <= 100),
    MARKA TEXT COLLATE NOCASE CHECK (length(MARKA) <= 30),
    LINK TEXT CHECK (length(LINK) <= 300),
    ISLINK TEXT,
    STOKKODU TEXT COLLATE NOCASE CHECK (length(STOKKODU) <= 35),
    URETICIKODU TEXT CHECK (length(URETICIKODU) <= 35),
    BASLANGIC DATETIME,
    BITIS DATETIME,
    AKTIF BIT NOT NULL DEFAULT 1
);

-- Pop-up messages: TIP 'M' text, 'R' picture (PNG); YERI 'A' at login, 'P' periodically.
-- HEDEF 'H' everyone, 'C' customers, 'P' representatives and staff; CARI_KOD / PLASIYER_KODU
-- narrow it to one customer / one representative and that representative's customers.
-- A periodic message comes again TEKRAR_DAKIKA minutes after its last showing (0: once).
CREATE TABLE IF NOT EXISTS TB_REKLAM (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    TIP TEXT NOT NULL CHECK (TIP IN ('M', 'R')),
    ACIKLAMA TEXT,
    RESIM BLOB,
    YERI TEXT NOT NULL CHECK (YERI IN ('A', 'P')),
    HEDEF TEXT NOT NULL DEFAULT 'H' CHECK (HEDEF IN ('H', 'C', 'P')),
    CARI_KOD TEXT COLLATE NOCASE,
    PLASIYER_KODU TEXT COLLATE NOCASE,
    TEKRAR_DAKIKA INTEGER NOT NULL DEFAULT 0 CHECK (TEKRAR_DAKIKA >= 0),
    BASLANGIC DATETIME,
    BITIS DATETIME,
    AKTIF BIT NOT NULL DEFAULT 1
);

-- The showings of periodic messages, one row per message, terminal and user (the customer
-- code of a customer login, the representative code of a representative).
CREATE TABLE IF NOT EXISTS tb_reklamdetay (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    reklam_id INTEGER NOT NULL,
    terminal_no INTEGER NOT NULL,
    musteri_id TEXT NOT NULL COLLATE NOCASE,
    GOSTERIM_ZAMANI DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE UNIQUE INDEX IF NOT EXISTS UX_REKLAMDETAY ON tb_reklamdetay (reklam_id, terminal_no, musteri_id);

-- Texts of the scrolling strip, each shown SURE seconds, in SIRA order; audience as TB_REKLAM.
CREATE TABLE IF NOT EXISTS TB_YURUYENYAZI (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    YAZI TEXT NOT NULL,
    SURE INTEGER NOT NULL DEFAULT 30 CHECK (SURE > 0),
    SIRA INTEGER NOT NULL DEFAULT 0,
    HEDEF TEXT NOT NULL DEFAULT 'H' CHECK (HEDEF IN ('H', 'C', 'P')),
    CARI_KOD TEXT COLLATE NOCASE,
    PLASIYER_KODU TEXT COLLATE NOCASE,
    BASLANGIC DATETIME,
    BITIS DATETIME,
    AKTIF BIT NOT NULL DEFAULT 1
);

-- Announcements to the representatives.
CREATE TABLE IF NOT EXISTS TB_PLASIYERBILDIRIM (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    BASLIK TEXT NOT NULL,
    ACIKLAMA TEXT,
    TARIH DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    BITIS DATETIME,
    AKTIF BIT NOT NULL DEFAULT 1
);
