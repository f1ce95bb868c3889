-- The name search of the electoral roll. `clave` is the citizen's name
-- folded for searching: capitals without accents or other diacritics
-- ("Núñez" and "NUÑEZ" give "NUNEZ"), any other character outside plain
-- ASCII as "?". The loader writes it beside `nombre` with the program's own
-- folding (population/BusquedaPadron), and the search folds the typed text
-- the same way, so that a byte comparison (ascii_bin) matches regardless of
-- case and accents. A substring search then reads only the narrow index on
-- `clave`, several times faster than the accent-insensitive comparison of
-- `nombre`, and every listing walks an index in name order (`clave`, then
-- the primary key that InnoDB appends to each secondary index) a page at a
-- time: the whole state, one municipality or one section.

ALTER TABLE padron
  ADD COLUMN IF NOT EXISTS clave VARCHAR(120) CHARACTER SET ascii COLLATE ascii_bin NOT NULL DEFAULT '' AFTER nombre,
  ADD INDEX IF NOT EXISTS ix_clave (clave),
  ADD INDEX IF NOT EXISTS ix_municipio_clave (municipio, clave),
  ADD INDEX IF NOT EXISTS ix_seccion_clave (seccion, clave),
  -- both are the first columns of the indexes above
  DROP INDEX IF EXISTS ix_seccion,
  DROP INDEX IF EXISTS ix_municipio;

-- A roll loaded before this column existed: the Spanish accents folded here,
-- any other character outside ASCII becomes "?" as the loader writes it.
UPDATE padron SET clave = CONVERT(
  REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
    UPPER(nombre), 'Á', 'A'), 'É', 'E'), 'Í', 'I'), 'Ó', 'O'), 'Ú', 'U'), 'Ü', 'U'), 'Ñ', 'N'),
    'À', 'A'), 'È', 'E'), 'Ò', 'O'), 'Ç', 'C')
  USING ascii)
WHERE clave = '' AND nombre <> '';

-- The views of each municipality's roll list the table's columns as they
-- were when the view was made: made again, they show `clave` too.
CREATE OR REPLACE VIEW padron1 AS SELECT * FROM padron WHERE municipio=1 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron2 AS SELECT * FROM padron WHERE municipio=2 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron3 AS SELECT * FROM padron WHERE municipio=3 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron4 AS SELECT * FROM padron WHERE municipio=4 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron5 AS SELECT * FROM padron WHERE municipio=5 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron6 AS SELECT * FROM padron WHERE municipio=6 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron7 AS SELECT * FROM padron WHERE municipio=7 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron8 AS SELECT * FROM padron WHERE municipio=8 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron9 AS SELECT * FROM padron WHERE municipio=9 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron10 AS SELECT * FROM padron WHERE municipio=10 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron11 AS SELECT * FROM padron WHERE municipio=11 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron12 AS SELECT * FROM padron WHERE municipio=12 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron13 AS SELECT * FROM padron WHERE municipio=13 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron14 AS SELECT * FROM padron WHERE municipio=14 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron15 AS SELECT * FROM padron WHERE municipio=15 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron16 AS SELECT * FROM padron WHERE municipio=16 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron17 AS SELECT * FROM padron WHERE municipio=17 WITH CHECK OPTION;
CREATE OR REPLACE VIEW padron18 AS SELECT * FROM padron WHERE municipio=18 WITH CHECK OPTION;
