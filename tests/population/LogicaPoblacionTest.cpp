// The population logic without a server: the search key of a name, the
// citizen blocks, the zone filters of the three zone windows and the
// delegates' blocks and captions.

#include <gtest/gtest.h>

#include "population/BusquedaPadron.h"
#include "population/Delegados.h"
#include "population/Poblacion.h"

namespace {

TEST(ClavePadron, PliegaMayusculasYAcentosYDejaLosDemasCaracteres) {
    const struct {
        const char* nombre;
        const char* clave;
    } casos[] = {
        {"Núñez Ávila José", "NUNEZ AVILA JOSE"},
        {"NÚÑEZ", "NUNEZ"},
        {"nunez", "NUNEZ"},
        {"Agüero Çelik", "AGUERO CELIK"},
        {"O'BRIEN", "O'BRIEN"},
        {"100% _a_ \\b", "100% _A_ \\B"},
        {"Straße Ø", "STRA?E ?"},  // no plain letter under them: one character each, never dropped
        {"", ""},
    };
    // Both sides go through fromUtf8 because the literals hold UTF-8 bytes in const char*. The
    // name is streamed into a failing expectation so the case can be told apart.
    for (const auto& c : casos) EXPECT_EQ(padron::clave(QString::fromUtf8(c.nombre)), QString::fromUtf8(c.clave)) << c.nombre;
    // Plain ASCII always: the key binds to the ascii column without conversion.
    for (const QChar ch : padron::clave(QStringLiteral("Émile Ñandú ✓ 𝔸")))
        EXPECT_LT(ch.unicode(), 0x80);
}

// The cases pin what padron::clave returns: lower case raised, accented and other marked Latin
// letters folded to their plain letter, and digits, apostrophes, %, _ and the backslash kept. A
// letter with no plain form underneath becomes a single '?', so in each case here the key keeps
// the name's length, and an empty name gives an empty key.
TEST(CriterioPadron, BuscaLaClaveDelPadronElegidoConElTextoEscapado) {
    const padron::Criterio estado = padron::Criterio::busqueda(0, QStringLiteral("núñez 50%_\\"));
    EXPECT_EQ(estado.tabla, QStringLiteral("padron"));
    EXPECT_EQ(estado.condicion, QStringLiteral(" and p.clave like ? escape '!'"));
    EXPECT_EQ(estado.valores, QVariantList{QStringLiteral("%NUNEZ 50!%!_\\%")});
    EXPECT_TRUE(estado.conMunicipio);

    // An empty text leaves both the condition and the bound values empty, so the query carries no
    // LIKE at all.
    const padron::Criterio todos = padron::Criterio::busqueda(14, QString());
    EXPECT_EQ(todos.tabla, QStringLiteral("padron14"));
    EXPECT_TRUE(todos.condicion.isEmpty());  // every citizen, in name order
    EXPECT_TRUE(todos.valores.isEmpty());

    // The section criterion takes the roll number as text and binds only the section code. Its
    // conMunicipio is false, unlike a search.
    const padron::Criterio seccion = padron::Criterio::seccion(QStringLiteral("14"), QStringLiteral("0035"));
    EXPECT_EQ(seccion.tabla, QStringLiteral("padron14"));
    EXPECT_EQ(seccion.valores, QVariantList{QStringLiteral("0035")});
    EXPECT_FALSE(seccion.conMunicipio);
}

// bloque yields six lines: the section, the name, the address (street, number and letter joined by
// spaces), the neighbourhood, the occupation, and a separator of 92 asterisks. The municipality
// joins the neighbourhood only when the second argument is true.
TEST(BloquePadron, SeisLineasConElMunicipioSoloEnUnaBusqueda) {
    const padron::Ciudadano c{QStringLiteral("0035"),    QStringLiteral("PÉREZ LUNA ANA"), QStringLiteral("HIDALGO"),
                              QStringLiteral("12"),      QStringLiteral("B"),              QStringLiteral("CENTRO"),
                              QStringLiteral("HOGAR"),   QStringLiteral("Valdoria")};
    const QString asteriscos(92, QLatin1Char('*'));
    EXPECT_EQ(padron::bloque(c, true),
              (QStringList{QStringLiteral("Sección: 0035"), QStringLiteral("PÉREZ LUNA ANA"),
                           QStringLiteral("Domicilio: HIDALGO 12 B"), QStringLiteral("CENTRO Valdoria"),
                           QStringLiteral("Ocupación: HOGAR"), asteriscos}));
    // With false, the fourth line holds the neighbourhood alone, with no trailing space.
    EXPECT_EQ(padron::bloque(c, false).at(3), QStringLiteral("CENTRO"));
}

// Zones 16, 17 and 22 filter on both district and municipality, while zone 1 filters on the
// municipality only.
TEST(ZonasPoblacion, LasZonasDivididasFiltranDistritoYMunicipioLasDemasElMunicipio) {
    EXPECT_EQ(poblacion::filtroZona(16), QStringLiteral(" and d.distrito=3 and d.municipio=14"));  // VALDORIA III
    EXPECT_EQ(poblacion::filtroZona(17), QStringLiteral(" and d.distrito=4 and d.municipio=14"));  // VALDORIA IV
    EXPECT_EQ(poblacion::filtroZona(22), QStringLiteral(" and d.distrito=10 and d.municipio=16"));
    EXPECT_EQ(poblacion::filtroZona(1), QStringLiteral(" and d.municipio=1"));
    // The census always filters on both, and on nothing without a zone.
    EXPECT_EQ(poblacion::filtroCenso(1), QStringLiteral(" and d.distrito=8 and d.municipio=1"));
    // filtroCenso adds the district even for zone 1, and gives an empty string for zone 0, so the
    // query then has no zone clause.
    EXPECT_EQ(poblacion::filtroCenso(15), QStringLiteral(" and d.distrito=2 and d.municipio=14"));
    EXPECT_TRUE(poblacion::filtroCenso(0).isEmpty());
}

// The fourth housing chart has nine points. Those at index 2 and 8 share the label "No Esp." but
// read different fields, so the label alone cannot identify a point.
TEST(GraficasPoblacion, LosElectrodomesticosTienenDosPuntosDistintosNoEsp) {
    const poblacion::Grafica& g = poblacion::graficasVivienda().at(3);
    ASSERT_EQ(g.nombre, QStringLiteral("GVElectrodomesticos"));
    ASSERT_EQ(g.puntos.size(), 9);
    EXPECT_EQ(g.puntos.at(2).etiqueta, QStringLiteral("No Esp."));
    EXPECT_EQ(g.puntos.at(8).etiqueta, QStringLiteral("No Esp."));
    EXPECT_NE(g.puntos.at(2).campo, g.puntos.at(8).campo);
}

TEST(BloquesDelegados, CuatroLineasPorMunicipioCincoEnUnaBusquedaYLosRotulos) {
    EXPECT_EQ(delegados::bloque(QStringLiteral("ANA"), QStringLiteral("DELEGADO"), QStringLiteral("DELEGACIÓN"),
                                QStringLiteral("EL ROBLE"))
                  .size(),
              4);
    // The search block has five lines: the name, "CARGO: " before the post, the delegation and
    // place joined by a space, "MUNICIPIO: " before the municipality, and the 92-asterisk
    // separator.
    const QStringList cinco = delegados::bloqueBusqueda(QStringLiteral("ANA"), QStringLiteral("DELEGADO"),
                                                        QStringLiteral("DELEGACIÓN"), QStringLiteral("EL ROBLE"),
                                                        QStringLiteral("Valdoria"));
    EXPECT_EQ(cinco, (QStringList{QStringLiteral("ANA"), QStringLiteral("CARGO: DELEGADO"),
                                  QStringLiteral("DELEGACIÓN EL ROBLE"), QStringLiteral("MUNICIPIO: Valdoria"),
                                  QString(92, QLatin1Char('*'))}));
    // For locality searches, rotulos supplies the prompt used as the initial text and leaves the
    // hint empty.
    EXPECT_EQ(delegados::rotulos(delegados::Busqueda::Localidades).inicial,
              QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA LOCALIDAD"));
    EXPECT_TRUE(delegados::rotulos(delegados::Busqueda::Localidades).pista.isEmpty());
}

}  // namespace
