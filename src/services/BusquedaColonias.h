#pragma once
// The colony and locality search: its statements and the lines it lists.
// The text typed by the user is a bound value, with "%", "_" and the escape
// character escaped, so that every character of it matches itself.

#include <QString>
#include <QStringList>

namespace busqueda {

enum class Lugar { Colonias, Localidades };

// Items of the municipality list: "BUSCAR EN TODOS LOS MUNICIPIOS...", then
// the 18 municipality names in capitals (item i = municipality number i).
QStringList municipios();

// The statement over colonies or localities; municipio 0 searches the whole state.
// Its one placeholder takes patronLike(text).
QString sentencia(Lugar lugar, int municipio);
// "%" + text + "%", with the LIKE wildcards of the text escaped.
QString patronLike(const QString& texto);

// The five lines of one match: section, name, municipality, district, and a
// row of asterisks (109 for colonies, 92 for localities).
QStringList bloque(Lugar lugar, const QString& seccion, const QString& nombre, const QString& municipio,
                   const QString& distrito);

QString sinResultados();  // "No se encontraron colonias o localidades con ese criterio"

}  // namespace busqueda
