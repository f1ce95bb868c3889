// The zone selector: its three lists (zones, districts, municipalities) kept
// on one index, whichever variant of the municipality list a screen uses.

#include <gtest/gtest.h>

#include <QComboBox>

#include "services/Zonas.h"
#include "services/ui/ListaZonas.h"

namespace {

TEST(Zonas, LasTresListasSiguenElMismoIndice) {
    struct Caso {
        int zona;
        const char* distrito;
        int municipio;
    };
    // Zone 16 is a district of the capital, 22 the second district of
    // municipality 16; zones 2, 8, 9, 13 and 20 all share district 15.
    const Caso casos[] = {{16, "3", 14}, {22, "10", 16}, {1, "8", 1}, {2, "15", 2}, {8, "15", 8},
                          {9, "15", 9},  {13, "15", 13}, {20, "15", 15}, {0, "0", 0}};
    for (const auto variante : {zonas::Variante::NumeroZona, zonas::Variante::NumeroMunicipio}) {
        ListaZonas zonas(variante);
        EXPECT_TRUE(zonas.FCBDistritos->isHidden());
        EXPECT_TRUE(zonas.FCBMunicipios->isHidden());
        for (const Caso& c : casos) {
            zonas.CBMunicipios->setCurrentIndex(c.zona);
            EXPECT_EQ(zonas.FCBDistritos->currentIndex(), c.zona);
            EXPECT_EQ(zonas.FCBMunicipios->currentIndex(), c.zona);
            EXPECT_EQ(zonas.distrito(), QString::fromLatin1(c.distrito)) << c.zona;
            EXPECT_EQ(zonas.municipio(), c.municipio) << c.zona;
            if (variante == zonas::Variante::NumeroMunicipio && c.zona > 0) {
                EXPECT_EQ(zonas.textoMunicipio(), QString::number(c.municipio));
            }
        }
    }
}

}  // namespace
