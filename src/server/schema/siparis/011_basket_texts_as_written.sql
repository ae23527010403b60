-- Basket lines hold the texts the client writes: an empty representative code or note is
-- empty text, never NULL, so the client's statements that compare with '' find the lines
-- (data folders filled by earlier demos held NULL there).
UPDATE tb_sepet SET plasiyer_kodu = '' WHERE plasiyer_kodu IS NULL;
UPDATE tb_sepet SET sp_not = '' WHERE sp_not IS NULL;
