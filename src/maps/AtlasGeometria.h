#pragma once
// The outlines of the sections for the atlas maps, read from the cartography
// table `geo_secciones` (longitude/latitude, SRID 4326) and projected with
// PROJ to a transverse Mercator centred on the area read: a conformal
// projection, so shapes and angles look on the screen as on the ground, in
// metres, north up (y grows southwards, as on a screen). The well-known
// binary of each outline is kept as the server sent it, for the GIS files.

#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

class TQuery;

namespace atlas {

struct Forma {
    QString seccion;
    int municipio = 0, distrito = 0;
    QPainterPath contorno;  // projected, metres
    QPointF centro;         // where the label goes
    QByteArray wkb;         // longitude/latitude, as stored
};

class Geometria {
public:
    // The statement of the outlines of an area (0 = every municipality /
    // district), in section order. Fields: seccion, municipio, distrito, wkb.
    static QString sentencia(int municipio, int distrito);

    // Reads and projects the rows of the open statement of `sentencia`.
    // Raises ErrorAplicacion for an outline that is not a (multi)polygon.
    void leer(const TQuery& q);

    // The sections of one area of what was read (0 = every one), with the
    // same projection.
    Geometria area(int municipio, int distrito) const;

    const QVector<Forma>& formas() const { return formas_; }
    QRectF limites() const { return limites_; }
    bool vacia() const { return formas_.isEmpty(); }
    int indice(const QString& seccion) const { return indices_.value(seccion, -1); }

private:
    void agregar(Forma forma);

    QVector<Forma> formas_;
    QHash<QString, int> indices_;
    QRectF limites_;
};

}  // namespace atlas
