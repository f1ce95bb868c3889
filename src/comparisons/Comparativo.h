#pragma once
// Comparative results: one party across every year of an election kind,
// municipality by municipality, with the state "Total" row summed here.

#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"
#include "comparisons/Concentrado.h"

class LibroExcel;
class Reporte;

namespace comparativo {

using concentrado::Filas;

// Party lists of `FCBFuerzas`: the one shown before the kind is first
// changed, and the list of each kind. Index i queries party code "0" + (i + 1).
const QStringList& fuerzasIniciales();
const QStringList& fuerzas(catalogos::Eleccion eleccion);

// The municipal totals of party `indiceFuerza` + 1 for every year of the kind.
QString sqlComparativo(catalogos::Eleccion eleccion, int indiceFuerza);

// "images\\comparativo\\gobernador\\" (or "dipayun") + index + ".jpg"
QString imagenFuerza(catalogos::Eleccion eleccion, int indiceFuerza);

constexpr int kFilas = catalogos::kMunicipios + 1;  // 18 municipalities and "Total"
constexpr int kFilaTotal = catalogos::kMunicipios;
// 1 + 4 columns per year: 13 (governor) or 25.
int columnas(catalogos::Eleccion eleccion);
// First column of the block of `ano`, or -1 when the kind has no such year.
int columnaBloque(catalogos::Eleccion eleccion, int ano);

// One municipal total row of the comparison query.
struct FilaResultado {
    int ano = 0;
    int municipio = 0;
    double ln = 0;
    double ve = 0;
    QString vr;  // the count as text, or "N.C." / "S.R."
    double porcentaje = 0;
    double vrn = 0;
};

// True for the vote markers that are shown as they stand and never summed.
bool esMarcador(const QString& vr);

// The grid's texts: row i is municipality i + 1, row 18 "Total"; each year's
// figures go to that year's block (a year without rows leaves its block
// empty). The "Total" row sums L.N., V.E. and V.R. (markers left out) and
// gives 100 * V.R. / V.E. (0.00% when no votes were cast).
Filas calcular(catalogos::Eleccion eleccion, const QVector<FilaResultado>& filas);

// The lines after the template: title, logo and the two heading rows of the
// table of `eleccion`; `logo` is the party's picture number.
QStringList encabezadoReporte(catalogos::Eleccion eleccion, int logo);
// The report after the template: the heading of `encabezadoReporte`, one
// <tr> per grid row (classes alternating from "blanca") and the closing lines.
void escribirReporte(Reporte& reporte, catalogos::Eleccion eleccion, int logo, const Filas& rejilla);
inline QString plantillaReporte() { return QStringLiteral("html\\headercomparativo.txt"); }
inline QString archivoReporte() { return QStringLiteral("html\\RE_COMP.html"); }

// The workbook of one sheet named after the party: merged year headings,
// the four column captions of every block and the grid from row 3.
void llenarLibro(LibroExcel& libro, catalogos::Eleccion eleccion, const QString& fuerza,
                 const Filas& rejilla);

// The bar of each year of the kind for municipality `municipio` (1-18): its
// `vrn`, 0 where the year has no row.
QVector<double> valoresGrafica(catalogos::Eleccion eleccion, const QVector<FilaResultado>& filas,
                               int municipio);
// "Elección de Gobernador - " + party name, and the like.
QString tituloGrafica(catalogos::Eleccion eleccion, const QString& fuerza);

}  // namespace comparativo
