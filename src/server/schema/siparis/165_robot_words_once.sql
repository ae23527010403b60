-- A correct word is stored once, whatever its letter case, Turkish letters or blanks around it,
-- so two terminals cannot store the same word twice and a word cannot be renamed to another
-- row's. Rows of earlier folders that fold to one word become the first of them, with the wrong
-- words of all.
UPDATE tb_robot SET y_kelime = (
    SELECT group_concat(ifnull(o.y_kelime, ''), ' ') FROM tb_robot o
    WHERE upper(af_EngChange(trim(o.d_kelime))) = upper(af_EngChange(trim(tb_robot.d_kelime))))
WHERE inckeyno = (SELECT min(f.inckeyno) FROM tb_robot f
                  WHERE upper(af_EngChange(trim(f.d_kelime))) = upper(af_EngChange(trim(tb_robot.d_kelime))))
  AND EXISTS (SELECT 1 FROM tb_robot d WHERE d.inckeyno <> tb_robot.inckeyno
              AND upper(af_EngChange(trim(d.d_kelime))) = upper(af_EngChange(trim(tb_robot.d_kelime))));
DELETE FROM tb_robot WHERE inckeyno > (SELECT min(f.inckeyno) FROM tb_robot f
                  WHERE upper(af_EngChange(trim(f.d_kelime))) = upper(af_EngChange(trim(tb_robot.d_kelime))));
CREATE UNIQUE INDEX IF NOT EXISTS UX_ROBOT_KELIME ON tb_robot(upper(af_EngChange(trim(d_kelime))));
