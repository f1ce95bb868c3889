#pragma once
// "Rentabilidad Partidaria": the stored scores of every party in the three
// elections, one row per section of a zone (or of the whole state), as the
// texts of the window's grid; its page and its workbook.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "common/Catalogos.h"

class LibroExcel;
class Reporte;
class TQuery;

namespace rentabilidad {

// A row of the grid: the section, then the 20 scores ("rg1" ... "rg6",
// "rd1" ... "rd7", "ra1" ... "ra7") as the database writes them.
using Filas = QVector<QStringList>;
constexpr int kColumnasRejilla = 21;

// Header captions of the 21 columns: "Sección", then the parties of each kind.
QStringList titulosRejilla();
// The election kind of a score column (1 ... 20).
catalogos::Eleccion eleccionDeColumna(int columna);

// The sections of the zone (municipality `municipio` and its district, bound
// to the two "?"), placed by their 2009 deputies rows and ordered by section;
// with `municipio` below 0 every section of the state (no "?"), ordered by
// municipality and section.
QString sqlRentabilidadPartidaria(int municipio);
// Rows of the grid from the open statement; `avance` (if any) after each row.
Filas filasRentabilidad(const TQuery& q, const std::function<void(int, int)>& avance = {});

// Orders the rows by one column: the section as text, a score as a number.
// Equal keys keep their order.
void ordenarFilas(Filas& filas, int columna, bool ascendente);

// The page ("html\\headerRent.txt" completed, saved as "html\\Rentabilidad.html").
QString plantillaReporte();
QString archivoReporte();
// The body: title with the zone's caption, the two heading rows, one row
// per grid row, the closing tags.
void escribirReporte(Reporte& reporte, const QString& zona, const Filas& filas);

// The workbook: one sheet per kind ("Gobernador", "Diputados",
// "Ayuntamientos") with its heading row, then one row per grid row.
void PrepararLibro(LibroExcel& libro, int hojas);
void ExportarRentabilidad(LibroExcel& libro, const Filas& filas);

}  // namespace rentabilidad
