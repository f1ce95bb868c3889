#pragma once
// Results by section: the computations of the section analysis (the
// participation pie, the won-sections caption, the section history chart).

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"

namespace resultados {

// The two points of the pie, in percent. Abstention is rounded to two
// decimals (halves away from zero) and kept in single precision, as the
// chart shows it. A lista nominal of 0 (or less) gives 0 and 0.
struct Participacion {
    float abstencion = 0;
    float participacion = 0;
};
Participacion calcularParticipacion(double emitidos, double nominal);

// "12 de 45 - (26.67%)": won sections of a party out of the sections where
// it ran. A total of 0 gives "0.00%".
QString textoSeccionesGanadas(int ganadas, qint64 total, const QLocale& local = QLocale());

// The locality names of a section, joined with ", " (empty for none).
QString textoLocalidades(const QStringList& nombres);

// The section history chart: one row of the statement of
// `sentenciaHistoriaSeccion`.
struct FilaHistoria {
    double ln = 0;
    double ve = 0;
    int ano = 0;
    double vrn = 0;
    int partido = 0;
};

// The chart's series (0 "L.N.", 1 "V.E.", then one per party code k at k + 1),
// one point per year of the election. Rows of other years and of party codes
// without a series are skipped.
struct HistoriaSeccion {
    QString titulo;          // empty when the section has no rows
    QStringList anos;        // point labels
    QVector<QVector<double>> series;
};
int seriesDeGrafica(catalogos::Eleccion e);  // 8 for governor, 9 otherwise
HistoriaSeccion historiaSeccion(catalogos::Eleccion e, const QString& seccion,
                                const QVector<FilaHistoria>& filas);

}  // namespace resultados
