/*
 * Draws the section map in a QGraphicsScene. setGeometria builds one path item per section, kept
 * in formas_ by section and tagged with it in data slot 0, plus one empty outline item, marca_,
 * stacked above the shapes. colorear, resaltar and the queries work through formas_. The mouse
 * handlers find the section under the pointer from the item data and emit signals.
 */
#include "maps/ui/VistaAtlas.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainterPath>
#include <QWheelEvent>

#include "maps/Atlas.h"

namespace {

// A cosmetic pen keeps its width in pixels at every zoom, so outlines do not thicken when the
// wheel scales the view.
QPen pluma(const QColor& color, double ancho) {
    QPen p(color);
    p.setCosmetic(true);
    p.setWidthF(ancho);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

}  // namespace

VistaAtlas::VistaAtlas(QWidget* padre) : QGraphicsView(padre), escena_(new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("VistaAtlas"));
    setAccessibleName(QStringLiteral("Mapa de secciones"));
    setScene(escena_);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMinimumSize(320, 260);
}

void VistaAtlas::setGeometria(const atlas::Geometria& geometria) {
    // Clearing the scene deletes every item, the old marca_ included, so the hash and the mark
    // pointer are reset before they could dangle.
    escena_->clear();
    formas_.clear();
    marca_ = nullptr;
    resaltada_.clear();
    const QPen borde = pluma(Qt::white, 0.7);
    for (const atlas::Forma& f : geometria.formas()) {
        auto* item = escena_->addPath(f.contorno, borde, atlas::colorSinDatos());
        // Data slot 0 lets seccionEn tell shapes from the outline mark, which carries no section
        // and reads as an empty string.
        item->setData(0, f.seccion);
        formas_.insert(f.seccion, item);
    }
    marca_ = escena_->addPath(QPainterPath(), pluma(Qt::black, 3.0), Qt::NoBrush);
    marca_->setZValue(1);
    marca_->setAcceptedMouseButtons(Qt::NoButton);
    // Each side gets a 500-unit margin, and encuadrar fits this whole padded rectangle, so shapes
    // never touch the view's edge.
    escena_->setSceneRect(geometria.limites().adjusted(-500, -500, 500, 500));
    encuadrar();
}

void VistaAtlas::colorear(const QHash<QString, QColor>& relleno, const QHash<QString, QString>& avisos) {
    for (auto it = formas_.cbegin(); it != formas_.cend(); ++it) {
        it.value()->setBrush(relleno.value(it.key(), atlas::colorSinDatos()));
        it.value()->setToolTip(avisos.value(it.key(), QStringLiteral("Sección %1: sin datos").arg(it.key())));
    }
}

void VistaAtlas::resaltar(const QString& seccion) {
    // A section that has no shape clears the highlight, just as "" does.
    resaltada_ = formas_.contains(seccion) ? seccion : QString();
    if (!marca_) return;
    if (resaltada_.isEmpty()) {
        marca_->setPath(QPainterPath());
        return;
    }
    QGraphicsPathItem* forma = formas_.value(resaltada_);
    marca_->setPath(forma->path());
    ensureVisible(forma, 20, 20);
}

QColor VistaAtlas::colorDe(const QString& seccion) const {
    const QGraphicsPathItem* forma = formas_.value(seccion);
    return forma ? forma->brush().color() : QColor();
}

QString VistaAtlas::avisoDe(const QString& seccion) const {
    const QGraphicsPathItem* forma = formas_.value(seccion);
    return forma ? forma->toolTip() : QString();
}

QPoint VistaAtlas::puntoDe(const QString& seccion) const {
    const QGraphicsPathItem* forma = formas_.value(seccion);
    if (!forma) return {};
    // A point inside the shape (its centre may fall outside a concave one).
    QPointF dentro = forma->path().boundingRect().center();
    // When the centre falls outside, the average of the first three fill-polygon vertices is taken
    // instead: for (0,0), (6,0), (0,6) that is (2,2).
    if (!forma->path().contains(dentro)) {
        const QPolygonF contorno = forma->path().toFillPolygon();
        if (contorno.size() >= 3) dentro = (contorno.at(0) + contorno.at(1) + contorno.at(2)) / 3.0;
    }
    return mapFromScene(dentro);
}

QString VistaAtlas::seccionEn(const QPoint& punto) const {
    // items() lists the topmost item first; the mark has no section and is passed over, so the
    // shape beneath it is found.
    for (QGraphicsItem* item : items(punto)) {
        const QString seccion = item->data(0).toString();
        if (!seccion.isEmpty()) return seccion;
    }
    return QString();
}

void VistaAtlas::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        const QString seccion = seccionEn(evento->position().toPoint());
        if (!seccion.isEmpty()) emit seccionPulsada(seccion);
    }
    // The base handler still runs, so the hand drag can start from a press on a section.
    QGraphicsView::mousePressEvent(evento);
}

void VistaAtlas::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        const QString seccion = seccionEn(evento->position().toPoint());
        if (!seccion.isEmpty()) {
            emit seccionDoble(seccion);
            // Returning skips the base handler, so a double-click on a section is consumed here.
            return;
        }
    }
    QGraphicsView::mouseDoubleClickEvent(evento);
}

void VistaAtlas::encuadrar() {
    // An empty map is not fitted. Otherwise every resize refits the padded scene, which undoes any
    // wheel zoom.
    if (!formas_.isEmpty()) fitInView(escena_->sceneRect(), Qt::KeepAspectRatio);
}

void VistaAtlas::resizeEvent(QResizeEvent* evento) {
    QGraphicsView::resizeEvent(evento);
    encuadrar();
}

void VistaAtlas::wheelEvent(QWheelEvent* evento) {
    // A step in (1.25) and a step out (0.8) multiply to 1, restoring the zoom. A delta of zero, as
    // from a sideways wheel, zooms out. The base handler is never called, so the wheel never
    // scrolls.
    const double factor = evento->angleDelta().y() > 0 ? 1.25 : 0.8;
    scale(factor, factor);
}
