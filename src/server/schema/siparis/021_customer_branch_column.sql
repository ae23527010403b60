-- The customer card's branch is CARI_SUBE_KODU: the office's order header statement joins the
-- card with tb_siparis and names the order's SUBE_KODU unqualified, which must stay unambiguous.
-- VW_CARI still shows the card's branch as SUBE_KODU.
-- rename-column: tb_carisabit.SUBE_KODU CARI_SUBE_KODU
DROP VIEW IF EXISTS VW_CARI;
CREATE VIEW VW_CARI AS
SELECT cari_kod, cari_isim, adres1, adres2, il, ilce, tel1, tel2, email, vergi_dairesi, vergi_no,
       kosul_kodu, plasiyer_kodu, cari_durumu, AKTIF, AYNICARI, IS_KARGOLIMIT,
       ISKONTO1, ISKONTO2, ISKONTO3, CARICARPAN, VADE_GUNU, RISK_LIMITI, CARI_SUBE_KODU AS SUBE_KODU
FROM tb_carisabit;
