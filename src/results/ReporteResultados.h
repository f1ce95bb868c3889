#pragma once
// Results by section: the municipal totals of a group and the body of the
// printable page ("html\\RE_RXS.html"). The rows come from a year query
// ordered by municipality, party and section (`sentenciaAno`); each
// municipality-and-party group ends with the municipality's "Total" row.

#include <QHash>
#include <QLocale>
#include <QString>
#include <functional>

#include "common/Catalogos.h"

class TQuery;
class Reporte;

namespace resultados {

// The municipal "Total" row of one year and party: the four values of the
// totals strip (PT1 .. PT4).
struct TotalesGrupo {
    double ln = 0, ve = 0, vr = 0, porcentaje = 0;
};
// The strip's texts: counts with "###,###,##0", the percentage with
// "###,###,##0.00".
struct TextosTotales {
    QString ln, ve, vr, porcentaje;
};
TextosTotales textosTotales(const TotalesGrupo& t, const QLocale& local = QLocale());

// Reads the "Total" row on `consulta` (closed afterwards). With no "Total"
// row every value is 0; a "N.C." or "S.R." vote is 0.
TotalesGrupo leerTotales(TQuery& consulta, catalogos::Eleccion e, int ano, int partido, int municipio);

// Totals of a group (year, party, municipality).
using BuscarTotales = std::function<TotalesGrupo(int ano, int partido, int municipio)>;

// Every "Total" row of every year, read at once on `consulta` (closed
// afterwards) when the year grids are read: the strip, a page and a sheet
// ask for the totals of each of their groups, and one statement for all
// saves a round trip to the server per group and per year. Groups without a
// "Total" row get zeros, as `leerTotales` gives them.
class TotalesDeAnos {
public:
    TotalesDeAnos() = default;  // none: every group reads as zeros
    TotalesDeAnos(TQuery& consulta, catalogos::Eleccion e);
    TotalesGrupo operator()(int ano, int partido, int municipio) const;

private:
    QHash<quint64, TotalesGrupo> totales_;  // by year, municipality and party
};

// The column positions of a year query's result, found once.
struct ColumnasAno {
    explicit ColumnasAno(const TQuery& q);
    int seccion, ln, ve, vr, porcentaje, municipio, partido;
};

// Appends the heading of a group: the election and year, the place, the
// party's logo and the table's header row.
void EscribirEncabezadoGrupo(Reporte& reporte, const QString& partido, const QString& lugar,
                             const QString& palabraEleccion, const QString& ano);

// Appends the whole body for the rows of `q` (read in place: the query's
// current record does not move): one group per municipality and party, each
// closed by its "Total" block, and the end of the document. A query without
// rows gives no group, only the end of the document.
void escribirCuerpoReporte(Reporte& reporte, const TQuery& q, catalogos::Eleccion e, int ano,
                           const BuscarTotales& totales, const QLocale& local = QLocale());

}  // namespace resultados
