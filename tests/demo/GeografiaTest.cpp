// The geography that the map documents are drawn from: sections tile their
// zone and municipality, municipalities tile the state, the districts are
// those of the zone list, and the same seed gives the same geography.

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>

#include "Geografia.h"
#include "common/Catalogos.h"

using namespace demogeo;

namespace {

// Adds up area() over the polygons. The tiling checks compare this sum with the area of the
// outline that should contain them.
double sumaAreas(const QVector<Poligono>& poligonos) {
    double suma = 0.0;
    for (const Poligono& p : poligonos) suma += area(p);
    return suma;
}

// Each TEST_P below runs once for each Tamano listed in INSTANTIATE_TEST_SUITE_P: Prueba and
// Completa.
class GeografiaTest : public ::testing::TestWithParam<Tamano> {};

TEST_P(GeografiaTest, LasSeccionesTeselanSuZonaYLosMunicipiosElEstado) {
    const Geografia g = generarGeografia(GetParam());
    QVector<Poligono> municipios;
    for (const Municipio& m : g.municipios) municipios.append(m.contorno);
    // The tolerance is relative, a millionth of the state's area, so the same check works for both
    // sizes despite rounding in the summed polygons.
    EXPECT_NEAR(sumaAreas(municipios), area(g.estado), 1e-6 * area(g.estado));

    for (const Zona& z : g.zonas) {
        QVector<Poligono> secciones;
        // seccionesDeZona gives indexes into g.secciones, not section numbers, so they are read
        // back with at().
        for (int s : g.seccionesDeZona(z.numero)) {
            const Seccion& sec = g.secciones.at(s);
            secciones.append(sec.contorno);
            EXPECT_GE(sec.contorno.size(), 3) << sec.numero.toStdString();
            // The centroid must fall inside both the zone and the municipality that the section
            // names, so a wrong zona or municipio field fails here even when the areas add up.
            EXPECT_TRUE(contiene(z.contorno, sec.centroide)) << sec.numero.toStdString();
            EXPECT_TRUE(contiene(g.municipio(sec.municipio).contorno, sec.centroide));
        }
        // An ASSERT ends the whole test at the first zone with no sections, before its area
        // comparison would fail with a less useful message.
        ASSERT_FALSE(secciones.isEmpty()) << z.nombre.toStdString();
        EXPECT_NEAR(sumaAreas(secciones), area(z.contorno), 1e-6 * area(z.contorno)) << z.nombre.toStdString();
    }
    // The zones of a split municipality tile it too.
    for (int m : {catalogos::kCapital, 16}) {
        QVector<Poligono> partes;
        for (const Zona& z : g.zonas)
            if (z.municipio == m) partes.append(z.contorno);
        EXPECT_NEAR(sumaAreas(partes), area(g.municipio(m).contorno), 1e-6 * area(g.estado));
    }
}

// Section numbers are four characters, non-zero and unique across the state, not only within a
// municipality.
TEST_P(GeografiaTest, SeccionesDeCuatroCifrasUnicasEnElEstado) {
    const Geografia g = generarGeografia(GetParam());
    QSet<QString> vistas;
    for (const Seccion& s : g.secciones) {
        EXPECT_EQ(s.numero.size(), 4);
        // QString::toInt also returns 0 for text that is not a number, so a non-numeric section
        // number fails here as well.
        EXPECT_NE(s.numero.toInt(), 0) << "section 0000 would match the \"Total\" rows unquoted";
        EXPECT_FALSE(vistas.contains(s.numero)) << s.numero.toStdString();
        vistas.insert(s.numero);
    }
    // Every municipality and every zone has sections.
    for (int m = 1; m <= catalogos::kMunicipios; ++m) EXPECT_FALSE(g.seccionesDeMunicipio(m).isEmpty());
}

// The lambda names the instances "Prueba" and "Completa" instead of numeric indexes, so a failure
// shows which size broke.
INSTANTIATE_TEST_SUITE_P(Tamanos, GeografiaTest, ::testing::Values(Tamano::Prueba, Tamano::Completa),
                         [](const ::testing::TestParamInfo<Tamano>& i) {
                             return std::string(i.param == Tamano::Prueba ? "Prueba" : "Completa");
                         });

TEST(Geografia, ZonasYDistritosDeLaListaDeZonas) {
    const Geografia g = generarGeografia(Tamano::Prueba);
    // The test size has exactly 24 zones; the cases check only a sample of them.
    ASSERT_EQ(g.zonas.size(), 24);
    struct Caso {
        int zona, municipio, distrito;
        const char* nombre;
    };
    // Zones 14, 16 and 19 share municipality 14 with different districts. The names hold accented
    // UTF-8 literals, hence fromUtf8 in the comparison.
    const Caso casos[] = {{1, 1, 8, "ALMENARA"},       {2, 2, 15, "BENAVIDES"},     {13, 13, 15, "RÍO VERDE"},
                          {14, 14, 1, "VALDORIA I"},   {16, 14, 3, "VALDORIA III"}, {19, 14, 6, "VALDORIA VI"},
                          {20, 15, 15, "SAN ANDRÉS"},  {21, 16, 9, "SANTA LUCÍA IX"}, {22, 16, 10, "SANTA LUCÍA X"},
                          {23, 17, 11, "TORREALTA"},   {24, 18, 13, "ZARZALEJO"}};
    for (const Caso& c : casos) {
        const Zona& z = g.zona(c.zona);
        EXPECT_EQ(z.municipio, c.municipio) << c.zona;
        EXPECT_EQ(z.distrito, c.distrito) << c.zona;
        EXPECT_EQ(z.nombre, QString::fromUtf8(c.nombre));
    }
    for (const Seccion& s : g.secciones) {
        // zonaDe(municipio, distrito) must lead back to the section's own zone, so the pair
        // identifies a zone. The section's district must also be in its municipality's district
        // list.
        EXPECT_EQ(g.zonaDe(s.municipio, s.distrito), s.zona);
        EXPECT_TRUE(g.municipio(s.municipio).distritos.contains(s.distrito));
    }
    // QVector comparison depends on order, so district 15's municipalities must come in ascending
    // order.
    EXPECT_EQ(g.distrito(15).municipios, (QVector<int>{2, 8, 9, 13, 15}));
}

// Only the full size is checked here: 750 to 850 sections, with the capital holding 40% ± 5 points
// of them.
TEST(Geografia, LaCapitalTieneCercaDelCuarentaPorCientoDeLasSecciones) {
    const Geografia g = generarGeografia(Tamano::Completa);
    EXPECT_GE(g.secciones.size(), 750);
    EXPECT_LE(g.secciones.size(), 850);
    // Stored as double so that the ratio on the next line is not an integer division.
    const double capital = g.seccionesDeMunicipio(catalogos::kCapital).size();
    EXPECT_NEAR(capital / g.secciones.size(), 0.4, 0.05);
    // Small dense urban sections in the capital, few large ones in the countryside.
    EXPECT_LT(g.municipio(catalogos::kCapital).areaKm2 / capital,
              g.municipio(9).areaKm2 / g.seccionesDeMunicipio(9).size() / 10);
}

TEST(Geografia, MismaSemillaMismaGeografia) {
    const Geografia a = generarGeografia(Tamano::Prueba), b = generarGeografia(Tamano::Prueba);
    // A different seed, used only to show that the seed changes the outlines.
    const Geografia otra = generarGeografia(Tamano::Prueba, kSemilla + 1);
    ASSERT_EQ(a.secciones.size(), b.secciones.size());
    bool distinta = false;
    for (int i = 0; i < a.secciones.size(); ++i) {
        // Outlines from the same seed must give identical SVG path text, compared section by
        // section in index order.
        EXPECT_EQ(trazoSvg(a.secciones.at(i).contorno, 6), trazoSvg(b.secciones.at(i).contorno, 6));
        // Evaluation stops at the first true term, so once the other seed has fewer sections,
        // otra.secciones is never indexed past its end.
        distinta = distinta || i >= otra.secciones.size() ||
                   trazoSvg(a.secciones.at(i).contorno) != trazoSvg(otra.secciones.at(i).contorno);
    }
    // One difference is enough. The test does not require every outline to change with the seed.
    EXPECT_TRUE(distinta);
}

}  // namespace
