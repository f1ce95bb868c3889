#pragma once
// Concentrated results: the fifteen pre-aggregated tables (one per election
// and year), shown cell by cell as stored, their report lines and workbook.

#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"
#include "services/FilasTexto.h"

class LibroExcel;
class Reporte;

namespace concentrado {

// One concentrated table: its year, name, the fields shown (grid columns, in
// order) and the headings of its worksheet.
struct TablaConcentrado {
    int ano;
    QString tabla;
    QStringList campos;
    QStringList encabezados;
};

// The tables of an election kind, in year order.
const QVector<TablaConcentrado>& tablas(catalogos::Eleccion eleccion);

// "select * from <tabla> order by id"
QString sqlTabla(const QString& tabla);

// "html\\headerConcentrado" + kind letter (g, d, a) + year + ".txt"
QString plantillaReporte(catalogos::Eleccion eleccion, int ano);
inline QString archivoReporte() { return QStringLiteral("html\\RC.html"); }

// Progress of row `fila` (0-based) of `filas`: trunc(100 * fila / (filas - 1)).
// A single row has no divisor: it counts as done (100).
int avanceFila(int fila, int filas);

// Rows of a grid, as its cells' texts.
using Filas = FilasTexto;

// The body of the report after the template: one <tr> per row with one <td>
// per cell, classes alternating "blanca"/"resaltada" (the first row
// "blanca"), the progress after each row, then the closing tags.
void escribirCuerpoReporte(Reporte& reporte, const Filas& filas);

// Adds and names the sheets of the kind's years (3 or 6) and gives each its
// column widths and its centred, bold heading row.
void prepararLibro(LibroExcel& libro, catalogos::Eleccion eleccion);
// Writes the headings into row 1 and the grid's rows from row 2 of sheet
// `hoja` (1-based), then sets the font and vertical centring of the filled range.
void exportarHoja(LibroExcel& libro, int hoja, const Filas& filas, const QStringList& encabezados);

}  // namespace concentrado
