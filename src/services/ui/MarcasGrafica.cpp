/*
 * Provides the value-label helpers the bar, line and pie charts share. A chart builds Marca
 * records in scene coordinates, each holding text, box, pointed-to spot and optional bend. It
 * spreads them with separarHaciaArriba or separarLineas, or gets pie labels from marcasPastel, and
 * then paints them with dibujar. prepararVista must be applied to the view, because the labels are
 * painted over the scene and a partial repaint would leave old ones behind. The separating
 * functions place boxes one by one in a chosen order, moving each past every already placed box it
 * covers.
 */
#include "services/ui/MarcasGrafica.h"

#include <QChartView>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QPieSeries>
#include <QPieSlice>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace marcas_grafica {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHolgura = 1;  // pixels between boxes

// Reports the first placed box that caja covers through cubierta, when one is asked for.
bool cubreAlguna(const QRectF& caja, const QVector<QRectF>& colocadas, QRectF* cubierta) {
    for (const QRectF& otra : colocadas)
        if (caja.intersects(otra)) {
            if (cubierta) *cubierta = otra;
            return true;
        }
    return false;
}

// Returns indexes sorted by menor and leaves marcas untouched; the stable sort keeps the input
// order on ties.
template <typename Menor>
QVector<int> ordenPor(const QVector<Marca>& marcas, Menor menor) {
    QVector<int> orden(marcas.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), menor);
    return orden;
}

// A point at `radio` from `centro` at `grados` clockwise from 12 o'clock (as a pie counts its angles).
QPointF enCirculo(const QPointF& centro, double radio, double grados) {
    // At 0 degrees the point is straight above the centre, and at 90 degrees it is radio to the
    // right.
    const double a = grados * kPi / 180.0;
    return {centro.x() + radio * std::sin(a), centro.y() - radio * std::cos(a)};
}

// Whether `caja` lies wholly in the slice from `desde` over `abarca` degrees.
bool dentroDeRebanada(const QRectF& caja, const QPointF& centro, double radio, double desde, double abarca) {
    for (const QPointF& p : {caja.topLeft(), caja.topRight(), caja.bottomLeft(), caja.bottomRight()}) {
        const double dx = p.x() - centro.x(), dy = p.y() - centro.y();
        // A corner beyond 97% of the radius counts as outside the slice.
        if (std::hypot(dx, dy) > radio * 0.97) return false;
        // atan2(dx, -dy) measures clockwise from straight up: a point right of the centre gives 90
        // degrees.
        double grados = std::atan2(dx, -dy) * 180.0 / kPi;
        if (grados < 0) grados += 360;
        // Wraps the angle into [0, 360) from the slice start. For a slice from 350 spanning 20, a
        // corner at 5 degrees gives 15, which is inside.
        double relativo = grados - desde;
        while (relativo < 0) relativo += 360;
        while (relativo >= 360) relativo -= 360;
        if (relativo > abarca) return false;
    }
    return true;
}

// One side's outside labels, top to bottom, none covering another, kept
// inside [arriba, abajo] as far as they fit.
void apilarColumna(QVector<Marca*>& lado, double arriba, double abajo) {
    // The boxes are taken top to bottom by their current centres.
    std::stable_sort(lado.begin(), lado.end(), [](const Marca* a, const Marca* b) { return a->caja.center().y() < b->caja.center().y(); });
    for (int i = 0; i < lado.size(); ++i) {
        QRectF& caja = lado[i]->caja;
        if (caja.top() < arriba) caja.moveTop(arriba);
        // The forward pass pushes each box below the top limit and below the previous box, with a
        // 1 px gap.
        if (i > 0 && caja.top() < lado[i - 1]->caja.bottom() + kHolgura) caja.moveTop(lado[i - 1]->caja.bottom() + kHolgura);
    }
    // Pushed past the bottom: back up from there, as long as the boxes above leave room.
    for (int i = int(lado.size()) - 1; i >= 0; --i) {
        QRectF& caja = lado[i]->caja;
        // The backward pass pulls boxes above the bottom limit and above the next box. When they
        // cannot all fit, top ones may end above arriba.
        const double limite = i + 1 < lado.size() ? lado[i + 1]->caja.top() - kHolgura : abajo;
        if (caja.bottom() > limite) caja.moveBottom(limite);
    }
}

}  // namespace

