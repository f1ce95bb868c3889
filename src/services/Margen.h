#pragma once
// The winner's margin as election analysts read it: the winner's share of the
// vote minus the runner-up's, in percentage points (the `porcentaje` column of
// the results tables), "2.80" for 41.30 % against 38.50 %. Every screen and
// file that shows a margin beside the won/lost analysis (whose "% Dif." is its
// own measure) shows this one, under the caption `titulo()`.

#include <QString>

namespace margen {

// "Margen (puntos)".
QString titulo();
// The caption with a year or other qualifier after it: "Margen (puntos) 2009".
QString titulo(const QString& calificativo);

// The winner's share minus the runner-up's (0 without a runner-up), rounded to
// hundredths as the shares are stored.
double puntos(double porcentajeGanador, double porcentajeSegundo);

// The margin as text: two decimals, a point, no padding and no sign of
// percent ("2.80", "0.50", "12.00").
QString texto(double puntos);

}  // namespace margen
