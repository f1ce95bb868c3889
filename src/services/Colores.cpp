#include "services/Colores.h"

#include <QHash>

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

QColor colorPartido(const QString& sigla) {
    static const QHash<QString, QColor> colores{
        {QStringLiteral("PAN"), QColor(0, 0, 255)},     {QStringLiteral("PRI"), QColor(255, 0, 0)},
        {QStringLiteral("PRD"), QColor(255, 255, 0)},   {QStringLiteral("C"), QColor(255, 128, 0)},
        {QStringLiteral("NA"), QColor(0, 255, 255)},    {QStringLiteral("PT"), QColor(255, 128, 128)},
        {QStringLiteral("PVEM"), QColor(0, 128, 0)}};
    return colores.value(sigla);
}
