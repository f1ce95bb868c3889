#pragma once
// The dossier of one section ("Ficha de la Sección"): a printable page with
// the winner and margin of every election and year, the turnout history,
// the volatility indices and profitability scores, the census and roll
// figures, its colonies and localities and its cartography map. Any grid
// that shows sections opens it from its context menu (services/ui/MenuRejilla.h).
// It is laid out to print on at most two A4 pages.

#include <QString>
#include <QVector>

#include "common/Catalogos.h"

class Reporte;
class TQuery;

namespace ficha {

inline QString plantilla() { return QStringLiteral("html\\headerFicha.txt"); }
// Each section's dossier in a file of its own ("html\\RE_FICHA_0123.html"),
// so that opening a second one leaves the first in place.
QString archivo(const QString& seccion);

// One election of the section: the winner, the runner-up, the margin
// between them (percentage points) and the turnout.
struct Contienda {
    int ano = 0;
    QString ganador, segundo;  // party acronyms ("" for none)
    double porcentajeGanador = 0, porcentajeSegundo = 0;
    double margen = 0;
    qlonglong lista = 0, emitidos = 0;
    double participacion = 0;  // emitidos / lista, in percent
};

// The results of one section in one kind, one row per year and party
// (fields ano, partido, ln, ve, porcentaje, gano), bound to its "?".
QString sqlResultados(catalogos::Eleccion eleccion);
// The elections of the open statement of `sqlResultados`, by year. The
// winner is the party marked `gano` (the first by vote share when none is).
QVector<Contienda> contiendas(catalogos::Eleccion eleccion, const TQuery& q);

// Writes the body of the dossier of `seccion` after the template, reading
// the database on a query of its own (the screen's shared queries, which
// its grids show, stay as they are). Raises ErrorAplicacion "No existe la
// sección ..." for a section without results, ErrorBaseDatos otherwise.
// The page stands alone: its style sheet and its map are inside it.
void escribirFicha(Reporte& reporte, const QString& seccion);

// Writes the dossier of `seccion` to its file and opens it; its path.
QString abrir(const QString& seccion);

}  // namespace ficha
