/*
 * Builds the zone lists of the municipality selectors from one table of 24 municipality and
 * district pairs, so that the title, district and hidden municipality lists line up index for
 * index after the entry at 0. Zones of municipalities 14 and 16 also carry their district as a
 * Roman numeral in the title.
 */
#include "services/Zonas.h"

#include "common/Catalogos.h"

namespace zonas {

namespace {

struct Zona {
    int municipio;
    int distrito;
};

// Zones 1..24 in list order.
constexpr Zona kTabla[kZonas] = {
    {1, 8},   {2, 15},  {3, 14},  {4, 13},  {5, 7},   {6, 14},  {7, 8},   {8, 15},
    {9, 15},  {10, 12}, {11, 11}, {12, 13}, {13, 15}, {14, 1},  {14, 2},  {14, 3},
    {14, 4},  {14, 5},  {14, 6},  {15, 15}, {16, 9},  {16, 10}, {17, 11}, {18, 13},
};

bool valida(int zona) { return zona >= 1 && zona <= kZonas; }

}  // namespace

QStringList titulos() {
    QStringList items{QStringLiteral("SELECCIONE...")};
    for (int z = 1; z <= kZonas; ++z) {
        const Zona& zona = kTabla[z - 1];
        const QString nombre = catalogos::municipio(zona.municipio).toUpper();
        if (dividida(z))
            items << nombre + QLatin1Char(' ') + catalogos::romano(zona.distrito);
        else
            items << nombre;
    }
    return items;
}

QStringList distritos() {
    // "0" is the district at index 0, beside the placeholder of the title list.
    QStringList items{QStringLiteral("0")};
    for (const Zona& zona : kTabla) items << QString::number(zona.distrito);
    return items;
}

QStringList municipiosOcultos(Variante v) {
    // The entry at index 0 depends on the variant: "SELECCIONE..." for zone numbers, "0" for
    // municipality numbers.
    QStringList items{v == Variante::NumeroZona ? QStringLiteral("SELECCIONE...") : QStringLiteral("0")};
    for (int z = 1; z <= kZonas; ++z)
        items << QString::number(v == Variante::NumeroZona ? z : kTabla[z - 1].municipio);
    return items;
}

// A zone outside 1..24, including 0, gives 0 instead of reading outside the table.
int distrito(int zona) { return valida(zona) ? kTabla[zona - 1].distrito : 0; }

int municipio(int zona) { return valida(zona) ? kTabla[zona - 1].municipio : 0; }

bool dividida(int zona) {
    const int m = municipio(zona);
    return m == catalogos::kCapital || m == 16;
}

}  // namespace zonas
