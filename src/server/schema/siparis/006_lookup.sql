-- Open baskets filled by representatives: per customer and writing representative
-- (PLASIYER_KODU, the rep code of the lines) the number of lines and their total at list
-- price. The source of the representatives' and the office's open-basket lookups.
CREATE VIEW IF NOT EXISTS vw_pls_aciksepet AS
SELECT s.cari_kodu, c.cari_isim, c.ilce, c.il, s.plasiyer_kodu AS PLASIYER_KODU,
       COUNT(*) AS KALEMADET, ROUND(SUM(s.miktar * ifnull(p.liste_fiat, 0)), 2) AS TUTAR
FROM tb_sepet s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN tb_stoksabit p ON p.stok_kodu = s.stok_kodu
WHERE s.plasiyermi = 'E'
GROUP BY s.cari_kodu, s.plasiyer_kodu;

-- Open baskets of customers, whoever wrote the lines: per customer its representative
-- (PLASIYER_KODU of the customer card), the time of the newest line KAYITTARIH, the number
-- of lines and their total at list price.
CREATE VIEW IF NOT EXISTS vw_musteri_aciksepet AS
SELECT s.cari_kodu, c.cari_isim, c.ilce, c.il, c.plasiyer_kodu AS PLASIYER_KODU,
       MAX(s.kayit_zamani) AS KAYITTARIH,
       COUNT(*) AS KALEMADET, ROUND(SUM(s.miktar * ifnull(p.liste_fiat, 0)), 2) AS TUTAR
FROM tb_sepet s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN tb_stoksabit p ON p.stok_kodu = s.stok_kodu
GROUP BY s.cari_kodu;
