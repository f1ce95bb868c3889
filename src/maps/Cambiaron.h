#pragma once
// Sections that changed hands: for one election kind, two of its years and a
// zone, the sections whose winner (the row flagged `gano`=1) is another party
// in the second year than in the first, with the winner's margin over the
// runner-up in each year in points (services/Margen.h), the count of each
// change from one party to another, the map data file that paints the changed
// sections in the colour of their new winner, and the printed page and
// workbook.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

#include "common/Catalogos.h"

class ArchivoDatosMapa;
struct FigurasMapa;
class LibroExcel;
class Progreso;
class Reporte;
class TQuery;

namespace cambiaron {

// A section's winner in one year.
struct Ganador {
    int partido = 0;    // 0: no winner that year (no votes counted)
    double margen = 0;  // in points
};
using Ganadores = QMap<QString, Ganador>;  // by section (four-digit text)

struct Cambio {
    QString seccion;
    Ganador antes, despues;
};

struct Par {
    QString texto;  // "PAN → PRI"
    int secciones = 0;
};

struct Analisis {
    catalogos::Eleccion eleccion = catalogos::Eleccion::Gobernador;
    int anoAntes = 0, anoDespues = 0;
    int zona = 0;                // 1 ... 24 (services/Zonas.h)
    QVector<Cambio> cambios;     // by section
    QVector<Par> pares;          // the most sections first, then by text
    QStringList sinCambio;       // sections with the same winner both years
    QStringList sinDatos;        // sections of the zone without a winner in one year or both
};

// Every section of the zone with rows in year `anoAntes`, and those with
// rows in `anoDespues` (one statement for both): its winner (the row flagged
// `gano`) and the margin over the best of the other rows by share; a section
// whose rows have no winner (no votes counted) has party 0. `q` is left closed.
std::pair<Ganadores, Ganadores> leerGanadores(TQuery& q, catalogos::Eleccion eleccion, int zona, int anoAntes,
                                              int anoDespues);

// Compares two years' winners. A section without a winner in one year or
// both (no votes counted, or no rows that year) is neither a change nor
// unchanged: it is "Sin datos".
Analisis comparar(catalogos::Eleccion eleccion, int zona, int anoAntes, const Ganadores& antes, int anoDespues,
                  const Ganadores& despues);

// Both readings and the comparison; `progreso` moves over the two years.
Analisis analizar(TQuery& q, catalogos::Eleccion eleccion, int zona, int anoAntes, int anoDespues,
                  Progreso* progreso = nullptr);

// The acronym of a party number of the election ("PAN"), or the number as text outside the list.
QString siglaPartido(catalogos::Eleccion eleccion, int partido);

// The captions and rows of the changes grid: "Sección", "Municipio/Distrito",
// "De", "A", "Margen (puntos) <first year>", "Margen (puntos) <second year>".
QStringList titulosCambios(const Analisis& a);
QVector<QStringList> filasCambios(const Analisis& a);
// The pairs grid: "De → A", "Secciones"; then "Sin cambio" and "Sin datos"
// with their counts, so that the grid accounts for every section of the zone.
QStringList titulosPares();
QVector<QStringList> filasPares(const Analisis& a);
// "Secciones que cambiaron: 3 | Sin cambio: 1 | Sin datos: 1".
QString textoTotales(const Analisis& a);

// "DIPUTADOS 2009 a 2012 - ALMENARA".
QString titulo(const Analisis& a);

// The zone's map document (the sections of the won/lost maps).
QString pelicula(int zona);
// The map data file: one colour and label per party that won a changed
// section (by party number), then grey for "Sin cambio"; each changed section
// in its new winner's class, each unchanged one in the grey class; sections
// without a winner in either year are left out (painted white).
void escribirDatosMapa(ArchivoDatosMapa& datos, const Analisis& a);

// The map's figures for its GIS files: each section's change ("Cambió",
// "Sin cambio", "Sin datos") and, for the changed ones, the winner and its
// margin in points of each year; the election, both years and the zone.
FigurasMapa figuras(const Analisis& a);

inline QString plantillaReporte() { return QStringLiteral("html\\headerCambios.txt"); }
inline QString archivoReporte() { return QStringLiteral("html\\RE_CAMBIOS.html"); }
// The text of the template that the title replaces.
inline constexpr const char* kMarcaTitulo = "Titulo_Cambios";
inline QString nombreHoja() { return QStringLiteral("Secciones que Cambiaron"); }

// The page after the template (which opens the changes table): the changes,
// the table of pairs and the closing lines.
void escribirReporte(Reporte& reporte, const Analisis& a);

// The workbook: the title, the captions and one row per change (section as
// text, margins in points as numbers), then the pairs two rows below.
void llenarLibro(LibroExcel& libro, const Analisis& a);

}  // namespace cambiaron