void prepararVista(QChartView* vista) {
    // The values are drawn over the scene: a repaint of the changed items'
    // rectangles alone would leave the previous values where they were.
    vista->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    vista->setCacheMode(QGraphicsView::CacheNone);
}

void separarHaciaArriba(QVector<Marca>& marcas) {
    // The lowest box is placed first. Each covering box moves to just above the box it covers, so
    // the loop only moves it upward. It ends after at most one move per placed box.
    const QVector<int> orden = ordenPor(marcas, [&](int a, int b) { return marcas[a].caja.bottom() > marcas[b].caja.bottom(); });
    QVector<QRectF> colocadas;
    for (int i : orden) {
        QRectF& caja = marcas[i].caja;
        QRectF otra;
        while (cubreAlguna(caja, colocadas, &otra)) caja.moveBottom(otra.top() - kHolgura);
        colocadas << caja;
    }
}

void separarLineas(QVector<Marca>& marcas) {
    // The highest point is placed first (smallest scene y).
    const QVector<int> orden = ordenPor(marcas, [&](int a, int b) { return marcas[a].tope.y() < marcas[b].tope.y(); });
    QVector<QRectF> colocadas;
    for (int i : orden) {
        QRectF& caja = marcas[i].caja;
        QRectF otra;
        // At its first collision the box drops 4 px below its own point. The loop below then moves
        // it strictly downward, past each box it still covers.
        if (cubreAlguna(caja, colocadas, nullptr)) caja.moveTop(marcas[i].tope.y() + 4);  // under its own point
        while (cubreAlguna(caja, colocadas, &otra)) caja.moveTop(otra.bottom() + kHolgura);
        colocadas << caja;
    }
}

// Checks every pair, so an empty or one-mark list is true.
bool sinCubrirse(const QVector<Marca>& marcas) {
    for (int i = 0; i < marcas.size(); ++i)
        for (int j = i + 1; j < marcas.size(); ++j)
            if (marcas[i].caja.intersects(marcas[j].caja)) return false;
    return true;
}

