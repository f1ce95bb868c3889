#pragma once
// The profitability score of a party in a section for one election kind,
// from the 2009 results: vote share, turnout, the section's volatility, the
// elections the party won there (party identity) and its contribution
// against the best one of its scope, each weighted. Three passes, always in
// this order: governor (statewide maxima of contribution), deputies (per
// district) and councils (per municipality).

#include <QString>
#include <QVector>

#include "common/Catalogos.h"
#include "profitability/Parametros.h"

namespace rentabilidad {

struct Pasada {
    catalogos::Eleccion eleccion;
    QString leyenda;             // caption of the button during the pass: "Gobernador..."
    QString tabla;               // the driving table
    QString columnaOrden;        // first column of the driving query: "municipio" or "distrito"
    QString columnaAmbito;       // scope of the maxima: empty (the state), "distrito", "municipio"
    QString columnaVolatilidad;  // of `analisis`
    int divisorIdentidad;        // elections of the kind up to 2009: 3 governor, 5 the others
    QString prefijo;             // score columns: "rg", "rd", "ra" + party number
    int partidos;                // parties with a score column: 6 governor, 7 the others

    QString columna(int partido) const { return prefijo + QString::number(partido); }
};

const QVector<Pasada>& pasadas();
// Every score column, pass after pass: "rg1" ... "rg6", "rd1" ... "ra7".
QStringList columnasPuntaje();

// One row per section and party of 2009 (no "Total" rows) with the inputs of
// its score, ordered by the scope first.
QString sqlPrincipal(const Pasada& pasada);
// The largest `contribucion` of each party (`partido`, `maximo`): statewide
// for 2009, or, with the section bound to its "?", over every year of the
// district or municipality that the section had in 2009.
QString sqlMaximos(const Pasada& pasada);

// The three passes in one statement, for the batch: per row the pass
// (`pasada`, its position in pasadas()), `seccion`, `partido` (only those
// with a score column) and `puntaje`, the score before rounding. The server
// computes it with the maxima of every scope at once, as `puntaje` below
// does from the same inputs: the same operations on doubles in the same
// order, so the score is the same to the last bit and rounds the same way
// (textoPuntaje). The rows of a pass come in no particular order.
QString sqlLote(const Pesos& pesos);

// What the score of one row is made of.
struct Entradas {
    double porcentaje = 0;     // share of the section's vote, percent
    double participacion = 0;  // turnout of the section, percent
    double volatilidad = 0;    // of the section for the pass's kind, 0-100
    qlonglong ganadas = 0;     // elections of the kind the party won in the section
    double contribucion = 0;
};

// The weighted sum, in this order; the contribution term only counts when
// the party's maximum in the scope is above 0. sqlLote writes the same sum
// for the server: a change here goes there too (the profitability tests
// compare the two score by score).
double puntaje(const Entradas& e, const Pesos& w, int divisorIdentidad, double maximo);

// A score as written into the database: two decimals, rounded half away from
// zero, with "." and no thousands separator whatever the user's locale.
QString textoPuntaje(double puntaje);

}  // namespace rentabilidad
