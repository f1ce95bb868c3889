#pragma once
// The elections of the demo state: which parties ran in each, the columns of
// each concentrated table with the parties each column adds up (coalitions
// vary by district or municipality in some years), and the winner codes of
// the winning-option table.

#include <QString>
#include <QVector>

#include "common/Catalogos.h"

namespace demogen {

using catalogos::Eleccion;

constexpr Eleccion kElecciones[] = {Eleccion::Gobernador, Eleccion::Diputados,
                                    Eleccion::Ayuntamientos};
constexpr int kSinCodigo = -1;
constexpr int kCodigoSinDatos = 11;  // "N.D."

int numeroPartidos(Eleccion e);  // 6 governor, 7 otherwise
// Whether party `partido` ran in that year ("C" from 2000, "NA" from 2006).
bool contendio(Eleccion e, int ano, int partido);
bool esPT(Eleccion e, int partido);

// One column of a concentrated table for one municipality (or district).
struct Columna {
    QString nombre;           // "pan", "apt", "cpv1"
    QVector<int> partidos;    // the parties whose votes it adds up; empty: votes of unlisted parties
};
// The columns of table <kind><year> in order, without `id`, `nombre` and
// `total`, as they apply in municipality `municipio` and district `distrito`
// (a coalition column that does not apply there has no parties and holds 0).
QVector<Columna> columnasConcentrado(Eleccion e, int ano, int municipio, int distrito);
// "Gobernador1997", "diputados2000", ...
QString tablaConcentrado(Eleccion e, int ano);

// Winner code of the winning-option table for a section won by `partido`,
// given its coalition that year there; kSinCodigo when the list has none.
int codigoGanador(Eleccion e, int ano, int municipio, int distrito, int partido);
// Column of `opc_politica`: "g1997", "d2000", "a2012".
QString columnaOpcion(Eleccion e, int ano);

}  // namespace demogen
