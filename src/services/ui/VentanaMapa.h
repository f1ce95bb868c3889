#pragma once
// What the map windows share besides every screen's frame and buttons
// (services/ui/Pantalla.h): the coloured map of a printed map page.

#include <QString>

class TShockwaveFlash;

namespace ventana_mapa {

// Writes the map as the window shows it beside the page `rutaPagina`, as
// "mapa.svg", the picture that the map page templates embed.
void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina);

}  // namespace ventana_mapa
