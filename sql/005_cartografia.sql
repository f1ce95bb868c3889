-- The cartography: the boundaries of the electoral sections, the
-- municipalities, the local districts and the state's outline, in WGS84
-- longitude/latitude (x = longitude, y = latitude, SRID 4326), each a
-- POLYGON or MULTIPOLYGON. Filled by scripts/import-cartography (or the main
-- window's "Importar cartografía...") from the institute's own files, and by
-- scripts/load-demo-state with the demo state's geography. The map
-- documents are drawn from these tables (tools/mapgen).
--
-- An import replaces all four tables in one transaction: the previous
-- cartography stays until the new one is complete.

CREATE TABLE IF NOT EXISTS geo_secciones (
  seccion VARCHAR(5) NOT NULL PRIMARY KEY,
  municipio TINYINT NOT NULL,
  distrito TINYINT NOT NULL,
  geom GEOMETRY REF_SYSTEM_ID=4326 NOT NULL,
  SPATIAL INDEX (geom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS geo_municipios (
  municipio TINYINT NOT NULL PRIMARY KEY,
  geom GEOMETRY REF_SYSTEM_ID=4326 NOT NULL,
  SPATIAL INDEX (geom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS geo_distritos (
  distrito TINYINT NOT NULL PRIMARY KEY,
  geom GEOMETRY REF_SYSTEM_ID=4326 NOT NULL,
  SPATIAL INDEX (geom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row (id 1): the state's outline, the union of its municipalities.
CREATE TABLE IF NOT EXISTS geo_estado (
  id TINYINT NOT NULL PRIMARY KEY,
  geom GEOMETRY REF_SYSTEM_ID=4326 NOT NULL,
  SPATIAL INDEX (geom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
