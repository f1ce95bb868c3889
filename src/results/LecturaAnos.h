#pragma once
// Results by section: the year grids filled with one statement. Each year
// query gets the rows its own statement (`sentenciaAno`) would give, read
// with `sentenciaAnos` for all the years at once: across a slow network a
// statement per year costs a round trip to the server each.

#include <functional>

#include "common/Catalogos.h"

class TQuery;

namespace resultados {

// Runs `sentenciaAnos` on `todos` (closed afterwards) and opens the query of
// each year of `e` (`consultaAno(ano)`) on that year's rows.
void abrirAnos(TQuery& todos, catalogos::Eleccion e, int indiceFuerza, int indiceMunicipio,
               const std::function<TQuery*(int ano)>& consultaAno);

}  // namespace resultados
