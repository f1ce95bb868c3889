#pragma once
// Drawing the atlas maps where no widget is: on any QPainter (the PDF of the
// municipal atlas, a picture) and as an SVG document (the printed page).
// The screen's map draws the same outlines in the same colours
// (maps/ui/VistaAtlas.h).

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>

#include "maps/Atlas.h"
#include "maps/AtlasGeometria.h"

namespace atlas {

// The fill of every section of `filas` for the scale (section -> colour).
QHash<QString, QColor> colores(const QVector<Fila>& filas, const Escala& escala, catalogos::Eleccion eleccion);

// The transform that fits `limites` into `destino`, centred, aspect kept.
QTransform ajuste(const QRectF& limites, const QRectF& destino);

// The sections of `geometria` in `destino`: filled with their colour (grey
// when absent), white borders; `resaltada` outlined in black on top.
void pintarMapa(QPainter& p, const QRectF& destino, const Geometria& geometria,
                const QHash<QString, QColor>& relleno, const QString& resaltada = QString());

// The legend of a scale from the top-left corner `origen`, one line each of
// `alto` (the margin also lists the colours of the winners present).
// Returns the height it took.
double pintarLeyenda(QPainter& p, const QPointF& origen, double alto, const Escala& escala,
                     const QVector<Fila>& filas, catalogos::Eleccion eleccion);

// The map as an SVG document `ancho` pixels wide, with a <title> per
// section (its tooltip in a browser).
QByteArray svg(const Geometria& geometria, const QHash<QString, QColor>& relleno, double ancho,
               const QHash<QString, QString>& titulos = {});

}  // namespace atlas
