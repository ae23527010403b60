-- Terminals connected to the presence service: user code, terminal number, program
-- version and address from the identity line; connection time and the last keep-alive.
CREATE TABLE IF NOT EXISTS TB_ONLINE(ID INTEGER PRIMARY KEY, KULLANICI TEXT, UTERM INTEGER, UVERSIYON TEXT, UIP TEXT, UTIME DATETIME, SON_SINYAL DATETIME);

-- One row per catalogue search: who searched on which terminal, the criteria text, the
-- number of rows found and the user's active minutes in the session so far.
CREATE TABLE IF NOT EXISTS TB_ARAMA (
    ID INTEGER PRIMARY KEY,
    KULLID TEXT NOT NULL COLLATE NOCASE,
    TERMINALNO INTEGER NOT NULL DEFAULT 0,
    KISIT1 TEXT,
    SONUC INTEGER NOT NULL DEFAULT 0,
    AKTIFSURE REAL NOT NULL DEFAULT 0,
    TARIH DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE INDEX IF NOT EXISTS IX_ARAMA_KULLANICI ON TB_ARAMA(KULLID, TARIH);
