-- Section results of the three kinds of election, one row per year,
-- municipality, section and party, plus the municipal "Total" rows.
-- `seccion` is a four-digit text ("0123") or "Total"; MariaDB compares it
-- numerically when a statement writes it unquoted (seccion=0123), and
-- compares a quoted party number ('02') with the numeric `partido`.

CREATE TABLE IF NOT EXISTS gobernador (
  ano SMALLINT NOT NULL,
  municipio TINYINT NOT NULL,
  distrito TINYINT NOT NULL,
  seccion VARCHAR(5) NOT NULL,
  partido TINYINT NOT NULL,
  ln INT NOT NULL DEFAULT 0,
  ve INT NOT NULL DEFAULT 0,
  vr VARCHAR(12) NOT NULL DEFAULT '0',
  vrn INT NOT NULL DEFAULT 0,
  porcentaje DOUBLE NOT NULL DEFAULT 0,
  gano TINYINT NOT NULL DEFAULT 0,
  ganadas TINYINT NOT NULL DEFAULT 0,
  contribucion DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (ano, municipio, seccion, partido),
  KEY ix_seccion (seccion, ano, partido),
  KEY ix_partido (partido, ano),
  KEY ix_distrito (distrito, ano),
  KEY ix_municipio_partido (municipio, partido, ano)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS diputados LIKE gobernador;
CREATE TABLE IF NOT EXISTS ayuntamientos LIKE gobernador;
