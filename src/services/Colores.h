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

// The relative luminance of a colour (WCAG 2: 0 black ... 1 white).
double luminanciaRelativa(const QColor& color);
// The contrast ratio of two colours (WCAG 2: 1 ... 21).
double contraste(const QColor& a, const QColor& b);
// The colour of a text written over `fondo`: `preferido` when its contrast
// is at least 4.5:1 (WCAG AA), otherwise white or black, whichever contrasts
// more (one of them always reaches 4.5:1).
QColor colorTextoSobre(const QColor& fondo, const QColor& preferido);
