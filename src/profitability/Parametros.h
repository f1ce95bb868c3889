#pragma once
// The five weights of the profitability score and the weights file
// "parametros.ini" beside the program: five lines, each the decimal text of
// one weight, in the order of `Peso`. No sections, keys or comments.

#include <QString>
#include <QStringList>
#include <array>

namespace rentabilidad {

// The weights in the order of the file's lines and of the window's selectors.
enum Peso { Volatilidad, IdentidadPartidaria, Participacion, Contribucion, PorcentajeVotos };
constexpr int kPesos = 5;

// A selector position per weight: its value 0..100, or -1 for no selection.
using Posiciones = std::array<int, kPesos>;

struct Pesos {
    double volatilidad = 0;
    double identidad = 0;
    double participacion = 0;
    double contribucion = 0;
    double porcentaje = 0;
};
Pesos pesos(const Posiciones& posiciones);  // every position 0..100

// "0" ... "100": the items of a weight selector (index = value).
const QStringList& valoresPeso();
// The position of `texto` among those items, or -1 ("150", "", "05", " 5").
int posicionPeso(const QString& texto);

// "parametros.ini" in the program folder.
QString rutaParametros();

// The positions that the file gives, line by line (at most 255 characters of
// each; lines after the fifth are ignored). Weights without a line, or all of
// them when the file does not exist, are at 0. Raises ErrorArchivo when the
// file exists but cannot be read.
Posiciones leerParametros(const QString& ruta);
// Replaces the file by the five texts, one per line. Raises ErrorArchivo,
// with the file's path and the system's reason, when it cannot be written.
void escribirParametros(const QString& ruta, const QStringList& textos);

}  // namespace rentabilidad
