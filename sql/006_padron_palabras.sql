-- The index of the roll's name search. A search for any part of a name
-- cannot use the name-ordered index on `clave`: a rare text there means
-- walking all of its keys. So every word of every folded name (`clave` cut
-- at its spaces) is listed here with its citizen, and the vocabulary of
-- those words with how many citizens have each:
--
--   a text without spaces lies inside one word of the name;
--   "A B C": A ends a word, B is a whole word, C begins a word.
--
-- The search takes the vocabulary words that one part of the text allows
-- (a short scan of the small vocabulary), their citizens from
-- `padron_indice`, and keeps those whose `clave` holds the whole text
-- (population/ListadoPadron). Both tables are InnoDB, so a cluster of
-- Galera nodes replicates them with the roll.
--
-- Whoever loads the roll fills them again afterwards with
-- `CALL padron_indexar()` (scripts/load-demo-state does).

CREATE TABLE IF NOT EXISTS padron_palabras (
  palabra VARCHAR(120) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  ciudadanos INT NOT NULL,
  PRIMARY KEY (palabra)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS padron_indice (
  palabra VARCHAR(120) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  id INT NOT NULL,
  PRIMARY KEY (palabra, id)
) ENGINE=InnoDB;

DROP PROCEDURE IF EXISTS padron_indexar;
DELIMITER //
-- Both tables made again from the roll as it is: the n-th word of each name
-- for n up to its number of words (a name of 120 characters has at most 60),
-- sorted so that the index is written in the order of its key.
CREATE PROCEDURE padron_indexar()
BEGIN
  TRUNCATE TABLE padron_indice;
  TRUNCATE TABLE padron_palabras;
  INSERT IGNORE INTO padron_indice (palabra, id)
    SELECT w.palabra, w.id FROM (
      SELECT SUBSTRING_INDEX(SUBSTRING_INDEX(p.clave, ' ', s.seq), ' ', -1) AS palabra, p.id
      FROM padron p JOIN seq_1_to_61 s
        ON s.seq <= 1 + LENGTH(p.clave) - LENGTH(REPLACE(p.clave, ' ', ''))
    ) w
    WHERE w.palabra <> ''
    ORDER BY w.palabra, w.id;
  INSERT INTO padron_palabras (palabra, ciudadanos)
    SELECT palabra, COUNT(*) FROM padron_indice GROUP BY palabra;
END //
DELIMITER ;

CALL padron_indexar();
