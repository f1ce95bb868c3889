/*
 * Builds the whole demo state from a seed. generarEstado makes the geography, then fills each
 * section with election results, registered voters, a census, and colony and locality names, in
 * that order, because each step reads what the step before it wrote. Every step draws from its own
 * stream, derived from one root with a label built by etiqueta, usually per section or per
 * municipality. A section's results come from a strength per party identity, whose exponential
 * becomes that party's share of the valid votes; fijarGanador then settles each section's winner.
 */
#include "estado/Estado.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "estado/Nombres.h"
#include "estado/Reparto.h"

namespace demogen {

using demogeo::Azar;
using demogeo::TipoSeccion;

namespace {

// The six election years; governor years are a subset.
constexpr int kAnos[] = {1997, 2000, 2003, 2006, 2009, 2012};
constexpr int kNumAnos = 6;
constexpr int kIdentidades = 7;  // PAN, PRI, PRD, C, NA, PT, PVEM

// Position of a year in kAnos: 1997 gives 0 and 2009 gives 4. Only years that are a multiple of
// three after 1997 land on a valid index.
int indiceAnoGeneral(int ano) { return (ano - 1997) / 3; }

// Party identity (0..6, as in the deputies numbering) of a party number.
int identidad(Eleccion e, int partido) {
    // Deputies and municipalities number their parties in identity order, so party p is identity p
    // - 1.
    if (e != Eleccion::Gobernador) return partido - 1;
    // Governor party 5 is identity 5 (PT) and party 6 is identity 6 (PVEM). The table has six
    // entries, so `partido` must be 1..6 here.
    static const int deGobernador[] = {0, 1, 2, 3, 5, 6};  // PT and PVEM skip NA
    return deGobernador[partido - 1];
}

// Strength of each party identity: a base, a statewide trend by year and
// the mood of the year's turnout.
constexpr double kBase[kIdentidades] = {0.0, 0.3, -0.2, -1.6, -1.9, -1.9, -1.6};
// Row by identity, column by year index; added to kBase in each weight, so it moves a party's
// strength across the whole state in that year.
constexpr double kTendencia[kIdentidades][kNumAnos] = {
    {-0.25, 0.30, 0.10, 0.30, -0.05, -0.15},  // PAN
    {0.45, 0.00, 0.15, -0.25, 0.30, 0.25},    // PRI
    {0.00, -0.10, 0.05, 0.45, -0.25, 0.20},   // PRD
    {0.0, -0.3, -0.1, 0.1, 0.0, 0.3},         // C / MC
    {0.0, 0.0, 0.0, -0.1, 0.1, 0.0},          // NA
    {0.0, 0.1, 0.0, 0.2, -0.1, 0.0},          // PT
    {0.0, 0.1, 0.2, 0.0, 0.1, 0.0}};          // PVEM
// Base turnout of each year index, before the section's own offset and noise are added.
constexpr double kParticipacion[kNumAnos] = {0.56, 0.64, 0.47, 0.60, 0.49, 0.66};

// Drawn once per state and shared by every section, so neighbouring sections lean together.
struct Parametros {
    // By municipality: regional strength, its drift per election and the
    // shock of each election (local candidates), by identity.
    std::array<std::array<double, kIdentidades>, catalogos::kMunicipios> region{};
    std::array<std::array<double, kIdentidades>, catalogos::kMunicipios> deriva{};
    // Indexed [unit][kind][year index][identity]. The kind index is the Eleccion value cast to
    // int, the same index the results use.
    std::array<std::array<std::array<double, kIdentidades>, kNumAnos>, 3> candidatos[catalogos::kMunicipios + catalogos::kDistritos]{};
};

// Packs a at bit 48, b at bit 32, c at bit 16 and d at bit 0, joined by XOR. Labels stay distinct
// while b, c and d each fit in 16 bits; for example, etiqueta(2, s) labels section s.
std::uint64_t etiqueta(int a, int b = 0, int c = 0, int d = 0) {
    return (static_cast<std::uint64_t>(a) << 48) ^ (static_cast<std::uint64_t>(b) << 32) ^
           (static_cast<std::uint64_t>(c) << 16) ^ static_cast<std::uint64_t>(d);
}

// Draws come in a fixed order: first the region and drift of each municipality, then every
// candidate effect. Reordering these loops changes every value that a given seed produces.
Parametros sortearParametros(const Azar& raiz) {
    Parametros p;
    Azar azar = raiz.derivar(etiqueta(1));
    for (int m = 0; m < catalogos::kMunicipios; ++m)
        for (int i = 0; i < kIdentidades; ++i) {
            // The first three identities (PAN, PRI, PRD) vary more between regions: sd 0.45
            // against 0.25, and a drift sd of 0.08 against 0.04.
            p.region[m][i] = azar.normal(0.0, i < 3 ? 0.45 : 0.25);
            p.deriva[m][i] = azar.normal(0.0, i < 3 ? 0.08 : 0.04);
        }
    // Candidate effects by unit: municipalities 0..17, districts 18..32.
    for (auto& unidad : p.candidatos)
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < kNumAnos; ++a)
                for (int i = 0; i < kIdentidades; ++i)
                    unidad[k][a][i] = azar.normal(0.0, k == 2 ? 0.30 : 0.15);
    return p;
}

// Registered voters of a section at full size in 2009, by kind of section.
int listaBase(TipoSeccion tipo, Azar& azar) {
    // Means are 1750 for urban, 1550 for mixed and 1350 for rural sections, with sd 330. The clamp
    // keeps every list between 450 and 3000 before scaling.
    const double media = tipo == TipoSeccion::Urbana ? 1750 : (tipo == TipoSeccion::Mixta ? 1550 : 1350);
    return std::clamp(static_cast<int>(std::lround(azar.normal(media, 330))), 450, 3000);
}

void generarResultados(Estado& estado, const Parametros& par, const Azar& raiz) {
    const auto& secciones = estado.geo.secciones;
    // Every size other than Completa gets a tenth of the voters, so a full-size 1500 becomes 150.
    const double escala = estado.tamano == Tamano::Completa ? 1.0 : 0.1;
    for (int s = 0; s < secciones.size(); ++s) {
        const demogeo::Seccion& sec = secciones.at(s);
        // Each section reads its own stream, labelled by its index, so its draws do not depend on
        // how many draws earlier sections made.
        Azar azar = raiz.derivar(etiqueta(2, s));
        const int m = sec.municipio - 1;
        // Registered voters by year: the 2009 figure grown backwards and forwards.
        std::array<int, kNumAnos> ln{};
        const int base = std::max(40, static_cast<int>(std::lround(listaBase(sec.tipo, azar) * escala)));
        const double crecimiento = azar.uniforme(0.012, 0.035);
        for (int a = 0; a < kNumAnos; ++a)
            ln[a] = static_cast<int>(std::lround(base * std::exp(crecimiento * (kAnos[a] - 2009))));
        // Turnout offset of the section for every year; rural sections lean 3 points higher on
        // average.
        const double participacionPropia = azar.normal(sec.tipo == TipoSeccion::Rural ? 0.03 : 0.0, 0.05);
        std::array<double, kIdentidades> propio{};
        // The section's own lean per identity, added to every election and year. Urban sections
        // favour PAN by 0.25 and rural ones favour PRI by 0.3.
        for (int i = 0; i < kIdentidades; ++i) {
            propio[i] = azar.normal(0.0, i < 3 ? 0.22 : 0.2);
            if (i == 0 && sec.tipo == TipoSeccion::Urbana) propio[i] += 0.25;
            if (i == 1 && sec.tipo == TipoSeccion::Rural) propio[i] += 0.3;
        }

        for (Eleccion e : kElecciones) {
            const int k = static_cast<int>(e);
            // Running win counts for this kind, carried from year to year in the order of
            // catalogos::anos(e) and copied into each result.
            std::array<int, kMaxPartidos> ganadas{};
            for (int ano : catalogos::anos(e)) {
                const int a = indiceAnoGeneral(ano);
                Resultado r;
                r.ln = ln[a];
                // The no-data section keeps its list but has ve and otros at 0, every party "N.C."
                // and ganador 0, so sinDatos() holds. It skips this year's draws, so its later
                // draws differ from those of a normal section.
                if (s == estado.seccionSinDatos1997 && ano == 1997) {
                    r.votos.fill(kVotoNoContendio);
                    r.ganadas = ganadas;
                    estado.secciones[s].resultados[k].append(r);
                    continue;
                }
                // Turnout is clamped to 36 %..80 %. For example, 0.47 + 0.03 + 0.01 gives 51 % of
                // the list.
                const double t = std::clamp(kParticipacion[a] + participacionPropia + azar.normal(0.0, 0.015), 0.36, 0.8);
                r.ve = static_cast<int>(std::lround(r.ln * t));
                const int nulos = static_cast<int>(std::lround(r.ve * azar.uniforme(0.015, 0.04)));
                // Void votes take 1.5–4 % of the votes cast. Unlisted parties take 1–2.5 % in 2003
                // and 0.2–1 % in other years.
                r.otros = static_cast<int>(std::lround(r.ve * (ano == 2003 ? azar.uniforme(0.01, 0.025)
                                                                            : azar.uniforme(0.002, 0.01))));
                // Only this remainder is shared among the numbered parties.
                const int validos = r.ve - nulos - r.otros;

                const int n = numeroPartidos(e);
                QVector<double> pesos(n, 0.0);
                for (int p = 1; p <= n; ++p) {
                    // Every slot starts as "N.C."; a slot gets a count only if its party ran and
                    // was given a positive weight.
                    r.votos[p - 1] = kVotoNoContendio;
                    if (!contendio(e, ano, p)) continue;
                    // Identities 3 and up (C, NA, PT, PVEM) have a 0.4 % chance of being "S.R.".
                    // Their weight stays 0, so they receive no votes.
                    if (identidad(e, p) >= 3 && azar.probabilidad(0.004)) {
                        r.votos[p - 1] = kVotoSinRegistro;
                        continue;
                    }
                    const int i = identidad(e, p);
                    // Deputies take candidate effects by district, stored after the municipalities
                    // at kMunicipios + distrito - 1; the other kinds take them by municipality.
                    const int unidad = e == Eleccion::Diputados ? catalogos::kMunicipios + sec.distrito - 1 : m;
                    // The drift term is deriva·(a - 2.5): it goes from -2.5·deriva in 1997 to
                    // +2.5·deriva in 2012, so it shifts a party's strength over time without
                    // changing its average.
                    const double w = kBase[i] + kTendencia[i][a] + par.region[m][i] +
                                     par.deriva[m][i] * (a - 2.5) + propio[i] +
                                     par.candidatos[unidad][k][a][i] + azar.normal(0.0, 0.12);
                    // The exponential makes every running party's weight positive. An identity
                    // whose w is 1 higher gets about 2.72 times the votes.
                    pesos[p - 1] = std::exp(w);
                }
                // The counts add up exactly to validos, so votes plus nulos plus otros equal ve.
                const QVector<int> votos = repartirEnteros(validos, pesos);
                for (int p = 1; p <= n; ++p)
                    if (pesos.at(p - 1) > 0) r.votos[p - 1] = votos.at(p - 1);
                fijarGanador(r, e, ano, sec.municipio, sec.distrito);
                // Wins are counted only through 2009, so a 2012 result carries the counts as of
                // 2009.
                if (ano <= 2009) ++ganadas[r.ganador - 1];
                r.ganadas = ganadas;
                estado.secciones[s].resultados[k].append(r);
            }
        }
    }
}

// Registered voters by sex, age band and occupation for 2006 and 2009.
void generarElectores(Estado& estado, const Azar& raiz) {
    // Ten shares in the order of the age bands, 18a20 through 61omas; each one is scaled by ±15 %
    // per section and year.
    static const double edades[kBandasEdad] = {0.075, 0.13, 0.12, 0.11, 0.10, 0.09, 0.08, 0.07, 0.06, 0.165};
    for (int s = 0; s < estado.secciones.size(); ++s) {
        const TipoSeccion tipo = estado.geo.secciones.at(s).tipo;
        const bool rural = tipo == TipoSeccion::Rural;
        const bool urbana = tipo == TipoSeccion::Urbana;
        // Thirteen shares in the order ocupa1..ocupa13. Several of them rise in rural or urban
        // sections.
        const double ocupaciones[kOcupaciones] = {
            0.22, 0.04, rural ? 0.09 : 0.005, urbana ? 0.2 : 0.09, 0.08, rural ? 0.11 : 0.015,
            0.05, 0.08, 0.01, urbana ? 0.07 : 0.015, 0.03, 0.1, 0.04};
        Azar azar = raiz.derivar(etiqueta(3, s));
        const double mujeres = azar.uniforme(0.505, 0.535);
        for (int k = 0; k < 2; ++k) {
            Electores& el = estado.secciones[s].electores[k];
            // The list is the deputies list of 2006 or 2009, so generarResultados must already
            // have run.
            el.lista = estado.resultado(s, Eleccion::Diputados, kAnosElectoral[k]).ln;
            // A woman share is drawn once per section, and each year adds small noise to it. Men
            // are the remainder, so the two always add up to the list.
            el.mujeres = static_cast<int>(std::lround(el.lista * (mujeres + azar.normal(0.0, 0.003))));
            el.hombres = el.lista - el.mujeres;
            QVector<double> pesos;
            for (double w : edades) pesos.append(w * azar.uniforme(0.85, 1.15));
            const QVector<int> porEdad = repartirEnteros(el.lista, pesos);
            // repartirEnteros returns one count per weight: ten here and thirteen for occupations,
            // which matches the fixed arrays.
            std::copy(porEdad.begin(), porEdad.end(), el.edades.begin());
            pesos.clear();
            for (double w : ocupaciones) pesos.append(w * azar.uniforme(0.8, 1.2));
            const QVector<int> porOcupacion = repartirEnteros(el.lista, pesos);
            std::copy(porOcupacion.begin(), porOcupacion.end(), el.ocupaciones.begin());
        }
    }
}

void generarCenso(Estado& estado, const Azar& raiz) {
    // Share of the population in each five-year group, 0-4 ... 100 and over.
    static const double piramide[21] = {0.095, 0.098, 0.1, 0.098, 0.09, 0.08, 0.075,
                                        0.072, 0.065, 0.058, 0.05, 0.04, 0.032, 0.025,
                                        0.018, 0.012, 0.007, 0.004, 0.0015, 0.0004, 0.0001};
    for (int s = 0; s < estado.secciones.size(); ++s) {
        Azar azar = raiz.derivar(etiqueta(4, s));
        Censo& c = estado.secciones[s].censo;
        // Based on the 2009 list, so generarElectores must already have run.
        const int lista = estado.secciones.at(s).electores[1].lista;
        // Population is 1.45–1.65 times the list; for example, a list of 1000 gives 1450–1650
        // people.
        c.poblacion = static_cast<int>(std::lround(lista * azar.uniforme(1.45, 1.65)));
        c.mujeres = static_cast<int>(std::lround(c.poblacion * azar.uniforme(0.505, 0.53)));
        c.hombres = c.poblacion - c.mujeres;
        const bool rural = estado.geo.secciones.at(s).tipo == TipoSeccion::Rural;
        QVector<double> pesos;
        for (int q = 0; q < 21; ++q)
            pesos.append(piramide[q] * (rural && q < 4 ? 1.15 : 1.0) * azar.uniforme(0.9, 1.1));
        const QVector<int> grupos = repartirEnteros(c.poblacion, pesos);
        double suma = 0.0;
        for (int q = 0; q < 21; ++q) {
            c.quinquenios[q] = grupos.at(q);
            // Each group counts at its midpoint, so group 0 counts at 2.5 and group 4 at 22.5.
            suma += grupos.at(q) * (q * 5 + 2.5);
        }
        // For example, 10 people in group 0 and 10 in group 4 give (25 + 225) / 20 = 12.5. The
        // average is rounded to one decimal, and an empty section gets 0.
        c.edadPromedio = c.poblacion > 0 ? std::round(suma / c.poblacion * 10.0) / 10.0 : 0.0;
        // Homes hold 3.6–4.4 people each, so 1600 people give 364–444 homes.
        c.viviendas = static_cast<int>(std::lround(c.poblacion / azar.uniforme(3.6, 4.4)));
    }
}

QString nombreCompuesto(const QStringList& prefijos, const QStringList& bases, Azar& azar) {
    // The prefix and base are joined without a separator; both lists must be non-empty.
    return prefijos.at(azar.entero(0, prefijos.size() - 1)) + bases.at(azar.entero(0, bases.size() - 1));
}

// Colonies of urban and mixed sections, localities of rural and mixed ones;
// names unique within a municipality.
void generarColoniasYLocalidades(Estado& estado, const Azar& raiz) {
    using namespace nombres;
    for (int m = 1; m <= catalogos::kMunicipios; ++m) {
        // One stream per municipality, so one municipality's names do not depend on those of
        // another.
        Azar azar = raiz.derivar(etiqueta(5, m));
        QSet<QString> usados;
        auto nuevo = [&](const QStringList& prefijos, const QStringList& bases) {
            for (int intento = 0;; ++intento) {
                QString nombre = nombreCompuesto(prefijos, bases, azar);
                // From the 21st attempt on, a numeral is appended: attempt 21 adds romano(2), and
                // each later attempt adds the next numeral, so the loop ends once it reaches an
                // unused numeral.
                if (intento > 20) nombre += QLatin1Char(' ') + catalogos::romano(intento - 19);
                if (!usados.contains(nombre)) {
                    usados.insert(nombre);
                    return nombre;
                }
            }
        };
        for (int s : estado.geo.seccionesDeMunicipio(m)) {
            const TipoSeccion tipo = estado.geo.secciones.at(s).tipo;
            DatosSeccion& d = estado.secciones[s];
            const bool completa = estado.tamano == Tamano::Completa;
            int colonias = 0, localidades = 0;
            // Urban sections get colonies only, up to 9 at full size. Mixed sections get both, 1–3
            // colonies and 1–4 localities, at any size. Rural sections get localities only, up to
            // 14.
            if (tipo == TipoSeccion::Urbana) colonias = azar.entero(1, completa ? 9 : 3);
            if (tipo == TipoSeccion::Mixta) colonias = azar.entero(1, 3), localidades = azar.entero(1, 4);
            if (tipo == TipoSeccion::Rural) localidades = azar.entero(1, completa ? 14 : 4);
            for (int i = 0; i < colonias; ++i) d.colonias.append(nuevo(prefijosColonia(), basesColonia()));
            for (int i = 0; i < localidades; ++i)
                d.localidades.append(nuevo(prefijosLocalidad(), basesLocalidad()));
        }
    }
}

}  // namespace

