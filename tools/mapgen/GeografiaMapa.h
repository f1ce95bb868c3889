#pragma once
// The geography the map documents are drawn from: the stored cartography
// (geo_secciones, geo_municipios, geo_estado; WGS84 longitude/latitude),
// projected by PROJ onto a conformal plane chosen from its extent, north up.
//
// The cartography comes from the database (`desdeLaBase`) or, where there is
// no server (the build draws the supplied documents), from the demo state
// placed on the Earth exactly as its loader stores it (`delDemo`): both go
// through the same projection and drawing, so the documents of the demo
// state are the same either way.
//
// The plane: UTM, in the zone of the extent's centre when the whole extent
// lies within 4 degrees of that zone's central meridian; otherwise a Lambert
// conformal conic centred on the extent, its standard parallels at a sixth
// of the extent from its north and south edges. Document units: the state's
// longer side spans 1000 of them; x grows eastwards, y southwards (SVG).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "Geografia.h"

class OGRGeometry;
class TQuery;

namespace demogen {
struct Estado;
}

namespace mapas {

using demogeo::Poligono;
using demogeo::Punto;
// Every ring of an area in document units: exteriors and holes, drawn even-odd.
using Anillos = QVector<Poligono>;

struct Area {
    Anillos anillos;
    Poligono contorno;  // the exterior of its largest part
    Punto etiqueta;     // a point inside it, for its label
    double area = 0;    // square document units
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box
};

struct Seccion : Area {
    QString numero;  // as stored ("0123")
    int municipio = 0, distrito = 0;
    QString tipo;  // "urbana", "rural", "mixta"; empty when the cartography does not say
    QStringList colonias, localidades;
};

struct Municipio : Area {
    int numero = 0;
    QString nombre;
};

// A zone of the zone list (services/Zonas.h): a municipality, or one
// district of a split one (the part of the district's outline inside the
// municipality's; the union of its sections where no district is stored).
struct Zona : Area {
    int numero = 0, municipio = 0, distrito = 0;
    bool dividida = false;
};

struct Mapa {
    Area estado;
    QVector<Municipio> municipios;  // by number
    QVector<Zona> zonas;            // 1..24
    QVector<Seccion> secciones;     // by number
    QString proyeccion;             // as the documents state it ("UTM zona 12N (EPSG:32612)")
    QString definicion;             // the plane in PROJ terms
    double metrosPorUnidad = 0;

    const Municipio& municipio(int numero) const;
    QVector<int> seccionesDeMunicipio(int municipio) const;
    QVector<int> seccionesDeZona(int zona) const;
};

// The cartography as stored: outlines in longitude/latitude.
struct Almacenada {
    struct Seccion {
        QString numero;
        int municipio = 0, distrito = 0;
        std::shared_ptr<OGRGeometry> geom;
        QString tipo;
        QStringList colonias, localidades;
    };
    struct Municipio {
        int numero = 0;
        QString nombre;
        std::shared_ptr<OGRGeometry> geom;
    };
    QVector<Seccion> secciones;
    QVector<Municipio> municipios;
    QHash<int, std::shared_ptr<OGRGeometry>> distritos;  // by number
    std::shared_ptr<OGRGeometry> estado;
};

// Reads the stored cartography, the municipalities' names and the sections'
// colonies and localities through `q`. Throws std::runtime_error naming what
// is missing (no cartography, an outline that is not a polygon).
Almacenada desdeLaBase(TQuery& q);
// The demo state's geography as scripts/load-demo-state stores it.
Almacenada delDemo(const demogen::Estado& estado);

// The cartography on the documents' plane. Throws std::runtime_error when
// PROJ cannot define or apply it.
Mapa proyectar(const Almacenada& almacenada);

}  // namespace mapas
