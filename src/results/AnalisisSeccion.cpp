/*
 * Computes the section-analysis figures from values already read: the participation pie from
 * emitidos over lista nominal, the won-sections caption, and the history chart's series built from
 * rows of the section history statement, one point per election year.
 */
#include "results/AnalisisSeccion.h"

#include <cmath>

#include "services/Formato.h"

namespace resultados {

using catalogos::Eleccion;

Participacion calcularParticipacion(double emitidos, double nominal) {
    // The negated test also sends a NaN lista nominal to the zero result.
    if (!(nominal > 0)) return {};
    // Example: 1 emitido over a lista nominal of 3 gives 100 - 33.333… = 66.666…, rounded to
    // 66.67, so participation is 33.33.
    const double bruta = 100.0 - (emitidos * 100.0) / nominal;
    const float abstencion = float(std::round(bruta * 100.0) / 100.0);
    return {abstencion, 100.0f - abstencion};
}

QString textoSeccionesGanadas(int ganadas, qint64 total, const QLocale& local) {
    // Example: 12 of 45 gives 26.666…, which the mask then formats.
    const double porcentaje = total > 0 ? ganadas * 100.0 / double(total) : 0.0;
    return QString::number(ganadas) + QStringLiteral(" de ") + QString::number(total) + QStringLiteral(" - (") +
           FormatFloat(mascaras::PorcentajeAncho, porcentaje, local) + QLatin1Char(')');
}

QString textoLocalidades(const QStringList& nombres) { return nombres.join(QStringLiteral(", ")); }

int seriesDeGrafica(Eleccion e) { return e == Eleccion::Gobernador ? 8 : 9; }

HistoriaSeccion historiaSeccion(Eleccion e, const QString& seccion, const QVector<FilaHistoria>& filas) {
    HistoriaSeccion h;
    const QVector<int>& anos = catalogos::anos(e);
    for (int a : anos) h.anos << QString::number(a);
    // Every series starts at zero, so a year without rows charts as 0.
    h.series = QVector<QVector<double>>(seriesDeGrafica(e), QVector<double>(anos.size(), 0.0));
    QVector<bool> anoVisto(anos.size(), false);
    for (const FilaHistoria& f : filas) {
        const int p = int(anos.indexOf(f.ano));
        // Example: governor has 8 series, so party 6 goes to series 7 and party 7 is skipped.
        const int serie = f.partido + 1;
        if (p < 0 || f.partido < 1 || serie >= h.series.size()) continue;
        switch (e) {
            case Eleccion::Gobernador: h.titulo = QStringLiteral("Elección de Gobernador - Sección "); break;
            case Eleccion::Diputados: h.titulo = QStringLiteral("Elección de Diputados - Sección Electoral "); break;
            case Eleccion::Ayuntamientos:
                h.titulo = QStringLiteral("Elección de Ayuntamientos - Sección Electoral ");
                break;
        }
        h.titulo += seccion;
        // L.N. and V.E. come from the first accepted row of each year only; later party rows of
        // that year set just their own series.
        if (!anoVisto[p]) {
            anoVisto[p] = true;
            h.series[0][p] = f.ln;
            h.series[1][p] = f.ve;
        }
        h.series[serie][p] = f.vrn;
    }
    return h;
}

}  // namespace resultados
