#include "services/Colores.h"

QColor colorEleccion(catalogos::Eleccion eleccion) {
    switch (eleccion) {
        case catalogos::Eleccion::Gobernador: return QColor(128, 128, 128);  // clGray
        case catalogos::Eleccion::Diputados: return colorTColor(4210816);
        case catalogos::Eleccion::Ayuntamientos: break;
    }
    return colorTColor(4689293);
}

QColor aclarar(const QColor& color, double hacia) {
    const auto mezcla = [hacia](int c) { return int(c + (255 - c) * hacia + 0.5); };
    return QColor(mezcla(color.red()), mezcla(color.green()), mezcla(color.blue()));
}
