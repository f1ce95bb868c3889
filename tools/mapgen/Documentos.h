#pragma once
// The map documents under a support folder's "swf", drawn from the
// cartography on the documents' plane (GeografiaMapa.h):
//
//   swf/fondo.svg, swf/wal/fondo.svg   shown while a map loads
//   swf/mapa/Resultado_Grafico.svg     the state map, areas m1 ... m18
//   swf/mapa/0.svg ... 8.svg           the legend heads its "<archivo>" names
//   swf/informacion.svg                the geo-electoral map, areas keyed as `estatal`
//   swf/vol/1vol.svg ... 24vol.svg     the sections of each zone
//   swf/wal/<municipality>.svg, swf/wal/Distrito I.svg ...  the sections of each area
//
// Section areas carry "s" + the section number without leading zeros.

#include <QString>

#include "GeografiaMapa.h"

// Writes every document; returns how many. Throws std::runtime_error naming
// a file that cannot be written.
int escribirDocumentos(const mapas::Mapa& mapa, const QString& swf);
