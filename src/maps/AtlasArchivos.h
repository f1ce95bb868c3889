#pragma once
// What the "Atlas Electoral" writes of what it shows: the printed page (the
// coloured map as an SVG beside it, the legend and the table), the
// workbook, the CSV file and the GIS file (GeoJSON or GeoPackage) of the
// sections with every figure, the measure's value, its class and colour.

#include <QString>
#include <QVector>

#include "maps/Atlas.h"
#include "maps/AtlasGeometria.h"

class LibroExcel;
class Reporte;

namespace atlas {

// What the screen shows: the choices, the rows, the scale and the outlines.
struct Vista {
    Consulta consulta;
    Medida medida = Medida::Margen;
    Escala escala;
    QVector<Fila> filas;
    Geometria geometria;
    QString area;  // "Todo el estado", "ALMENARA", "VALDORIA III"
};

// "Margen (puntos), Diputados 2012, Todo el estado" and the like.
QString titulo(const Vista& v);

inline QString plantilla() { return QStringLiteral("html\\headerAtlas.txt"); }
inline QString archivoPagina() { return QStringLiteral("html\\RE_ATLAS.html"); }
inline QString archivoMapa() { return QStringLiteral("html\\RE_ATLAS.svg"); }

// The page's body after the template; writes the map's SVG (program folder
// + archivoMapa()) that the page shows.
void escribirPagina(Reporte& reporte, const Vista& v);
// One sheet "Atlas Electoral": title row, captions, one row per section.
void llenarLibro(LibroExcel& libro, const Vista& v);
// The table as open data (services/Csv.h), plus the measure's class.
void escribirCsv(const QString& ruta, const Vista& v);
// The sections of the map with their figures, value, class and colour.
void escribirCapa(const QString& ruta, const Vista& v);

}  // namespace atlas
