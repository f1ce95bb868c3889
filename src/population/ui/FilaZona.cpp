/*
 * Builds the top row the windows share: a zone list at least 360 pixels wide, parented to the
 * window, then a stretch that pushes the given buttons to the right.
 */
#include "population/ui/FilaZona.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "services/ui/ListaZonas.h"

namespace poblacion_ui {

void agregarFilaZona(QBoxLayout* capa, QWidget* ventana, ListaZonas*& zonas,
                     std::initializer_list<QToolButton*> botones) {
    auto* fila = new QHBoxLayout;
    zonas = new ListaZonas(zonas::Variante::NumeroMunicipio, ventana);
    zonas->setMinimumWidth(360);
    fila->addWidget(zonas);
    fila->addStretch();
    for (QToolButton* b : botones) fila->addWidget(b);
    capa->addLayout(fila);
}

}  // namespace poblacion_ui
