/*
 * Picks the colours the screens use: a fixed colour per election kind and per party acronym, and a
 * blend towards white. Text colours are chosen by the WCAG 2 contrast ratio of relative
 * luminances, so a preferred text colour is kept only where it reads at 4.5:1 on its background.
 */
#include "services/Colores.h"

#include <QHash>
#include <algorithm>
#include <cmath>

QColor colorEleccion(catalogos::Eleccion eleccion) {
    switch (eleccion) {
        case catalogos::Eleccion::Gobernador: return QColor(128, 128, 128);  // clGray
        case catalogos::Eleccion::Diputados: return colorTColor(4210816);
        case catalogos::Eleccion::Ayuntamientos: break;
    }
    // Ayuntamientos breaks out to here, and so would any value outside the three cases.
    return colorTColor(4689293);
}

QColor aclarar(const QColor& color, double hacia) {
    // Each channel moves the fraction `hacia` of its distance to 255 and is rounded. With 100 and
    // 0.5: 100 + 155*0.5 + 0.5 = 178.
    const auto mezcla = [hacia](int c) { return int(c + (255 - c) * hacia + 0.5); };
    return QColor(mezcla(color.red()), mezcla(color.green()), mezcla(color.blue()));
}

QColor colorPartido(const QString& sigla) {
    static const QHash<QString, QColor> colores{
        {QStringLiteral("PAN"), QColor(0, 0, 255)},     {QStringLiteral("PRI"), QColor(255, 0, 0)},
        {QStringLiteral("PRD"), QColor(255, 255, 0)},   {QStringLiteral("C"), QColor(255, 128, 0)},
        {QStringLiteral("NA"), QColor(0, 255, 255)},    {QStringLiteral("PT"), QColor(255, 128, 128)},
        {QStringLiteral("PVEM"), QColor(0, 128, 0)}};
    // A missing key gives a default QColor, which is invalid. Keys are case-sensitive, so "pan"
    // finds nothing.
    return colores.value(sigla);
}

double luminanciaRelativa(const QColor& color) {
    // Each sRGB channel, from 0 to 1, is turned into linear light before the weighted sum.
    const auto lineal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * lineal(rgb.redF()) + 0.7152 * lineal(rgb.greenF()) + 0.0722 * lineal(rgb.blueF());
}

double contraste(const QColor& a, const QColor& b) {
    const double la = luminanciaRelativa(a), lb = luminanciaRelativa(b);
    // Adding 0.05 keeps black from dividing by zero. White against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor colorTextoSobre(const QColor& fondo, const QColor& preferido) {
    // An invalid preferred colour, such as an unknown party's, goes straight to the black-or-white
    // choice.
    if (preferido.isValid() && contraste(fondo, preferido) >= 4.5) return preferido;
    const QColor blanco(255, 255, 255), negro(0, 0, 0);
    // On a tie, white is chosen.
    return contraste(fondo, blanco) >= contraste(fondo, negro) ? blanco : negro;
}
