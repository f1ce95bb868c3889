/*
 * Gives the chart of each of three election kinds, taken at the index of that kind's value, one
 * series per year from catalogos::anos, in that order, with the chart's automatic colours.
 */
#include "services/ui/TFrmGrafica2.h"

#include "common/Catalogos.h"

TFrmGrafica2::TFrmGrafica2(QWidget* padre)
    : VentanaGrafica(QStringLiteral("TFrmGrafica2"),
                     QStringLiteral("Gráfica Comparativa de Resultados por Municipio"), padre) {
    using catalogos::Eleccion;
    for (const Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
        GraficaBarras* g = grafica(int(e));
        for (const int ano : catalogos::anos(e)) g->agregarSerie(QString::number(ano), {}, QStringLiteral("#,###,###"));
        g->setAnchoBarras(0.85);
        // Bold marks of size 15 and bars at 0.85 of their slot, the same for all three charts.
        g->setEstiloMarcas(GraficaBarras::EstiloMarcas::Negrita, 15);
    }
}
