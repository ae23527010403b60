-- Order headers by number and kind, for the order lines' join to their header when no
-- branch is given.
CREATE INDEX IF NOT EXISTS IX_SIPAMAS_FIS ON TBLSIPAMAS(FATIRS_NO, FTIRSIP);
