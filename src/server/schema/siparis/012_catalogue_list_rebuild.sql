-- Progress of a whole rebuild of TB_STOKLISTE, which runs in short transactions so no writer
-- on another terminal waits for it: SONRAKI_ID is the first row id (TB_STOKARAMA_ID.id) not
-- rebuilt yet, NULL when no rebuild is under way. Rows not reached yet keep their old values
-- and stay readable meanwhile.
CREATE TABLE IF NOT EXISTS TB_STOKLISTE_YENIDEN (
    TEK INTEGER PRIMARY KEY CHECK (TEK = 1),
    SONRAKI_ID INTEGER
);
INSERT OR IGNORE INTO TB_STOKLISTE_YENIDEN (TEK, SONRAKI_ID) VALUES (1, NULL);
