#pragma once
// Colours written as the designed numbers: a TColor value is 0x00BBGGRR
// (157 is a dark red, 33023 an orange, 10485760 a dark blue), and the
// colour that tells each election kind on every screen.

#include <QColor>

#include "common/Catalogos.h"

inline QColor colorTColor(unsigned int bgr) {
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

// Grey for the governor, 4210816 for the deputies and 4689293 for the councils.
QColor colorEleccion(catalogos::Eleccion eleccion);
// `color` blended towards white (0 = the colour, 1 = white).
QColor aclarar(const QColor& color, double hacia);

// The colour of a party by its acronym on the charts and maps ("PAN" blue,
// "PRI" red, "PRD" yellow, ...); an invalid colour for any other text.
QColor colorPartido(const QString& sigla);
