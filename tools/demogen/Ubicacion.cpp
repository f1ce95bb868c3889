/*
 * Places grid coordinates on the Earth through one GDAL/OGR coordinate transformation. The
 * transformation is built in the constructor and destroyed in the destructor. Grid polygons become
 * OGR polygons or dissolved unions in longitude/latitude, and wkt turns a geometry into text.
 */
#include "Ubicacion.h"

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <QByteArray>
#include <stdexcept>

namespace demogeo {

namespace {

// 0.2 km per unit gives 200 m per unit.
constexpr double kMetrosPorUnidad = kKmPorUnidad * 1000.0;

}  // namespace

const char* proyeccionDeLaRejilla() {
    return "+proj=tmerc +lat_0=20.5 +lon_0=-109.5 +k=1 +x_0=0 +y_0=0 +datum=WGS84 +units=m +no_defs";
}

Ubicacion::Ubicacion() {
    OGRSpatialReference rejilla, wgs84;
    if (rejilla.importFromProj4(proyeccionDeLaRejilla()) != OGRERR_NONE || wgs84.importFromEPSG(4326) != OGRERR_NONE)
        throw std::runtime_error("PROJ cannot define the demo state's coordinate systems");
    // Traditional GIS order makes x the longitude and y the latitude for EPSG:4326, which
    // otherwise orders its axes latitude first.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    rejilla.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    transformacion_ = OGRCreateCoordinateTransformation(&rejilla, &wgs84);
    if (transformacion_ == nullptr) throw std::runtime_error("PROJ cannot place the demo state");
}

Ubicacion::~Ubicacion() { OGRCoordinateTransformation::DestroyCT(transformacion_); }

Punto Ubicacion::lonLat(Punto p) const {
    // The grid centre (500, 400) maps to projected (0, 0), and y is negated because the grid grows
    // south. For example, (600, 400) lies 20000 m east of the centre.
    double x = (p.x - kAncho / 2) * kMetrosPorUnidad;
    double y = (kAlto / 2 - p.y) * kMetrosPorUnidad;
    if (!transformacion_->Transform(1, &x, &y)) throw std::runtime_error("PROJ cannot transform a point");
    return {x, y};
}

std::unique_ptr<OGRGeometry> Ubicacion::poligono(const Poligono& p) const {
    auto anillo = std::make_unique<OGRLinearRing>();
    for (const Punto& q : p) {
        const Punto ll = lonLat(q);
        anillo->addPoint(ll.x, ll.y);
    }
    // Repeats the first point at the end, since a Poligono never repeats it.
    anillo->closeRings();
    auto poligono = std::make_unique<OGRPolygon>();
    poligono->addRingDirectly(anillo.release());
    return poligono;
}

std::unique_ptr<OGRGeometry> Ubicacion::union_(const QVector<Poligono>& partes) const {
    // A single part needs no union.
    if (partes.size() == 1) return poligono(partes.first());
    OGRMultiPolygon todas;
    // The multipolygon takes ownership of each released polygon.
    for (const Poligono& p : partes) todas.addGeometryDirectly(poligono(p).release());
    std::unique_ptr<OGRGeometry> union_(todas.UnionCascaded());
    if (!union_) throw std::runtime_error("GEOS cannot dissolve a district's parts");
    return union_;
}

QByteArray wkt(const OGRGeometry& g) {
    OGRWktOptions opciones;
    opciones.format = OGRWktFormat::F;
    opciones.precision = 7;
    OGRErr error = OGRERR_NONE;
    const std::string texto = g.exportToWkt(opciones, &error);
    if (error != OGRERR_NONE) throw std::runtime_error("OGR cannot write a geometry as text");
    return QByteArray::fromStdString(texto);
}

}  // namespace demogeo
