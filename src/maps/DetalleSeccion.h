#pragma once
// The history of one section beside the won and lost grids: its 2009
// nominal list by age band, its turnout and abstention per year and each
// party's votes per year. The section comes from a grid and is quoted
// (data/TextoSql.h: plain statements, one round trip each); the table is one
// of the three results tables.

#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"

class TQuery;

namespace detalle_seccion {

// The age bands of the 2009 nominal list: labels ("18 a 20" ... "61 o más")
// and their columns of `electoral` ("ln18a20" ... "ln61omas").
const QStringList& etiquetasEdad();
const QStringList& columnasEdad();

// One statement: `parte` 0 every party's votes, turnout and abstention in
// the section per year (ano, partido, vrn, Part, Abs; by year and party): the
// votes chart, and the turnout chart from one party's rows; `parte` 1 the
// section's 2009 row of `electoral` (the age bands' columns).
QString consultaDetalle(catalogos::Eleccion eleccion, const QString& seccion);

// The series of the votes chart, in order: "PAN", "PRI", "PRD", "C", "NA", "PT", "PVEM".
const QStringList& seriesVotacion();
// The series of party code `codigo`: codes 1-4 their own; above, governor's
// 5 "PT" and 6 "PVEM", the other kinds' 5 "NA", 6 "PT", 7 "PVEM". -1 for none.
int serieDePartido(catalogos::Eleccion eleccion, int codigo);
// The "NA" series is shown for deputies and councils only.
inline bool muestraNuevaAlianza(catalogos::Eleccion eleccion) { return eleccion != catalogos::Eleccion::Gobernador; }

struct Punto {
    QString etiqueta;
    double valor = 0;
};

struct Detalle {
    QVector<Punto> edades;                // ten points; zeros when the section has no 2009 row
    QVector<Punto> participacion, abstencion;
    QVector<QVector<Punto>> votacion;     // one per series of seriesVotacion()
};

// Runs the statement on `q` for section `seccion`; the turnout of party
// `partidoParticipacion`. `q` is left open on it.
Detalle leer(TQuery& q, catalogos::Eleccion eleccion, const QString& seccion, int partidoParticipacion);

}  // namespace detalle_seccion
