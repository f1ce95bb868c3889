-- Indexes for the profitability batch. Its driving queries read, for every
-- section, the 2009 rows of each party, and its maxima queries the largest
-- contribution of each party in a district or municipality (every year but
-- the "Total" rows): these indexes hold every column that those queries
-- read, so that the server answers them from the index alone.

ALTER TABLE gobernador
  ADD INDEX IF NOT EXISTS ix_rentabilidad
    (seccion, ano, partido, municipio, distrito, vrn, ganadas, contribucion, porcentaje, ve, ln);

ALTER TABLE diputados
  ADD INDEX IF NOT EXISTS ix_rentabilidad
    (seccion, ano, partido, municipio, distrito, vrn, ganadas, contribucion, porcentaje, ve, ln),
  ADD INDEX IF NOT EXISTS ix_maximo_distrito (distrito, partido, seccion, contribucion);

ALTER TABLE ayuntamientos
  ADD INDEX IF NOT EXISTS ix_rentabilidad
    (seccion, ano, partido, municipio, distrito, vrn, ganadas, contribucion, porcentaje, ve, ln),
  ADD INDEX IF NOT EXISTS ix_maximo_municipio (municipio, partido, seccion, contribucion);
