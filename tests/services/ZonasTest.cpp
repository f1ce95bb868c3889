// The zone list: captions, districts and municipalities by zone.

#include <gtest/gtest.h>

#include "services/Zonas.h"

namespace {

// The table is indexed by zone number. Row 0 is the prompt, with district and municipality 0. The
// VALDORIA and SANTA LUCÍA rows share municipalities 14 and 16 while keeping distinct districts.
TEST(Zonas, TablaCompleta) {
    struct Fila {
        const char* titulo;
        int distrito;
        int municipio;
    };
    const Fila tabla[] = {
        {"SELECCIONE...", 0, 0},  {"ALMENARA", 8, 1},        {"BENAVIDES", 15, 2},    {"CASTAÑARES", 14, 3},
        {"EL ENCINAR", 13, 4},    {"FUENTEALBA", 7, 5},      {"GUADALMIRA", 14, 6},   {"JARANDILLA", 8, 7},
        {"LAS LOMAS", 15, 8},     {"MONTEALEGRE", 15, 9},    {"NAVALCÁN", 12, 10},    {"OLIVARES", 11, 11},
        {"PUERTO REAL", 13, 12},  {"RÍO VERDE", 15, 13},     {"VALDORIA I", 1, 14},   {"VALDORIA II", 2, 14},
        {"VALDORIA III", 3, 14},  {"VALDORIA IV", 4, 14},    {"VALDORIA V", 5, 14},   {"VALDORIA VI", 6, 14},
        {"SAN ANDRÉS", 15, 15},   {"SANTA LUCÍA IX", 9, 16}, {"SANTA LUCÍA X", 10, 16}, {"TORREALTA", 11, 17},
        {"ZARZALEJO", 13, 18},
    };
    const QStringList titulos = zonas::titulos();
    const QStringList distritos = zonas::distritos();
    // The two variants differ past row 0. NumeroZona gives the zone number as text, and its first
    // entry is the prompt caption. NumeroMunicipio gives the municipality number, "0" for the
    // prompt.
    const QStringList porZona = zonas::municipiosOcultos(zonas::Variante::NumeroZona);
    const QStringList porMunicipio = zonas::municipiosOcultos(zonas::Variante::NumeroMunicipio);
    ASSERT_EQ(titulos.size(), 25);
    ASSERT_EQ(distritos.size(), 25);
    ASSERT_EQ(porZona.size(), 25);
    ASSERT_EQ(porMunicipio.size(), 25);
    EXPECT_EQ(porZona.at(0), QStringLiteral("SELECCIONE..."));
    // Rows 0 through kZonas inclusive are read, matching the 25 entries asserted above.
    for (int z = 0; z <= zonas::kZonas; ++z) {
        const Fila& f = tabla[z];
        EXPECT_EQ(titulos.at(z), QString::fromUtf8(f.titulo)) << z;
        EXPECT_EQ(distritos.at(z), QString::number(f.distrito)) << z;
        EXPECT_EQ(zonas::distrito(z), f.distrito) << z;
        EXPECT_EQ(zonas::municipio(z), f.municipio) << z;
        EXPECT_EQ(porMunicipio.at(z), QString::number(f.municipio)) << z;
        if (z > 0) {
            EXPECT_EQ(porZona.at(z), QString::number(z));
        }
    }
    // Zones out of range on either side yield 0 rather than another zone's value.
    EXPECT_EQ(zonas::distrito(25), 0);
    EXPECT_EQ(zonas::municipio(-1), 0);
}

}  // namespace
