#pragma once
// A column of collapsible panels, each holding one chart of the selected
// section (the census and elector windows' flip containers).

#include <QScrollArea>
#include <QVector>

#include "population/Poblacion.h"

class GraficaCategorias;
class PanelPlegable;
class TQuery;

class PanelesGraficas : public QScrollArea {
    Q_OBJECT
public:
    PanelesGraficas(const QString& nombre, const QVector<poblacion::Grafica>& graficas, bool plegados,
                    QWidget* padre = nullptr);

    // Every chart refilled from row `fila` of `q`.
    void mostrarFila(const TQuery& q, int fila);
    void limpiar();
    GraficaCategorias* grafica(const QString& nombre) const;
    const QVector<PanelPlegable*>& paneles() const { return paneles_; }

private:
    QVector<PanelPlegable*> paneles_;
    QVector<GraficaCategorias*> graficas_;
};
