#pragma once
// What the map windows share: the window frame (maximised, white, no border
// icons), their picture buttons, and the coloured map of a printed map page.

#include <QString>

class QDialog;
class QToolButton;
class QWidget;
class TShockwaveFlash;

namespace ventana_mapa {

void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo);
// A button with its design name, caption, hint and one of the style's icons.
QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& pista, int icono);
// Writes the map as the window shows it beside the page `rutaPagina`, as
// "mapa.svg", the picture that the map page templates embed.
void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina);

}  // namespace ventana_mapa
