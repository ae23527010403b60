-- A product's stock per warehouse: the balance is the ERP's (its movements in that warehouse,
-- erp.KV_STOKBAKIYE), the other quantities the order database's own (KV_STOKDEPO). One
-- definition, read by the list, the basket, the balances and the analyses alike, so a delivery
-- booked in the ERP lowers what every one of them shows at once. The balance is a scalar
-- lookup, so the view stays one table and folds into the joins that read it.
CREATE TEMP VIEW IF NOT EXISTS TB_STOKDEPO AS
SELECT d.STOK_KODU, d.DEPO_KODU,
       ifnull((SELECT CASE d.DEPO_KODU WHEN 1 THEN b.DEPO1 WHEN 2 THEN b.DEPO2 WHEN 3 THEN b.DEPO3 END
               FROM erp.KV_STOKBAKIYE b WHERE b.STOK_KODU = d.STOK_KODU), 0.0) AS BAKIYE,
       d.KRITIK_MIKTAR, d.YOLDAKI_MIKTAR, d.MALKABUL_MIKTAR
FROM main.KV_STOKDEPO d;

-- Every product's balance summed over its warehouses (TB_STOKDEPO's, with one lookup of the
-- ERP's balances) with its critical quantity and brand; the critical stock report reads the
-- products with a critical quantity in brand order.
CREATE TEMP VIEW IF NOT EXISTS KV_STOK_TOPLAM AS
SELECT k.STOK_KODU,
       ifnull(b.DEPO1 * k.DEPO1_VAR + b.DEPO2 * k.DEPO2_VAR + b.DEPO3 * k.DEPO3_VAR, 0.0) AS BAKIYE,
       k.KRITIK_MIKTAR, k.MARKA
FROM main.KV_STOK_KRITIK k LEFT JOIN erp.KV_STOKBAKIYE b ON b.STOK_KODU = k.STOK_KODU;

-- Writing a warehouse row writes the order database's own quantities; a balance written with it
-- is booked in the ERP as a count difference ("SAYIM") in that warehouse, so the ERP stays the
-- one source of the balance.
CREATE TEMP TRIGGER IF NOT EXISTS TR_STOKDEPO_EKLE INSTEAD OF INSERT ON TB_STOKDEPO BEGIN
    INSERT INTO KV_STOKDEPO (STOK_KODU, DEPO_KODU, KRITIK_MIKTAR, YOLDAKI_MIKTAR, MALKABUL_MIKTAR)
        VALUES (NEW.STOK_KODU, NEW.DEPO_KODU, ifnull(NEW.KRITIK_MIKTAR, 0), ifnull(NEW.YOLDAKI_MIKTAR, 0),
                ifnull(NEW.MALKABUL_MIKTAR, 0));
    INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, DEPO_KODU, STHAR_HTUR, STHAR_ACIKLAMA)
        SELECT w.STOK_KODU, 'SAYIM', abs(NEW.BAKIYE - w.BAKIYE), CASE WHEN NEW.BAKIYE > w.BAKIYE THEN 'G' ELSE 'C' END,
               strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', 'start of year', '-1 second'), w.DEPO_KODU, 'A', 'Sayım farkı'
        FROM TB_STOKDEPO w WHERE w.STOK_KODU = NEW.STOK_KODU AND w.DEPO_KODU = NEW.DEPO_KODU
          AND NEW.BAKIYE IS NOT NULL AND NEW.BAKIYE <> w.BAKIYE;
END;

