/*
 * Describes, for each election kind and year, the columns of its results table, each a name with
 * the party numbers whose votes it carries. It also tells which parties contended, names the
 * tables and option columns, and maps a winning party to its result code. codigoGanador relies on
 * columnasConcentrado to find coalitions, so both must agree on the column names.
 */
#include "estado/Elecciones.h"

namespace demogen {

namespace {

// Party numbers of the numbering of each kind.
struct Numeros {
    // A 0 means the party has no number in that kind's numbering.
    int pan, pri, prd, c, na, pt, pvem;
};
Numeros numeros(Eleccion e) {
    // The governor numbering has no na, so pt and pvem take 5 and 6 instead of 6 and 7.
    if (e == Eleccion::Gobernador) return {1, 2, 3, 4, 0, 5, 6};
    return {1, 2, 3, 4, 5, 6, 7};
}

Columna col(const char* nombre, QVector<int> partidos) {
    return {QString::fromLatin1(nombre), std::move(partidos)};
}

// The kind of the 2012 coalition of the PRI: in deputies, districts alternate
// between the full coalition (PRI-PVEM-NA) and the partial one (PRI-PVEM); in
// councils, municipalities take turns among the three.
int coalicion2012(Eleccion e, int municipio, int distrito) {
    // For deputies, odd districts get kind 1 and even districts kind 2. For councils, municipality
    // 7 gives 7 % 3 = 1, so kind 2.
    if (e == Eleccion::Diputados) return distrito % 2 == 1 ? 1 : 2;
    return municipio % 3 == 0 ? 1 : (municipio % 3 == 1 ? 2 : 3);
}

// The name under which PT and C went together to the 2000 councils.
const char* alianza2000(int municipio) {
    if (municipio == catalogos::kCapital) return "amv";
    if (municipio == 15) return "amsjr";
    return "av";
}

}  // namespace

int numeroPartidos(Eleccion e) { return catalogos::partidos(e).size(); }

// c counts from 2000 and na from 2006. Any other party counts when its number is within the kind's
// list.
bool contendio(Eleccion e, int ano, int partido) {
    const Numeros n = numeros(e);
    if (partido == n.c) return ano >= 2000;
    if (partido == n.na) return ano >= 2006;
    return partido >= 1 && partido <= numeroPartidos(e);
}

bool esPT(Eleccion e, int partido) { return partido == numeros(e).pt; }

QVector<Columna> columnasConcentrado(Eleccion e, int ano, int municipio, int distrito) {
    const Numeros n = numeros(e);
    // mc carries c's number under another name, and psn carries no party.
    const Columna pan = col("pan", {n.pan}), pri = col("pri", {n.pri}), prd = col("prd", {n.prd}),
                  c = col("c", {n.c}), pt = col("pt", {n.pt}), pvem = col("pvem", {n.pvem}),
                  na = col("na", {n.na}), mc = col("mc", {n.c}), psn = col("psn", {});
    // A column that does not apply keeps its name but gets no parties, so a kind and year always
    // yield the same columns whatever the municipality or district.
    auto si = [](bool aplica, const char* nombre, QVector<int> partidos) {
        return col(nombre, aplica ? std::move(partidos) : QVector<int>{});
    };
    const int cpv = coalicion2012(e, municipio, distrito);
    switch (e) {
        case Eleccion::Gobernador:
            if (ano == 1997) return {pan, pri, prd, pt, pvem};
            if (ano == 2003) return {pan, col("apt", {n.pri, n.pvem}), col("acsc", {n.prd}), pt, c};
            return {pan, col("jpc", {n.pri}), prd, c, pt, pvem};
        case Eleccion::Diputados:
            switch (ano) {
                case 1997: return {pan, pri, prd, pt, pvem};
                case 2000: return {pan, pri, prd, col("av", {n.c, n.pt}), pvem};
                case 2003: return {pan, col("apt", {n.pri, n.pvem}), prd, pt, c, psn};
                case 2006: return {pan, col("am", {n.pri, n.pvem}), prd, c, pt, na};
                case 2009: return {pan, pri, prd, c, na, pt, pvem, col("jpc", {n.pri, n.pvem})};
                // Covers every year not listed above.
                default:
                    return {pan, pri, prd, mc, na, pvem, pt,
                            si(cpv == 1, "cpv1", {n.pri, n.pvem, n.na}),
                            si(cpv == 2, "cpv2", {n.pri, n.pvem})};
            }
        case Eleccion::Ayuntamientos:
            switch (ano) {
                case 1997: return {pan, pri, prd, pt, pvem};
                case 2000: {
                    const QString alianza = QString::fromLatin1(alianza2000(municipio));
                    QVector<Columna> r{pan, pri, prd, pvem};
                    // All three alliance columns are always present; only the municipality's own
                    // alliance carries c and pt.
                    for (const char* nombre : {"av", "amv", "amsjr"})
                        r.append(si(alianza == QLatin1String(nombre), nombre, {n.c, n.pt}));
                    return r;
                }
                case 2003: return {pan, pri, prd, pt, pvem, c, psn, col("apt", {n.pri, n.pvem})};
                case 2006: return {pan, pri, prd, pvem, c, pt, na, col("am", {n.pri, n.pvem})};
                case 2009: return {pan, pri, prd, c, na, pt, pvem};
                default:
                    return {pan, pri, prd, mc, na, pvem, pt,
                            si(cpv == 1, "cpv1", {n.pri, n.pvem, n.na}),
                            si(cpv == 2, "cpv2", {n.pri, n.pvem}),
                            si(cpv == 3, "cpv3", {n.pri, n.na})};
            }
    }
    // Reached only for a kind outside the three handled above.
    return {};
}

QString tablaConcentrado(Eleccion e, int ano) {
    // Entry k is used for the kind whose value is k.
    static const char* const prefijos[] = {"Gobernador", "diputados", "ayuntamientos"};
    return QString::fromLatin1(prefijos[static_cast<int>(e)]) + QString::number(ano);
}

int codigoGanador(Eleccion e, int ano, int municipio, int distrito, int partido) {
    // Coalitions first: the coalition's own code where the list has one.
    struct Coalicion {
        const char* columna;
        int codigo;
    };
    static const Coalicion codigos[] = {{"apt", 8},  {"av", 9},    {"am", 10},  {"jpc", 12},
                                        {"cpv1", 16}, {"cpv2", 17}, {"cpv3", 18}, {"acsc", 2},
                                        {"amv", kSinCodigo}, {"amsjr", kSinCodigo}};
    // Columns are scanned in list order, and a listed coalition containing the party wins even
    // over the party's own column. For Ayuntamientos 2003, pri reaches "apt" and gets 8.
    for (const Columna& c : columnasConcentrado(e, ano, municipio, distrito)) {
        if (!c.partidos.contains(partido)) continue;
        for (const Coalicion& k : codigos)
            if (c.nombre == QLatin1String(k.columna)) return k.codigo;
    }
    const Numeros n = numeros(e);
    if (partido == n.pan) return 0;
    if (partido == n.pri) return 1;
    if (partido == n.prd) return 2;
    // c's code changes to 15 from 2012 on.
    if (partido == n.c) return ano >= 2012 ? 15 : 3;
    if (partido == n.pvem) return 4;
    if (partido == n.na) return 14;
    return kSinCodigo;  // PT has no code of its own
}

QString columnaOpcion(Eleccion e, int ano) {
    // One letter per kind, indexed by the kind's value like prefijos above.
    static const char letras[] = {'g', 'd', 'a'};
    return QLatin1Char(letras[static_cast<int>(e)]) + QString::number(ano);
}

}  // namespace demogen
