#pragma once
// Fixed catalogues of the state served: election kinds, their years and party
// numbers, the 18 municipalities (equal to `nombre` of `municipios`) and the
// Roman numerals of the districts.

#include <QString>
#include <QStringList>
#include <QVector>

namespace catalogos {

enum class Eleccion { Gobernador = 0, Diputados = 1, Ayuntamientos = 2 };

// "GOBERNADOR", "DIPUTADOS", "AYUNTAMIENTOS": the items of every election selector.
const QStringList& eleccionesMayusculas();
// "gobernador", "diputados", "ayuntamientos": the section-results tables.
QString tablaResultados(Eleccion e);
// 1997, 2003, 2009 for governor; 1997 ... 2012 (every three years) otherwise.
const QVector<int>& anos(Eleccion e);
// Party acronyms by party number - 1 ("PAN", "PRI", "PRD", "C", ...).
const QStringList& partidos(Eleccion e);
// Acronym of party `numero` (1-based), or an empty text outside the numbering.
QString partido(Eleccion e, int numero);

constexpr int kMunicipios = 18;
constexpr int kDistritos = 15;
constexpr int kCapital = 14;
// Names of municipalities 1..18, index 0 = municipality 1.
const QStringList& municipios();
QString municipio(int numero);  // empty outside 1..18
QString romano(int numero);     // 1 -> "I", 15 -> "XV"

}  // namespace catalogos