CREATE TEMP TRIGGER IF NOT EXISTS TR_STOKDEPO_DEGISTIR INSTEAD OF UPDATE ON TB_STOKDEPO BEGIN
    UPDATE KV_STOKDEPO SET STOK_KODU = NEW.STOK_KODU, DEPO_KODU = NEW.DEPO_KODU,
           KRITIK_MIKTAR = ifnull(NEW.KRITIK_MIKTAR, 0), YOLDAKI_MIKTAR = ifnull(NEW.YOLDAKI_MIKTAR, 0),
           MALKABUL_MIKTAR = ifnull(NEW.MALKABUL_MIKTAR, 0)
        WHERE STOK_KODU = OLD.STOK_KODU AND DEPO_KODU = OLD.DEPO_KODU;
    INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, DEPO_KODU, STHAR_HTUR, STHAR_ACIKLAMA)
        SELECT w.STOK_KODU, 'SAYIM', abs(NEW.BAKIYE - w.BAKIYE), CASE WHEN NEW.BAKIYE > w.BAKIYE THEN 'G' ELSE 'C' END,
               strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', 'start of year', '-1 second'), w.DEPO_KODU, 'A', 'Sayım farkı'
        FROM TB_STOKDEPO w WHERE w.STOK_KODU = NEW.STOK_KODU AND w.DEPO_KODU = NEW.DEPO_KODU
          AND NEW.BAKIYE IS NOT NULL AND NEW.BAKIYE <> w.BAKIYE;
END;

CREATE TEMP TRIGGER IF NOT EXISTS TR_STOKDEPO_SIL INSTEAD OF DELETE ON TB_STOKDEPO BEGIN
    DELETE FROM KV_STOKDEPO WHERE STOK_KODU = OLD.STOK_KODU AND DEPO_KODU = OLD.DEPO_KODU;
END;

-- The product list with brand, categories, currency and the stock of the three stock
-- locations (TB_SUBELER.STOK_SIRA 0, 1, 2); the source of lookups, of joins with the ERP
-- tables and of the watch list. The stock status code of a location is "1VAR" above the
-- critical quantity, "2KRT" at or below it, and for an empty shelf "3MAL" at goods
-- receipt, "3YOL" ordered from the supplier, "4SU" brought in on order, "3ARA" ask by
-- phone, else "5YOK". A TEMP view, because the balances are the ERP's (TB_STOKDEPO above).
CREATE TEMP VIEW IF NOT EXISTS VW_LISTE AS
SELECT s.stok_kodu, s.stok_adi, s.uretici_kodu, s.marka AS MARKA,
       s.marka AS grup_kodu, s.ana_kategori AS kod_1, s.alt_kategori AS kod_2,
       s.ana_kategori, s.alt_kategori, s.olcu_br1, s.br1_payda, s.br2_payda,
       s.liste_fiat, s.doviz_tipi, s.dov_fiat, ifnull(dv.DOVIZ_KODU, 'TL') AS DOVIZ_ACIKLAMA,
       s.alis_fiat1, s.kdv_orani, s.raf_kodu, s.arac_marka, s.KAMPANYA, s.KMP_ORAN, s.KMP_FIYAT,
       s.KMP_ACIKLAMA, s.YENI, s.MUADILID, s.ONCEKI_KOD, s.TSTOKDURUM, s.SIPARISLE, s.ARAYINIZ,
       s.STOK_NOTU, s.STOKPUAN, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2, s.KAYIT_TARIHI,
       CASE
           WHEN ifnull(d0.BAKIYE, 0) > ifnull(d0.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d0.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d0.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d0.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum,
       CASE
           WHEN ifnull(d1.BAKIYE, 0) > ifnull(d1.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d1.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d1.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d1.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum1,
       CASE
           WHEN ifnull(d2.BAKIYE, 0) > ifnull(d2.KRITIK_MIKTAR, 0) THEN '1VAR'
           WHEN ifnull(d2.BAKIYE, 0) > 0 THEN '2KRT'
           WHEN ifnull(d2.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
           WHEN ifnull(d2.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
           WHEN s.SIPARISLE = 'E' THEN '4SU'
           WHEN s.ARAYINIZ = 'E' THEN '3ARA'
           ELSE '5YOK'
       END AS stok_durum2,
       ifnull(d0.BAKIYE, 0) AS stok_bakiye,
       ifnull(d1.BAKIYE, 0) AS stok_bakiye1,
       ifnull(d2.BAKIYE, 0) AS stok_bakiye2
FROM tb_stoksabit s
LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = s.doviz_tipi
LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = s.stok_kodu
    AND d0.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 0)
LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = s.stok_kodu
    AND d1.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 1)
LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = s.stok_kodu
    AND d2.DEPO_KODU = (SELECT DEPO_KODU FROM TB_SUBELER WHERE STOK_SIRA = 2)
WHERE s.AKTIF = 'E';
