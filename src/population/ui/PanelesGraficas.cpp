/*
 * Builds a scrolling column of collapsible panels, one chart per definition in the given order,
 * and passes each row refill or clear on to every chart.
 */
#include "population/ui/PanelesGraficas.h"

#include <QVBoxLayout>

#include "population/ui/GraficaCategorias.h"
#include "services/ui/PanelPlegable.h"

namespace {
constexpr int kAlturaPanel = 300;
}

PanelesGraficas::PanelesGraficas(const QString& nombre, const QVector<poblacion::Grafica>& graficas, bool plegados,
                                 QWidget* padre)
    : QScrollArea(padre) {
    setObjectName(nombre);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* lienzo = new QWidget(this);
    auto* capa = new QVBoxLayout(lienzo);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(3);
    int k = 1;
    for (const poblacion::Grafica& g : graficas) {
        // Panels are named after the container with a count from 1, so "NxFlipContainer1" yields
        // "NxFlipContainer1Panel1", "NxFlipContainer1Panel2" and so on.
        auto* panel = new PanelPlegable(nombre + QStringLiteral("Panel") + QString::number(k++), g.panel, kAlturaPanel, lienzo);
        auto* grafica = new GraficaCategorias(g, panel->contenido());
        auto* dentro = new QVBoxLayout(panel->contenido());
        dentro->setContentsMargins(0, 0, 0, 0);
        dentro->addWidget(grafica);
        panel->setExpandido(!plegados);
        capa->addWidget(panel);
        paneles_.append(panel);
        graficas_.append(grafica);
    }
    // The stretch keeps the panels at the top when they are collapsed.
    capa->addStretch(1);
    setWidget(lienzo);
}

void PanelesGraficas::mostrarFila(const TQuery& q, int fila) {
    for (GraficaCategorias* g : graficas_) g->mostrarFila(q, fila);
}

void PanelesGraficas::limpiar() {
    for (GraficaCategorias* g : graficas_) g->limpiar();
}

GraficaCategorias* PanelesGraficas::grafica(const QString& nombre) const {
    // Matches the chart's objectName; the first match wins, and null means none.
    for (GraficaCategorias* g : graficas_)
        if (g->objectName() == nombre) return g;
    return nullptr;
}
