#pragma once
// The top row that the population windows share: the zone list (municipality
// or district of a split municipality) on the left, the window's buttons on
// the right.

#include <initializer_list>

class ListaZonas;
class QBoxLayout;
class QToolButton;
class QWidget;

namespace poblacion_ui {

// Adds the row to `capa`; the zone list it makes goes into `zonas`.
void agregarFilaZona(QBoxLayout* capa, QWidget* ventana, ListaZonas*& zonas,
                     std::initializer_list<QToolButton*> botones);

}  // namespace poblacion_ui
