-- Search words: for each correct word d_kelime the wrong spellings users type (y_kelime,
-- separated by blanks, commas or semicolons), upper case with Turkish letters folded.
CREATE TABLE IF NOT EXISTS tb_robot (
    inckeyno INTEGER PRIMARY KEY,
    d_kelime TEXT NOT NULL COLLATE NOCASE,
    y_kelime TEXT
);

-- The catalogue's full-text index: one row per active product. kod holds the product code,
-- the manufacturer code and the previous code, oem the OEM numbers, each as one token with
-- blanks, dots, dashes and slashes removed; ad the words of the name and the brand. All text
-- is upper case with Turkish letters folded. Rows are keyed by TB_STOKARAMA_ID.id.
CREATE VIRTUAL TABLE IF NOT EXISTS TB_STOKARAMA USING fts5(
    kod, oem, ad, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3 4');

CREATE TABLE IF NOT EXISTS TB_STOKARAMA_ID (
    id INTEGER PRIMARY KEY,
    stok_kodu TEXT NOT NULL UNIQUE COLLATE NOCASE
);

-- Products whose index row is out of date; the list procedures bring them up to date
-- before they search.
CREATE TABLE IF NOT EXISTS TB_STOKARAMA_KUYRUK (
    stok_kodu TEXT NOT NULL PRIMARY KEY COLLATE NOCASE
) WITHOUT ROWID;

CREATE TRIGGER IF NOT EXISTS TR_STOKSABIT_ARAMA_EKLE AFTER INSERT ON tb_stoksabit BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (NEW.stok_kodu);
END;

CREATE TRIGGER IF NOT EXISTS TR_STOKSABIT_ARAMA_DEGISTIR
AFTER UPDATE OF stok_kodu, stok_adi, uretici_kodu, marka, ONCEKI_KOD, AKTIF ON tb_stoksabit BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (OLD.stok_kodu);
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (NEW.stok_kodu);
END;

CREATE TRIGGER IF NOT EXISTS TR_STOKSABIT_ARAMA_SIL AFTER DELETE ON tb_stoksabit BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (OLD.stok_kodu);
END;

CREATE TRIGGER IF NOT EXISTS TR_STOKOEM_ARAMA_EKLE AFTER INSERT ON TB_STOKOEM BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (NEW.STOK_KODU);
END;

CREATE TRIGGER IF NOT EXISTS TR_STOKOEM_ARAMA_DEGISTIR AFTER UPDATE ON TB_STOKOEM BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (OLD.STOK_KODU);
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (NEW.STOK_KODU);
END;

CREATE TRIGGER IF NOT EXISTS TR_STOKOEM_ARAMA_SIL AFTER DELETE ON TB_STOKOEM BEGIN
    INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) VALUES (OLD.STOK_KODU);
END;

-- Products written before the index existed.
INSERT OR IGNORE INTO TB_STOKARAMA_KUYRUK (stok_kodu) SELECT stok_kodu FROM tb_stoksabit;
