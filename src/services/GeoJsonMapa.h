#pragma once
// A map as open data: a GeoJSON FeatureCollection with one Feature per area
// of the map document, that GIS programs open. The outlines are the
// document's own paths (straight segments: the vertices are exact), each
// area a Polygon, or a MultiPolygon when it has several parts, every ring
// closed and its exterior counter-clockwise. Properties: "clave" (the id
// the data files name), "nombre", "valor" (the data file's value or class
// of the area; a number when it reads as one, null when it has none),
// "texto" (how the map reads it: "23.41%", "Ganadas 20% a 30%") and
// "color" (the colour it is painted in).
//
// The coordinates are those of the demo state's geography, not longitude
// and latitude: x grows eastwards and y southwards, one unit is 0.2 km. The
// collection says so in its "name" and "descripcion" members (RFC 7946 has
// no "crs" member).

#include <QByteArray>

class DocumentoMapa;
class EscalaMapa;
struct DatosMapa;

namespace geojson {

QByteArray coleccion(const DocumentoMapa& documento, const DatosMapa& datos, const EscalaMapa& escala);

}  // namespace geojson
