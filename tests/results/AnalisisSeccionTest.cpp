// The computations of the section analysis: the participation pie, the
// won-sections caption and the section history chart.

#include <gtest/gtest.h>

#include "results/AnalisisSeccion.h"

using catalogos::Eleccion;
using namespace resultados;

namespace {

TEST(AnalisisSeccion, ParticipacionYAbstencion) {
    struct Caso { double emitidos, nominal; float abstencion, participacion; };
    const Caso casos[] = {
        {617, 1234, 50.0f, 50.0f},
        {0, 500, 100.0f, 0.0f},
        {1, 3, 66.67f, 33.33f},     // 66.666... rounded to two decimals
        {200, 800, 75.0f, 25.0f},
        {0, 0, 0.0f, 0.0f},         // an empty roll shows 0, not a division by zero
        {15, 0, 0.0f, 0.0f},
    };
    for (const Caso& c : casos) {
        const Participacion p = calcularParticipacion(c.emitidos, c.nominal);
        EXPECT_FLOAT_EQ(p.abstencion, c.abstencion) << c.emitidos << "/" << c.nominal;
        EXPECT_FLOAT_EQ(p.participacion, c.participacion) << c.emitidos << "/" << c.nominal;
    }
    // Halves go away from zero: 100 - 1 x 100 / 8 = 87.5 exactly; 100 - 1/0.16 = 93.75.
    EXPECT_FLOAT_EQ(calcularParticipacion(1, 16).abstencion, 93.75f);
    EXPECT_FLOAT_EQ(calcularParticipacion(1, 8).abstencion, 87.5f);
    EXPECT_FLOAT_EQ(calcularParticipacion(2, 1600).abstencion, 99.88f);  // 99.875 -> 99.88
}

TEST(AnalisisSeccion, TextoDeSeccionesGanadas) {
    const QLocale ingles(QLocale::English);
    EXPECT_EQ(textoSeccionesGanadas(12, 45, ingles), QStringLiteral("12 de 45 - (26.67%)"));
    EXPECT_EQ(textoSeccionesGanadas(0, 0, ingles), QStringLiteral("0 de 0 - (0.00%)"));
    EXPECT_EQ(textoSeccionesGanadas(45, 45, ingles), QStringLiteral("45 de 45 - (100.00%)"));
    EXPECT_EQ(textoSeccionesGanadas(1, 3, QLocale(QLocale::Spanish, QLocale::Spain)), QStringLiteral("1 de 3 - (33,33%)"));
}

TEST(AnalisisSeccion, LocalidadesUnidasSinSeparadorAlFinal) {
    EXPECT_EQ(textoLocalidades({}), QString());
    EXPECT_EQ(textoLocalidades({QStringLiteral("El Alamo")}), QStringLiteral("El Alamo"));
    EXPECT_EQ(textoLocalidades({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), QStringLiteral("A, B, C"));
}

TEST(AnalisisSeccion, SeriesYPuntosDeLaGraficaHistorica) {
    // Ordered by party and year, as the statement gives them.
    const QVector<FilaHistoria> filas = {
        {900, 450, 1997, 10, 0},    // no series: skipped
        {1000, 600, 1997, 250, 1},  // first 1997 row: L.N. and V.E.
        {1100, 700, 2003, 300, 1},
        {1000, 600, 1997, 200, 2},  // PRI 1997 -> series 3, point 0
        {1000, 600, 2000, 99, 2},   // no governor election in 2000
        {1200, 800, 2009, 500, 6},  // PVEM -> last series
        {1200, 800, 2009, 700, 7},  // beyond the governor's parties
    };
    const HistoriaSeccion h = historiaSeccion(Eleccion::Gobernador, QStringLiteral("0123"), filas);
    EXPECT_EQ(h.titulo, QStringLiteral("Elección de Gobernador - Sección 0123"));
    EXPECT_EQ(h.anos, (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    ASSERT_EQ(h.series.size(), 8);
    EXPECT_EQ(h.series[0], (QVector<double>{1000, 1100, 1200}));
    EXPECT_EQ(h.series[1], (QVector<double>{600, 700, 800}));
    EXPECT_EQ(h.series[2], (QVector<double>{250, 300, 0}));
    EXPECT_EQ(h.series[3], (QVector<double>{200, 0, 0}));
    EXPECT_EQ(h.series[7], (QVector<double>{0, 0, 500}));

    const HistoriaSeccion d = historiaSeccion(Eleccion::Ayuntamientos, QStringLiteral("0042"),
                                              {{10, 5, 2012, 3, 7}, {10, 5, 2000, 2, 5}});
    EXPECT_EQ(d.titulo, QStringLiteral("Elección de Ayuntamientos - Sección Electoral 0042"));
    ASSERT_EQ(d.series.size(), 9);
    EXPECT_EQ(d.series[8], (QVector<double>{0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(d.series[6], (QVector<double>{0, 2, 0, 0, 0, 0}));

    // No rows: zero points and the chart's own title.
    const HistoriaSeccion vacia = historiaSeccion(Eleccion::Diputados, QStringLiteral("0001"), {});
    EXPECT_TRUE(vacia.titulo.isEmpty());
    EXPECT_EQ(vacia.series.size(), 9);
    EXPECT_EQ(vacia.series[0], QVector<double>(6, 0.0));
}

}  // namespace
