#pragma once
// Results by section: the statements of the screen, its option lists and the
// numbering of its fifteen year grids. Plain text and numbers, no widgets.

#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"

namespace resultados {

using catalogos::Eleccion;

// The items of `FCBFuerzas` for an election: index 0 = all parties, index k =
// party code k of that election.
QStringList listaFuerzas(Eleccion e);
// The list stored in the window before the first change of election. It
// carries the governor's codes.
QStringList listaFuerzasInicial();
// "TODOS", then the 18 municipality names in capitals (index = number).
QStringList listaMunicipios();
// The item of `FCBMunicipios` for a municipality number, or the number itself
// when it lies outside 1..18.
QString nombreMunicipio(int numero);

// " and partido=0<k>" for a party index k >= 1, else empty.
QString filtroPartido(int indiceFuerza);
// " and municipio=<i>" for a municipality index i >= 1, else empty.
QString filtroMunicipio(int indiceMunicipio);
// The rows of one year grid: every section and party of the year, without
// the municipal "Total" rows, ordered by municipality, party and section.
QString sentenciaAno(Eleccion e, int ano, int indiceFuerza, int indiceMunicipio);
// The rows of every year grid of an election in one statement: each year's
// rows as `sentenciaAno` gives them, the years in order (one round trip to
// the server instead of one per year).
QString sentenciaAnos(Eleccion e, int indiceFuerza, int indiceMunicipio);
// The municipal "Total" row of one year and party.
QString sentenciaTotal(Eleccion e, int ano, int partido, int municipio);
// Every municipal "Total" row of every year, with its year.
QString sentenciaTotalesAnos(Eleccion e);
// The analysis of a section in one statement: the parties that ran in it
// that year (`parte` 0: partido, vr, porcentaje, municipio), most votes
// first, then its localities (`parte` 1: nombre) by name.
QString sentenciaAnalisisSeccion(Eleccion e, const QString& seccion, int ano);
// The sections of the municipality where the party has rows that year, by
// section, each with `gano` (1 where it won): the won sections and how many
// it ran in, in one statement.
QString sentenciaSeccionesPartido(Eleccion e, int partido, int ano, int municipio);
// Lista nominal, emitidos and every party's votes of one section in all years.
QString sentenciaHistoriaSeccion(Eleccion e, const QString& seccion);

// A section text between apostrophes, with any apostrophe inside doubled.
QString citado(const QString& texto);

// One of the fifteen year grids (NGG1997 ... NGA2012) and its year code.
struct RejillaAno {
    int codigo;       // 0..14
    Eleccion eleccion;
    int ano;
    QString nombre;   // "NGD2006"
    int pestana;      // its tab in the page control of its election
};
// The grids of an election in tab order.
QVector<RejillaAno> rejillas(Eleccion e);
// All fifteen grids.
const QVector<RejillaAno>& todasLasRejillas();
// The grid of a year code; codes outside 0..14 give a grid with code -1.
RejillaAno rejillaDeCodigo(int codigo);

// "Gobernador", "Diputados", "Ayuntamientos": the election word of the report.
QString palabraEleccion(Eleccion e);
// Party name of the workbook's first column; "MC" for code 4 in 2012 outside
// the governor's kind; the code itself for codes outside the name table.
QString nombrePartidoHoja(Eleccion e, int codigo, int ano);

}  // namespace resultados
