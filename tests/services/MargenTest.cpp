// The one margin of the screens outside the won/lost analysis: the winner's
// share minus the runner-up's, in points, written without padding.

#include <gtest/gtest.h>

#include "services/Margen.h"

TEST(Margen, DiferenciaDePorcentajesEnPuntosSinRelleno) {
    struct Caso {
        double ganador, segundo;
        const char* texto;
    };
    // 41.30 against 38.50 is 2.80 points (the other margin, 100 - 100 x 38.50 / 41.30, would read 6.78).
    const Caso casos[] = {{41.30, 38.50, "2.80"}, {40.50, 40.00, "0.50"}, {35.0, 0.0, "35.00"},
                          {50.0, 50.0, "0.00"},   {62.12, 12.12, "50.00"}, {33.333, 33.334, "0.00"}};
    for (const Caso& c : casos)
        EXPECT_EQ(margen::texto(margen::puntos(c.ganador, c.segundo)), QString::fromLatin1(c.texto))
            << c.ganador << " " << c.segundo;
    EXPECT_EQ(margen::titulo(), QStringLiteral("Margen (puntos)"));
    EXPECT_EQ(margen::titulo(QStringLiteral("2009")), QStringLiteral("Margen (puntos) 2009"));
}
