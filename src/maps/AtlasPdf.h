#pragma once
// "Atlas del municipio": a PDF document written with Qt's own PDF writer
// (no browser), for one municipality or for all 18. After a title page with
// the table of contents, each municipality has its section of the
// document: its maps of margin and swing, its results over the years as a
// chart, its figures beside the state's, and the table of its sections
// (winner, margin, turnout, swing). Every page carries its heading and
// number. The document is written under a temporary name beside its place
// and renamed when complete.

#include <QString>
#include <QVector>

#include "common/Catalogos.h"

class Progreso;

namespace atlas_pdf {

struct Opciones {
    catalogos::Eleccion eleccion = catalogos::Eleccion::Diputados;
    int ano = 2012;
    int anoComparado = 2009;
    int partido = 2;  // the party whose swing is mapped
};

// Writes the atlas of `municipios` (numbers 1..18, in the order given) to
// `ruta`, reading the database on a query of its own. Returns the number
// of pages. Raises ErrorBaseDatos, ErrorArchivo (nothing left at `ruta`
// but what was there before) or ErrorAplicacion (no outlines loaded).
int escribir(const QString& ruta, const QVector<int>& municipios, const Opciones& opciones,
             Progreso* progreso = nullptr);

// Rows of the sections' table on one page (the page count of a
// municipality is 1 + its sections over this, rounded up).
constexpr int kFilasPorPagina = 44;

}  // namespace atlas_pdf
