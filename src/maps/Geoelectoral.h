#pragma once
// Geo-electoral information: the figures of one area of the state map, read
// from `estatal` by the key that the map sends when the area is clicked. The
// window shows them by column name; the printed page reads the same row by
// column position.

#include <QString>
#include <QStringList>
#include <QVector>

namespace geoelectoral {

// One value box of the window and the `estatal` column it shows.
struct CajaValor {
    QString caja;     // objectName ("NxPE1", "LPC1", ...)
    QString columna;  // "c2", ...
};

// Every box, in the order the window fills them.
const QVector<CajaValor>& cajas();

// The statement of one area; its key goes as the bound value of "?".
QString consulta();

// The body of the printed page, from the values of the row in column order
// (position 0 first). Missing positions (no row) print as empty cells.
QStringList lineasInforme(const QStringList& valores);

// The map's caption of what the panel shows (the text element it names):
// "Información de todo el estado: elija un municipio para ver la suya" for
// the state's key ("estado"), "Información del municipio de Almenara: elija
// otro o «Todo el estado»" for a municipality's.
inline const QString kRotuloSeleccion = QStringLiteral("rotuloSeleccion");
QString rotuloSeleccion(const QString& clave, const QString& nombre);

}  // namespace geoelectoral
