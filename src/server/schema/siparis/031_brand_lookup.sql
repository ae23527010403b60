-- Brands compared as the distributor's server compares them: without letter case, a folded
-- stand-in of a Turkish letter (þ for Ş ...) as that letter, so a brand typed with Turkish
-- letters and folded by the client is found.
DROP VIEW IF EXISTS VW_MARKA;
CREATE VIEW VW_MARKA AS
SELECT MARKA COLLATE TRNOCASE AS MARKA, ACIKLAMA, ULKE, TEDARIKCI_KODU FROM tb_marka WHERE AKTIF = 'E';