QVector<Marca> marcasPastel(const QPieSeries* serie, const QRectF& area, const QRectF& limite, const QStringList& textos,
                            const QFont& letra) {
    QVector<Marca> marcas;
    // A null series gives no marks.
    if (!serie) return marcas;
    const QFontMetricsF medidas(letra);
    const QPointF centro(area.left() + area.width() * serie->horizontalPosition(),
                         area.top() + area.height() * serie->verticalPosition());
    // For a 400 by 300 area and a pieSize of 0.7, the radius is 105.
    const double radio = std::min(area.width(), area.height()) * serie->pieSize() / 2.0;
    QVector<Marca*> izquierda, derecha;
    marcas.reserve(serie->count());
    const QList<QPieSlice*> rebanadas = serie->slices();
    // Stops at the shorter of the slices and the texts.
    for (int i = 0; i < rebanadas.size() && i < textos.size(); ++i) {
        const QPieSlice* r = rebanadas.at(i);
        // Empty texts and zero-span slices get no mark.
        if (textos.at(i).isEmpty() || r->angleSpan() <= 0) continue;
        Marca m;
        m.texto = textos.at(i);
        const double medio = r->startAngle() + r->angleSpan() / 2;
        m.caja = QRectF(0, 0, medidas.horizontalAdvance(m.texto) + 6, medidas.height() + 2);
        // The box is first tried at 62% of the radius on the slice's middle angle.
        m.caja.moveCenter(enCirculo(centro, radio * 0.62, medio));
        // A box that does not fit goes outside: its line starts at the rim and bends at 112% of
        // the radius.
        if (!dentroDeRebanada(m.caja, centro, radio, r->startAngle(), r->angleSpan())) {
            m.conGuia = true;
            m.tope = enCirculo(centro, radio, medio);
            m.guia = enCirculo(centro, radio * 1.12, medio);
            const bool aLaDerecha = m.guia.x() >= centro.x();
            // The box is placed at the bend's height and at least half a radius out from the
            // centre, plus 6 px, on the bend's side.
            m.caja.moveCenter(QPointF(0, m.guia.y()));
            if (aLaDerecha)
                m.caja.moveLeft(std::max(m.guia.x(), centro.x() + radio * 0.5) + 6);
            else
                m.caja.moveRight(std::min(m.guia.x(), centro.x() - radio * 0.5) - 6);
        } else {
            // An inside box points at its own centre, so dibujar draws no line for it.
            m.tope = m.caja.center();
        }
        marcas << m;
    }
    // The pointers are taken only after every append, so no later growth of marcas can move what
    // they point to.
    for (Marca& m : marcas)
        if (m.conGuia) (m.caja.left() > centro.x() ? derecha : izquierda) << &m;
    // The columns start no higher than 1.3 radii above the centre, and never above limite.
    const double arriba = std::max(limite.top(), centro.y() - radio * 1.3), abajo = limite.bottom();
    apilarColumna(izquierda, arriba, abajo);
    apilarColumna(derecha, arriba, abajo);
    // A box stacked down beside the pie moves out of it, then back inside the chart.
    for (Marca& m : marcas) {
        if (!m.conGuia) continue;
        // dy is the vertical distance from the centre to the box's nearer edge, or 0 when the box
        // spans the centre's row.
        const double dy = m.caja.top() > centro.y()      ? m.caja.top() - centro.y()
                          : m.caja.bottom() < centro.y() ? centro.y() - m.caja.bottom()
                                                         : 0.0;
        if (dy < radio + 3) {
            // borde is the half-width of the circle of radius + 3 at height dy. For a radius of
            // 100 and dy of 60, that is about 83.7, so the box starts at least 87.7 px from the
            // centre.
            const double borde = std::sqrt(std::max(0.0, (radio + 3) * (radio + 3) - dy * dy));
            if (m.caja.left() > centro.x())
                m.caja.moveLeft(std::max(m.caja.left(), centro.x() + borde + 4));
            else
                m.caja.moveRight(std::min(m.caja.right(), centro.x() - borde - 4));
        }
        // The right edge is clamped first, so when a box is wider than limite its left edge wins.
        if (m.caja.right() > limite.right()) m.caja.moveRight(limite.right());
        if (m.caja.left() < limite.left()) m.caja.moveLeft(limite.left());
    }
    return marcas;
}

void dibujar(QPainter* pintor, const QVector<Marca>& marcas, const QFont& letra, Estilo estilo) {
    // An empty list returns before the painter's state is saved.
    if (marcas.isEmpty()) return;
    // save and restore keep the pen, brush and font set here from reaching the caller's painter.
    pintor->save();
    pintor->setPen(QPen(QColor(110, 110, 110), 1));
    pintor->setBrush(Qt::NoBrush);
    for (const Marca& m : marcas) {
        if (m.conGuia) {
            // From the point to its bend, then across to the middle of the box's near side.
            const QPointF lado(m.guia.x() <= m.caja.left() ? m.caja.left() : m.caja.right(), m.caja.center().y());
            pintor->drawPolyline(QPolygonF(QVector<QPointF>{m.tope, m.guia, lado}));
        } else if (!m.caja.contains(m.tope) && QLineF(m.tope, m.caja.center()).length() > m.caja.height()) {
            // A box moved off its point: a thin line from the box's nearer edge to the point.
            const QPointF borde(m.tope.x(), m.tope.y() > m.caja.bottom() ? m.caja.bottom() : m.caja.top());
            pintor->drawLine(borde, m.tope);
        }
    }
    // The texts are drawn in a second pass, so boxes and texts lie over every line.
    pintor->setFont(letra);
    for (const Marca& m : marcas) {
        // Caja draws a white rounded box with a grey border; Texto draws only the text.
        if (estilo == Estilo::Caja) {
            pintor->setPen(QColor(128, 128, 128));
            pintor->setBrush(Qt::white);
            pintor->drawRoundedRect(m.caja, 3, 3);
        }
        pintor->setPen(Qt::black);
        pintor->drawText(m.caja, Qt::AlignCenter, m.texto);
    }
    pintor->restore();
}

}  // namespace marcas_grafica
