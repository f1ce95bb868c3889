/*
 * Serves fixed lists from function-local statics built once on first use, so the returned
 * references stay valid for the whole run. The numbered lookups turn 1-based numbers into list
 * entries and give an empty text outside the range instead of failing.
 */
#include "common/Catalogos.h"

namespace catalogos {

const QStringList& eleccionesMayusculas() {
    static const QStringList items{QStringLiteral("GOBERNADOR"), QStringLiteral("DIPUTADOS"),
                                   QStringLiteral("AYUNTAMIENTOS")};
    return items;
}

QString tablaResultados(Eleccion e) {
    switch (e) {
        case Eleccion::Gobernador: return QStringLiteral("gobernador");
        case Eleccion::Diputados: return QStringLiteral("diputados");
        case Eleccion::Ayuntamientos: return QStringLiteral("ayuntamientos");
    }
    // Reached only by a value outside the three declared kinds.
    return {};
}

const QVector<int>& anos(Eleccion e) {
    static const QVector<int> gobernador{1997, 2003, 2009};
    static const QVector<int> otros{1997, 2000, 2003, 2006, 2009, 2012};
    return e == Eleccion::Gobernador ? gobernador : otros;
}

const QStringList& partidos(Eleccion e) {
    // Six acronyms without "NA", so the numbering differs by election: party 5 is "PT" here and
    // "NA" in the other list.
    static const QStringList gobernador{QStringLiteral("PAN"), QStringLiteral("PRI"),
                                        QStringLiteral("PRD"), QStringLiteral("C"),
                                        QStringLiteral("PT"),  QStringLiteral("PVEM")};
    static const QStringList otros{QStringLiteral("PAN"), QStringLiteral("PRI"),
                                   QStringLiteral("PRD"), QStringLiteral("C"),
                                   QStringLiteral("NA"),  QStringLiteral("PT"),
                                   QStringLiteral("PVEM")};
    return e == Eleccion::Gobernador ? gobernador : otros;
}

QString partido(Eleccion e, int numero) {
    const QStringList& lista = partidos(e);
    // For example partido(Gobernador, 7) is empty while partido(Diputados, 7) is "PVEM"; 0 and
    // negatives are empty too.
    return numero >= 1 && numero <= lista.size() ? lista.at(numero - 1) : QString();
}

const QStringList& municipios() {
    static const QStringList nombres{
        QStringLiteral("Almenara"),    QStringLiteral("Benavides"),
        QStringLiteral("Castañares"),  QStringLiteral("El Encinar"),
        QStringLiteral("Fuentealba"),  QStringLiteral("Guadalmira"),
        QStringLiteral("Jarandilla"),  QStringLiteral("Las Lomas"),
        QStringLiteral("Montealegre"), QStringLiteral("Navalcán"),
        QStringLiteral("Olivares"),    QStringLiteral("Puerto Real"),
        QStringLiteral("Río Verde"),   QStringLiteral("Valdoria"),
        QStringLiteral("San Andrés"),  QStringLiteral("Santa Lucía"),
        QStringLiteral("Torrealta"),   QStringLiteral("Zarzalejo")};
    return nombres;
}

QString municipio(int numero) {
    // kMunicipios equals the 18 names listed above, so any number that passes the check indexes
    // the list.
    return numero >= 1 && numero <= kMunicipios ? municipios().at(numero - 1) : QString();
}

QString romano(int numero) {
    static const char* const unidades[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    static const char* const decenas[] = {"", "X", "XX", "XXX"};
    // Only 1..39 fit the two tables (tens up to "XXX"); anything else comes back as its decimal
    // digits, so 40 gives "40".
    if (numero <= 0 || numero >= 40) return QString::number(numero);
    // 15 is decenas[1] "X" plus unidades[5] "V", giving "XV"; 20 is "XX" plus the empty unit.
    return QString::fromLatin1(decenas[numero / 10]) + QString::fromLatin1(unidades[numero % 10]);
}

}  // namespace catalogos
