// Tables, templates and progress of the concentrated tables, without widgets.

#include <gtest/gtest.h>

#include "comparisons/Concentrado.h"

using catalogos::Eleccion;

TEST(LogicaConcentrado, AvanceSinDivisorCeroYDentroDeCeroACien) {
    struct Caso {
        int fila, filas, esperado;
    };
    const Caso casos[] = {{0, 1, 100}, {0, 2, 0}, {1, 2, 100}, {1, 3, 50}, {2, 3, 100}, {0, 0, 100}};
    for (const Caso& c : casos) EXPECT_EQ(concentrado::avanceFila(c.fila, c.filas), c.esperado) << c.fila << "/" << c.filas;
}

TEST(LogicaConcentrado, TablasPlantillasYCamposPorEleccion) {
    EXPECT_EQ(concentrado::tablas(Eleccion::Gobernador).size(), 3);
    EXPECT_EQ(concentrado::tablas(Eleccion::Diputados).size(), 6);
    EXPECT_EQ(concentrado::plantillaReporte(Eleccion::Diputados, 2006),
              QStringLiteral("html\\headerConcentradod2006.txt"));
    EXPECT_EQ(concentrado::plantillaReporte(Eleccion::Gobernador, 1997),
              QStringLiteral("html\\headerConcentradog1997.txt"));
    for (auto e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos})
        for (const auto& t : concentrado::tablas(e)) {
            EXPECT_EQ(t.campos.size(), t.encabezados.size()) << t.tabla.toStdString();
            EXPECT_EQ(t.campos.last(), QStringLiteral("total"));
            EXPECT_LE(t.campos.size(), 13);  // the workbook formats columns A to M
        }
}
