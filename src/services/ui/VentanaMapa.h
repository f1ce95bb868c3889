#pragma once
// What the map windows share besides every screen's frame and buttons
// (services/ui/Pantalla.h): the coloured map of a printed map page.

#include <QString>

class TShockwaveFlash;

namespace ventana_mapa {

// Writes the map as the window shows it beside the page `rutaPagina`, as
// "mapa.svg", the picture that the map page templates embed.
void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina);

// Raises ErrorArchivo naming the map document that `mapa` lacks: the one it
// was given to load, or the one its data file names. A map without its
// document would stay blank and print a page without a map.
void exigirDocumentos(const TShockwaveFlash& mapa);

}  // namespace ventana_mapa