// The year must be one of the kind's years; otherwise indexOf gives -1.
int indiceAno(Eleccion e, int ano) { return static_cast<int>(catalogos::anos(e).indexOf(ano)); }

const Resultado& Estado::resultado(int seccion, Eleccion e, int ano) const {
    // Depends on resultados[kind] being stored in the same order as catalogos::anos(kind).
    return secciones.at(seccion).resultados.at(static_cast<std::size_t>(e)).at(indiceAno(e, ano));
}

void fijarGanador(Resultado& r, Eleccion e, int ano, int municipio, int distrito) {
    const int n = numeroPartidos(e);
    // Finds the first party with strictly the most votes, ignoring markers, so a tie goes to the
    // lower party number. It returns 0 when no party qualifies.
    auto primero = [&](bool soloConCodigo) {
        int mejor = 0;
        for (int p = 1; p <= n; ++p) {
            if (soloConCodigo && codigoGanador(e, ano, municipio, distrito, p) == kSinCodigo) continue;
            if (r.votos[p - 1] >= 0 && (mejor == 0 || r.votos[p - 1] > r.votos[mejor - 1])) mejor = p;
        }
        return mejor;
    };
    int ganador = primero(false);
    // The winning-option list has no code for some parties (PT alone): such a
    // party never comes first; it swaps its votes with the best party that has one.
    if (codigoGanador(e, ano, municipio, distrito, ganador) == kSinCodigo) {
        const int otro = primero(true);
        std::swap(r.votos[ganador - 1], r.votos[otro - 1]);
        ganador = otro;
    }
    // No ties at the top: the winner takes one vote from each party level with it.
    for (int p = 1; p <= n; ++p)
        if (p != ganador && r.votos[p - 1] == r.votos[ganador - 1] && r.votos[p - 1] > 0) {
            --r.votos[p - 1];
            ++r.votos[ganador - 1];
        }
    r.ganador = ganador;
}

Estado generarEstado(Tamano tamano, std::uint64_t semilla) {
    Estado estado;
    estado.tamano = tamano;
    estado.semilla = semilla;
    estado.geo = demogeo::generarGeografia(tamano, semilla);
    estado.secciones.resize(estado.geo.secciones.size());
    // A rural section of Montealegre had no polling station installed in 1997.
    estado.seccionSinDatos1997 = estado.geo.seccionesDeMunicipio(9).last();

    // Every generation step derives its streams from this one root, made from the seed with label
    // 77.
    const Azar raiz = Azar(semilla).derivar(77);
    const Parametros parametros = sortearParametros(raiz);
    // Order matters: voters read the results lists, the census reads the 2009 voters, and names
    // only need the geography.
    generarResultados(estado, parametros, raiz);
    generarElectores(estado, raiz);
    generarCenso(estado, raiz);
    generarColoniasYLocalidades(estado, raiz);
    return estado;
}

}  // namespace demogen
