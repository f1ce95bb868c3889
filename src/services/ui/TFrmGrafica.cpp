/*
 * Sets up the three bar charts of the section's results window. The one in ChartG gets eight
 * series, and the ones in Chartd and ChartA get the same nine, which add NA. Every series is added
 * with its title, colour and number format in list order, and then each chart gets its bar width
 * and white-box marks.
 */
#include "services/ui/TFrmGrafica.h"

#include "services/Colores.h"
#include "services/ui/Pantalla.h"

namespace {

struct Serie {
    const char* titulo;
    QColor color;  // invalid: the chart's automatic colour
};

// Series are added in list order, so a series' index is its place in the list: 0 is L.N., 1 is
// V.E.
void llenar(GraficaBarras* g, const QVector<Serie>& series, double anchoBarras) {
    for (int i = 0; i < series.size(); ++i) {
        // Whole numbers, except the last series, which keeps the chart's own format.
        const bool ultima = i == series.size() - 1;
        g->agregarSerie(QString::fromUtf8(series.at(i).titulo), series.at(i).color,
                        ultima ? QStringLiteral("#,##0.###") : QStringLiteral("0"));
    }
    g->setAnchoBarras(anchoBarras);
    // White-box marks of size 8, the same for all three charts.
    g->setEstiloMarcas(GraficaBarras::EstiloMarcas::CajaBlanca, 8);
}

}  // namespace

TFrmGrafica::TFrmGrafica(QWidget* padre)
    // No border icons.
    : VentanaGrafica(QStringLiteral("TFrmGrafica"), QStringLiteral("Gráfica de Resultados Electorales en la Sección"),
                     padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    pantalla::fondoBlanco(this);

    llenar(ChartG,
           {{"L.N.", Qt::black}, {"V.E.", QColor(Qt::magenta)}, {"PAN", QColor(Qt::blue)}, {"PRI", colorTColor(157)},
            {"PRD", QColor(Qt::yellow)}, {"MC antes C", colorTColor(33023)}, {"PT", {}}, {"PVEM", {}}},
           0.95);
    // One list feeds both Chartd and ChartA, so the two keep the same series, colours and order.
    const QVector<Serie> otras = {{"L.N.", Qt::black},          {"V.E.", colorTColor(10879142)},
                                  {"PAN", colorTColor(10485760)}, {"PRI", colorTColor(157)},
                                  {"PRD", QColor(Qt::yellow)},   {"MC antes C", colorTColor(33023)},
                                  {"NA", colorTColor(16777088)},  {"PT", {}},
                                  {"PVEM", {}}};
    llenar(Chartd, otras, 0.90);
    llenar(ChartA, otras, 0.90);
}
