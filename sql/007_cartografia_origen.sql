-- Where the stored cartography comes from, said in every GIS file the
-- program writes. The demo state's geography (scripts/load-demo-state)
-- takes the default: an invented state placed at a fixed spot. An import of
-- an institute's own files leaves it empty.
ALTER TABLE geo_estado ADD COLUMN IF NOT EXISTS origen VARCHAR(255) NOT NULL
  DEFAULT 'Estado ficticio de demostración: geografía inventada, situada en 20.5° N, 109.5° O; no representa ningún lugar real.';
