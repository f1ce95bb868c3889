#pragma once
// Geography of the demo state: the outline of the state, its 18
// municipalities, 15 local districts, the 24 zones of the zone list and the
// electoral sections, as polygons in one fixed coordinate space. Sections tile
// their municipality (and their district where a municipality is split),
// municipalities tile the state. The same seed and size always give the same
// geography, and the results generator uses exactly these sections, so map
// documents drawn from it match the database.
//
// Coordinates: x to the right, y downwards (as in SVG), the state inside
// [0, kAncho] x [0, kAlto]. Every polygon is convex, all with the same
// orientation, without repeating its first point. The municipalities, the
// districts and the zones are the same at both sizes (and for one seed);
// only the sections differ.

#include <QString>
#include <QVector>
#include <cstdint>

#include "Azar.h"

namespace demogeo {

constexpr double kAncho = 1000.0;
constexpr double kAlto = 800.0;
constexpr double kKmPorUnidad = 0.2;  // one unit of the coordinate space, in km

struct Punto {
    double x = 0.0;
    double y = 0.0;
};
using Poligono = QVector<Punto>;

enum class TipoSeccion { Urbana, Rural, Mixta };

// Sizes of the demo state: a few sections per municipality for the tests,
// about 800 sections for the realistic state.
enum class Tamano { Prueba, Completa };

struct Seccion {
    QString numero;  // four digits, "0123"; unique in the state
    int municipio = 0;  // 1..18
    int distrito = 0;   // 1..15
    int zona = 0;       // 1..24 (zone list)
    TipoSeccion tipo = TipoSeccion::Urbana;
    Poligono contorno;
    Punto centroide;  // label position
    double areaKm2 = 0.0;
};

struct Municipio {
    int numero = 0;  // 1..18
    QString nombre;  // as in the catalogue ("Valdoria", "Castañares")
    QVector<int> distritos;  // one, or the districts it is split into (14: 1-6, 16: 9, 10)
    Poligono contorno;
    Punto centroide;
    double areaKm2 = 0.0;
};

struct Distrito {
    int numero = 0;   // 1..15
    QString nombre;   // "Distrito I"
    QVector<int> municipios;  // the municipalities it covers (wholly or, when split, in part)
    QVector<Poligono> partes;  // one polygon per municipality part; together they tile the district
    Punto centroide;
};

// A zone of the zone list: a whole municipality or one district of a split one.
struct Zona {
    int numero = 0;    // 1..24
    QString nombre;    // caption of the zone list ("VALDORIA III", "SANTA LUCÍA IX")
    int municipio = 0;
    int distrito = 0;
    Poligono contorno;
    Punto centroide;
};

struct Geografia {
    Poligono estado;
    QVector<Municipio> municipios;  // index = number - 1
    QVector<Distrito> distritos;    // index = number - 1
    QVector<Zona> zonas;            // index = number - 1
    QVector<Seccion> secciones;     // in number order

    const Municipio& municipio(int numero) const { return municipios.at(numero - 1); }
    const Distrito& distrito(int numero) const { return distritos.at(numero - 1); }
    const Zona& zona(int numero) const { return zonas.at(numero - 1); }
    // Zone of a section's municipality and district (0 when none).
    int zonaDe(int municipio, int distrito) const;
    // Indexes into `secciones` of the sections of a municipality / zone.
    QVector<int> seccionesDeMunicipio(int municipio) const;
    QVector<int> seccionesDeZona(int zona) const;
};

Geografia generarGeografia(Tamano tamano, std::uint64_t semilla = kSemilla);

// The district of municipality m in the zone list (its first one when split).
int distritoDeMunicipio(int municipio);

// Plain geometry on the polygons above.
double area(const Poligono& p);  // in square units
Punto centroide(const Poligono& p);
bool contiene(const Poligono& p, Punto q);  // convex polygons, border included
// The Voronoi cells of `sitios` inside the convex `dominio`, in the order of
// the sites: they tile it.
QVector<Poligono> celdas(const Poligono& dominio, const QVector<Punto>& sitios);
// The polygon as an SVG path ("M x y L x y ... Z"), coordinates with `decimales` decimals.
QString trazoSvg(const Poligono& p, int decimales = 1);

}  // namespace demogeo
