#pragma once
// The whole demo state in memory: the geography and, per section, the results
// of every election, the registered voters and the census. The tables are
// written from it (Tablas.h); the electoral roll is drawn while it is written.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

#include "Geografia.h"
#include "estado/Elecciones.h"

namespace demogen {

using demogeo::Tamano;

constexpr int kVotoNoContendio = -1;  // "N.C."
constexpr int kVotoSinRegistro = -2;  // "S.R."
constexpr int kMaxPartidos = 7;

// Years with data in the registered-voter statistics.
constexpr int kAnosElectoral[] = {2006, 2009};
constexpr int kBandasEdad = 10;     // 18a20 ... 61omas
constexpr int kOcupaciones = 13;    // ocupa1 ... ocupa13

// The result of one election in one section.
struct Resultado {
    int ln = 0;
    int ve = 0;       // votes cast, including void votes and unlisted parties
    int otros = 0;    // votes of parties outside the numbering (and write-ins)
    std::array<int, kMaxPartidos> votos{};  // by party number - 1; or a marker above
    int ganador = 0;  // party number, 0 when the section has no data this year
    std::array<int, kMaxPartidos> ganadas{};  // wins of each party up to this year (at most 2009)

    int votosDe(int partido) const { return std::max(0, votos.at(partido - 1)); }
    bool sinDatos() const { return ganador == 0; }
};

// Registered voters of one section and year, by sex, age band and occupation.
struct Electores {
    int lista = 0;
    int hombres = 0;
    int mujeres = 0;
    std::array<int, kBandasEdad> edades{};
    std::array<int, kOcupaciones> ocupaciones{};
};

struct Censo {
    int poblacion = 0;
    int hombres = 0;
    int mujeres = 0;
    double edadPromedio = 0.0;
    std::array<int, 21> quinquenios{};  // Edqui01 ... Edqui21
    int viviendas = 0;
};

struct DatosSeccion {
    // resultados[kind][year index of the kind]
    std::array<QVector<Resultado>, 3> resultados;
    std::array<Electores, 2> electores;  // 2006, 2009
    Censo censo;
    QStringList colonias;
    QStringList localidades;
};

struct Estado {
    Tamano tamano = Tamano::Prueba;
    std::uint64_t semilla = 0;
    demogeo::Geografia geo;
    QVector<DatosSeccion> secciones;  // parallel to geo.secciones
    // The section whose 1997 elections have no data (every party "N.C.").
    int seccionSinDatos1997 = -1;

    const Resultado& resultado(int seccion, Eleccion e, int ano) const;
};

int indiceAno(Eleccion e, int ano);
// Marks the winner of a section's election: the party with most votes, never
// a party without a winner code (it swaps votes with the best that has one),
// and never level with another (the winner takes one vote from it).
void fijarGanador(Resultado& r, Eleccion e, int ano, int municipio, int distrito);
Estado generarEstado(Tamano tamano, std::uint64_t semilla = demogeo::kSemilla);

}  // namespace demogen
