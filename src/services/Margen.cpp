/*
 * Works out the winner's margin as the share difference rounded to hundredths, and writes it with
 * two decimals under its caption.
 */
#include "services/Margen.h"

#include <cmath>

namespace margen {

QString titulo() { return QStringLiteral("Margen (puntos)"); }

QString titulo(const QString& calificativo) { return titulo() + QLatin1Char(' ') + calificativo; }

double puntos(double porcentajeGanador, double porcentajeSegundo) {
    return std::round((porcentajeGanador - porcentajeSegundo) * 100.0) / 100.0;
}

QString texto(double puntos) {
    const QString t = QString::number(puntos, 'f', 2);
    // A tiny negative margin prints as "-0.00"; it is shown as "0.00" so no sign appears on a zero
    // margin.
    return t == QLatin1String("-0.00") ? QStringLiteral("0.00") : t;
}

}  // namespace margen
