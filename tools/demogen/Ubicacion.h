#pragma once
// Where the demo state lies on the Earth. Valdoria is a fictional state: its
// geography (Geografia.h, a plane grid of 1 unit = 0.2 km, y growing south)
// is placed, north up, on a transverse Mercator projection centred on
// 20.5° N, 109.5° W, open sea of the Pacific west of the real coast, so that
// no real place is mistaken for it. The grid's centre (500, 400) falls on
// that point and the state spans about 200 km by 160 km around it.
//
// Every GIS places the stored geometry there (WGS84 longitude/latitude,
// SRID 4326); the conversion goes through PROJ (GDAL's OGR coordinate
// transformation), never through formulas of our own.

#include <memory>

#include "Geografia.h"

class OGRGeometry;
class OGRCoordinateTransformation;

namespace demogeo {

constexpr double kLatitudCentro = 20.5;
constexpr double kLongitudCentro = -109.5;

// The projected coordinate system of the grid (metres) as PROJ text.
const char* proyeccionDeLaRejilla();

class Ubicacion {
public:
    Ubicacion();
    ~Ubicacion();
    Ubicacion(const Ubicacion&) = delete;
    Ubicacion& operator=(const Ubicacion&) = delete;

    // Longitude and latitude (degrees) of a point of the grid.
    Punto lonLat(Punto p) const;
    // A polygon of the grid as an OGR polygon in longitude/latitude.
    std::unique_ptr<OGRGeometry> poligono(const Poligono& p) const;
    // Several polygons that tile an area, dissolved into one (a district).
    std::unique_ptr<OGRGeometry> union_(const QVector<Poligono>& partes) const;

private:
    OGRCoordinateTransformation* transformacion_ = nullptr;
};

// Well-known text of a geometry, coordinates with 7 decimals (about 1 cm).
QByteArray wkt(const OGRGeometry& g);

}  // namespace demogeo
