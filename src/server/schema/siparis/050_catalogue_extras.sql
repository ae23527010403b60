-- The list rows of one substitute group, for the substitute window and the substitute search.
CREATE INDEX IF NOT EXISTS IX_STOKLISTE_MUADIL ON TB_STOKLISTE(MUADILID) WHERE MUADILID <> 0;
