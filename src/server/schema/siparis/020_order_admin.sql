-- The office edits a line's quantity and its six rates; the net unit price follows the rates,
-- so the totals and the profitability grade read a consistent line.
CREATE TRIGGER IF NOT EXISTS TR_SIPARISDETAY_NETFIYAT
AFTER UPDATE OF brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6 ON tb_siparisdetay
BEGIN
    UPDATE tb_siparisdetay
    SET netfiyat = NEW.brutfiyat * (1 - NEW.isk1 / 100.0) * (1 - NEW.isk2 / 100.0) * (1 - NEW.isk3 / 100.0)
                   * (1 - NEW.isk4 / 100.0) * (1 - NEW.isk5 / 100.0) * (1 - NEW.isk6 / 100.0)
    WHERE inckeyno = NEW.inckeyno;
END;

-- Line rates are percentages.
CREATE TRIGGER IF NOT EXISTS TR_SIPARISDETAY_ISKONTO
BEFORE UPDATE OF isk1, isk2, isk3, isk4, isk5, isk6 ON tb_siparisdetay
WHEN NOT (NEW.isk1 BETWEEN 0 AND 100 AND NEW.isk2 BETWEEN 0 AND 100 AND NEW.isk3 BETWEEN 0 AND 100
          AND NEW.isk4 BETWEEN 0 AND 100 AND NEW.isk5 BETWEEN 0 AND 100 AND NEW.isk6 BETWEEN 0 AND 100)
BEGIN
    SELECT RAISE(ABORT, 'Geçersiz iskonto oranı');
END;

-- The office's waiting list and the customers' lists read orders by state.
CREATE INDEX IF NOT EXISTS IX_SIPARIS_DURUM_NO ON tb_siparis(onaylanmis, siparis_no);
