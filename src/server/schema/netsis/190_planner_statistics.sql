-- Planner statistics: the shape of a distributor's year (taken from the 100,000-product demo),
-- written here so the planner chooses the same plans on a fresh, small folder as on a big one
-- and never falls back to its guesses (a new index could otherwise win a plan it is bad at).
-- Each row: the table's rows, then the average rows per value of the index's first columns.
-- A later file that adds an index writes its row the same way (a test checks every index has one).
-- The first ANALYZE makes sqlite_stat1 where it is missing, the last loads the rows.
ANALYZE main.sqlite_schema;
DELETE FROM main.sqlite_stat1;
INSERT INTO main.sqlite_stat1 (tbl, idx, stat) VALUES
    ('KV_STOKBAKIYE', 'KV_STOKBAKIYE', '96949 1'),
    ('KV_STOKLISTE_DURUM', NULL, '1'),
    ('TBLCAHAR', 'IX_CAHAR_CARI', '58957 20 1'),
    ('TBLCAHAR', 'IX_CAHAR_TARIH', '58957 2'),
    ('TBLCASABIT', 'sqlite_autoindex_TBLCASABIT_1', '3011 1'),
    ('TBLEVRAK', 'IX_EVRAK_KOD', '4800 2'),
    ('TBLFATUEK', 'sqlite_autoindex_TBLFATUEK_1', '32520 10840 6504 1 1'),
    ('TBLFATUIRS', 'IX_FATUIRS_CARI', '35507 12 1'),
    ('TBLFATUIRS', 'IX_FATUIRS_TARIH', '35507 11836 2'),
    ('TBLFATUIRS', 'sqlite_autoindex_TBLFATUIRS_1', '35507 11836 5073 1'),
    ('TBLSFATUPRM', NULL, '3'),
    ('TBLSIPAMAS', 'IX_SIPAMAS_CARI', '205 3 3'),
    ('TBLSIPAMAS', 'IX_SIPAMAS_FIS_DURUM', '205 1 1 1 1 1'),
    ('TBLSIPAMAS', 'sqlite_autoindex_TBLSIPAMAS_1', '205 205 103 1'),
    ('TBLSIPATRA', 'IX_SIPATRA_ACIK', '13008 6504 6504 6504'),
    ('TBLSIPATRA', 'IX_SIPATRA_ACIK_TARIH', '351 5 4 4 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1'),
    ('TBLSIPATRA', 'IX_SIPATRA_CARI', '13008 133'),
    ('TBLSIPATRA', 'IX_SIPATRA_FIS', '13008 64 64'),
    ('TBLSIPATRA', 'IX_SIPATRA_STOK', '13008 1 1'),
    ('TBLSTHAR', 'IX_STHAR_CARI', '312092 104 10'),
    ('TBLSTHAR', 'IX_STHAR_FIS', '312092 10 10'),
    ('TBLSTHAR', 'IX_STHAR_FTIRSIP_TARIH', '312092 78023 12 12 2 2 1 1'),
    ('TBLSTHAR', 'IX_STHAR_STOK', '312092 4 2'),
    ('TBLSTHAR', 'IX_STHAR_STOK_GCKOD', '312092 4 2 2 1'),
    ('TBLSTOKBIL', 'sqlite_autoindex_TBLSTOKBIL_1', '25155 1'),
    ('TBLSTSABIT', 'sqlite_autoindex_TBLSTSABIT_1', '100000 1'),
    ('TBLSTSABIT', 'UX_STSABIT_KOD_FIYAT', '100000 1 1 1'),
    ('TBLSTSABITEK', 'sqlite_autoindex_TBLSTSABITEK_1', '100000 1'),
    ('KV_BELGE_SAYAC', 'sqlite_autoindex_KV_BELGE_SAYAC_1', '20 5 1'),
    ('TBLSTHAR', 'IX_STHAR_IRSALIYE', '30000 3 3'),
    ('TBLSTHAR', 'IX_STHAR_SATIS_STOK', '312092 78023 78023 2 2 1');
ANALYZE main.sqlite_schema;
