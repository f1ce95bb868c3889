#pragma once
// Winning political option: the winner code of every section in every
// election, read from `opc_politica`, with its printed page and workbook.

#include <QString>
#include <QStringList>

class LibroExcel;
class Reporte;
class TQuery;

namespace opcion {

// Name of winner code 0-20 as the workbook writes it ("'C" keeps the text
// mark of the spreadsheet); an empty text for any other code.
QString nombreGanador(int codigo);
constexpr int kSinDatos = 11;  // "N.D.": no data exist

// The winner fields after `seccion`, in query order (g1997 ... a2012).
const QStringList& camposGanador();

// The sections of municipality `municipio` (1-18), or of the whole state for 0.
QString sqlOpciones(int municipio);

inline QString plantillaReporte() { return QStringLiteral("html\\headeropcion.txt"); }
inline QString archivoReporte() { return QStringLiteral("html\\RE_OPG.html"); }
inline QString nombreHoja() { return QStringLiteral("Opción Política Ganadora"); }

// Body lines of one section of the printed page: the section as text and one
// picture "images/opg/<code>.jpg" per election; `resaltada` picks the style.
QStringList lineasFila(const QString& seccion, const QStringList& codigos, bool resaltada);

// The page after the template: one row per section of `consulta` (the
// statement of `sqlOpciones`), styles alternating from "blanca", then the
// closing lines. The query's current record does not move.
void escribirReporte(Reporte& reporte, const TQuery& consulta);

// The workbook "Opción Política Ganadora": the election band, the years, and
// one row per section with the section kept as text and the winners' names.
void llenarLibro(LibroExcel& libro, const TQuery& consulta);

}  // namespace opcion
