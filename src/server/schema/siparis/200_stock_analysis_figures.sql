-- The stock analyses read what they select and show from the catalogue's list rows, so neither
-- seeks per product into the ERP file nor sums the ERP's lines on every call. Each list row
-- also holds the product's critical quantity and balance summed over its warehouses (those of
-- KV_STOK_TOPLAM), the date of its last outgoing movement, the net price of its latest purchase,
-- the quantities still open on customer and supplier orders and its ERP card's category code
-- and purchase price. The ERP file queues a product whose order lines or card change
-- (netsis/200), as it does for its movements; every row is rebuilt once to fill them.
-- add-column: TB_STOKLISTE.KRITIK_MIKTAR REAL
-- add-column: TB_STOKLISTE.TOPLAM_BAKIYE REAL
-- add-column: TB_STOKLISTE.SON_CIKIS_TARIHI DATETIME
-- add-column: TB_STOKLISTE.SON_ALIS_FIAT REAL
-- add-column: TB_STOKLISTE.MUSTERI_SIPMIK REAL
-- add-column: TB_STOKLISTE.SATICI_SIPMIK REAL
-- add-column: TB_STOKLISTE.ERP_KOD_2 TEXT
-- add-column: TB_STOKLISTE.ERP_ALIS_FIAT1 REAL

-- The products at or below their critical quantity by brand and code, holding every column the
-- critical stock report shows: the report reads this index alone, sorted.
CREATE INDEX IF NOT EXISTS IX_STOKLISTE_KRITIK ON TB_STOKLISTE(MARKA, stok_kodu, stok_adi, uretici_kodu, ERP_KOD_2,
    GIRISMIK, CIKISMIK, TOPLAM_BAKIYE, KRITIK_MIKTAR, MUSTERI_SIPMIK, SATICI_SIPMIK, liste_fiat, KAMPANYA, KMP_FIYAT,
    KMP_ORAN, ERP_ALIS_FIAT1, SON_ALIS_FIAT)
    WHERE KRITIK_MIKTAR > 0 AND TOPLAM_BAKIYE <= KRITIK_MIKTAR;

-- The products with stock in their locations by code, holding the last outgoing movement's date
-- and every column the idle stock list shows: the list reads this index alone, in code order.
CREATE INDEX IF NOT EXISTS IX_STOKLISTE_HAREKETSIZ ON TB_STOKLISTE(stok_kodu, SON_CIKIS_TARIHI, IMG, stok_adi,
    uretici_kodu, stok_bakiye, stok_bakiye1, stok_bakiye2, MARKA, arac_marka, liste_fiat)
    WHERE (ifnull(stok_bakiye, 0) + ifnull(stok_bakiye1, 0) + ifnull(stok_bakiye2, 0)) > 0;

-- The report's order came from the critical sums' own index before; nothing reads it now.
DROP INDEX IF EXISTS IX_STOK_KRITIK_MARKA;
DELETE FROM main.sqlite_stat1 WHERE idx IN ('IX_STOK_KRITIK_MARKA', 'IX_STOKLISTE_KRITIK', 'IX_STOKLISTE_HAREKETSIZ');

INSERT INTO main.sqlite_stat1 (tbl, idx, stat) VALUES
    ('TB_STOKLISTE', 'IX_STOKLISTE_KRITIK', '40733 1273 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1'),
    ('TB_STOKLISTE', 'IX_STOKLISTE_HAREKETSIZ', '90689 1 1 1 1 1 1 1 1 1 1 1');
ANALYZE main.sqlite_schema;

UPDATE TB_STOKLISTE_DURUM SET TAMAMI = 1;
