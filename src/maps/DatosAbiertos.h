#pragma once
// "Exportar datos abiertos...": one folder that a data journalist uses
// without the program. It holds, all UTF-8:
//   - resultados_<elección>_<año>.csv: every election and year's results by
//     section and party (one row each);
//   - volatilidad.csv, rentabilidad.csv, opcion_ganadora.csv: the
//     indicators of each section;
//   - municipios.csv, distritos.csv, partidos.csv, secciones.csv: the catalogs;
//   - limites.gpkg: the boundaries of sections, municipalities and districts
//     with their attributes (GeoPackage, longitude/latitude WGS84);
//   - datapackage.json: a Frictionless Data Package describing every file
//     and field (name, type, unit, description in Spanish);
//   - README.md (in Spanish): what each file holds and how to read it.
// The CSV files follow the program's open-data rules (services/Csv.h). The
// folder is built under a temporary name beside its place and renamed when
// complete.

#include <QString>
#include <QStringList>

class Progreso;

namespace datos_abiertos {

// Writes the folder `carpeta` (which must not exist yet) and returns the
// names of the files it holds. Raises ErrorAplicacion for an existing
// folder, ErrorArchivo or ErrorBaseDatos (nothing is left at `carpeta`).
QStringList exportar(const QString& carpeta, Progreso* progreso = nullptr);

}  // namespace datos_abiertos
