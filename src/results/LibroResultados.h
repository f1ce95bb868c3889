#pragma once
// Results by section: the workbook of "Exportar Consulta", one sheet per
// election year, with the same groups as the printed page (municipality and
// party, each followed by a bold "Total" row).

#include <QString>

#include "common/Catalogos.h"
#include "results/ReporteResultados.h"

class LibroExcel;
class TQuery;

namespace resultados {

// Adds the sheets (3 for governor, 6 otherwise), names them after the years
// and writes each heading row, widths, centring and bold.
void PrepararLibro(LibroExcel& libro, catalogos::Eleccion e);

// Fills sheet `hoja` from the rows of `q` (read in place). Party names by
// code (`nombrePartidoHoja`), sections as text so their zeros stay, the
// other values as the query gives them; after each group its "Total" row in
// bold, with the strip's separators and "%". A query without rows leaves the
// heading alone. Returns the last row written.
int ExportarHoja(LibroExcel& libro, const TQuery& q, catalogos::Eleccion e, int ano, int hoja,
                 const BuscarTotales& totales);

}  // namespace resultados
