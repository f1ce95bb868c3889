#pragma once
// The catalog of municipal delegates and sub-delegates: one municipality's
// officials, or a search by official's or locality's name over the state.
// The searched text is a bound value whose "%", "_" and escape character
// match themselves; the accent- and case-insensitive collation of the
// columns lets "nunez" find "NÚÑEZ".

#include <QString>
#include <QStringList>

namespace delegados {

enum class Busqueda { Funcionarios, Localidades };

// Items of the municipality list: "SELECCIONE...", then the 18 names in capitals.
QStringList municipios();
QString sentenciaMunicipio(int municipio);
// Its one placeholder takes busqueda::patronLike(text).
QString sentenciaBusqueda(Busqueda b);

// Four lines of the municipality listing; five (with the municipality) of a search.
QStringList bloque(const QString& nombre, const QString& cargo, const QString& tipo, const QString& localidad);
QStringList bloqueBusqueda(const QString& nombre, const QString& cargo, const QString& tipo, const QString& localidad,
                           const QString& municipio);

QString sinResultados(Busqueda b);
QString sinMunicipio();  // "Seleccione algún municipio"

// Captions of the search field, its hint and the edit's initial text for each search.
struct Rotulos {
    QString etiqueta, pista, inicial;  // `inicial`: the prompt shown in the empty box
};
Rotulos rotulos(Busqueda b);

}  // namespace delegados
