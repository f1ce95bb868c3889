#pragma once
// What every chart of the program shares for the values written over it:
// the view repaints whole whenever the chart changes (a value written over
// the plot is never left behind from the previous series), the value boxes
// are moved apart until none covers another, each moved box keeps a thin
// leader line to its point, and a pie's labels sit in their slices when they
// fit and outside, on a leader line, when they do not.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QChartView;
class QPainter;
class QPieSeries;

namespace marcas_grafica {

// A value written on a chart: its text, its box and the point it tells of
// (scene coordinates). `guia` is the bend of its leader line when it has one.
struct Marca {
    QString texto;
    QRectF caja;
    QPointF tope;
    QPointF guia;
    bool conGuia = false;
};

// Makes `vista` repaint whole on every change of its chart.
void prepararVista(QChartView* vista);

// Lifts each box (lowest first) above every box already placed that it
// would cover: the values of close points go up in a staircase.
void separarHaciaArriba(QVector<Marca>& marcas);
// The values of close points of several lines: the highest point keeps its
// box above it, each lower one whose box would cover a placed one goes under
// its own point, and lower still when it would cover another there.
void separarLineas(QVector<Marca>& marcas);
// True when no two boxes intersect.
bool sinCubrirse(const QVector<Marca>& marcas);

// The boxes of a pie's slices, one per text (empty texts left out): inside
// their slice when the whole box fits there, otherwise outside the pie, on
// the slice's side, one under the other without covering, with a leader line
// from the slice's edge. `area` is the chart's plot area, where the series
// draws its pie; `limite` the chart's whole rectangle, which the boxes keep inside.
QVector<Marca> marcasPastel(const QPieSeries* serie, const QRectF& area, const QRectF& limite, const QStringList& textos,
                            const QFont& letra);

enum class Estilo { Caja, Texto };
// Leader lines first (so no text is crossed), then the boxes and texts.
void dibujar(QPainter* pintor, const QVector<Marca>& marcas, const QFont& letra, Estilo estilo);

}  // namespace marcas_grafica
