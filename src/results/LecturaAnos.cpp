/*
 * Fills each year query of an election from one all-years result, slicing it by year.
 */
#include "results/LecturaAnos.h"

#include "data/TQuery.h"
#include "results/ConsultaResultados.h"

namespace resultados {

void abrirAnos(TQuery& todos, catalogos::Eleccion e, int indiceFuerza, int indiceMunicipio,
               const std::function<TQuery*(int ano)>& consultaAno) {
    todos.abrir(sentenciaAnos(e, indiceFuerza, indiceMunicipio));
    const int columnaAno = todos.columna(QStringLiteral("ano"));
    // The rows come by year, in the order of the years.
    int desde = 0;
    for (int ano : catalogos::anos(e)) {
        int hasta = desde;
        while (hasta < todos.RecordCount() && todos.valor(hasta, columnaAno).toInt() == ano) ++hasta;
        consultaAno(ano)->tomarFilas(todos, desde, hasta, sentenciaAno(e, ano, indiceFuerza, indiceMunicipio));
        desde = hasta;
    }
    todos.Close();
}

}  // namespace resultados
