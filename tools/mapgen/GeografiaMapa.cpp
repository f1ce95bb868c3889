/*
 * Loads the stored cartography (sections, municipalities, districts and the state as OGR polygons
 * in longitude/latitude) either from the database or from a generated demo state, then projects it
 * onto one plane and document units as a `Mapa`. `proyectar` picks the plane from the state's
 * extent, builds one WGS84-to-plane transformation, and lets a `Lamina` fix the origin and scale
 * from the state's outline before every other outline is filled through it. Zones are derived
 * last, from a municipality's outline, its cut by a district, or the union of its sections. Any
 * unreadable or unprojectable outline throws std::runtime_error.
 */
#include "GeografiaMapa.h"

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Ubicacion.h"
#include "common/Catalogos.h"
#include "data/TQuery.h"
#include "estado/Estado.h"
#include "services/Zonas.h"

namespace mapas {

namespace {

// Returns the exception rather than throwing it, so callers write `throw error(...)`.
std::runtime_error error(const QString& texto) { return std::runtime_error(texto.toStdString()); }

// Parses one WKB outline; `que` only names the outline in the messages. Empty bytes, a parse
// failure or a non-polygon type all throw.
std::shared_ptr<OGRGeometry> deWkb(const QByteArray& wkb, const QString& que) {
    OGRGeometry* g = nullptr;
    if (wkb.isEmpty() ||
        OGRGeometryFactory::createFromWkb(reinterpret_cast<const unsigned char*>(wkb.constData()), nullptr, &g,
                                          size_t(wkb.size())) != OGRERR_NONE ||
        !g)
        throw error(QStringLiteral("the outline of %1 cannot be read").arg(que));
    // Ownership is taken before the type check, so a rejected geometry is still freed when the
    // exception leaves.
    std::shared_ptr<OGRGeometry> geom(g);
    // wkbFlatten drops the Z/M flags, so 3D polygons and multipolygons are accepted too.
    const OGRwkbGeometryType tipo = wkbFlatten(g->getGeometryType());
    if (tipo != wkbPolygon && tipo != wkbMultiPolygon)
        throw error(QStringLiteral("the outline of %1 is not a polygon").arg(que));
    return geom;
}

// The plane of the documents, chosen from the extent in longitude/latitude.
struct Plano {
    // The projected reference that every outline is transformed into.
    OGRSpatialReference referencia;
    // Readable name of the plane, copied into `Mapa::proyeccion`.
    QString nombre;
};

// UTM when the whole extent lies within 4 degrees of the zone's central meridian, else a Lambert
// conic fitted to the extent. Example: longitudes -103..-98 give centre -100.5, zone
// floor(79.5/6)+1 = 14, meridian -183+84 = -99, widest gap 4, so UTM 14N (EPSG 32614).
void elegirPlano(const OGREnvelope& e, Plano& plano) {
    const double lon = (e.MinX + e.MaxX) / 2, lat = (e.MinY + e.MaxY) / 2;
    const int zona = std::clamp(int(std::floor((lon + 180.0) / 6.0)) + 1, 1, 60);
    const double meridiano = -183.0 + 6.0 * zona;
    OGRErr r = OGRERR_NONE;
    if (std::max(meridiano - e.MinX, e.MaxX - meridiano) <= 4.0) {
        const int epsg = (lat >= 0 ? 32600 : 32700) + zona;
        r = plano.referencia.importFromEPSG(epsg);
        plano.nombre = QStringLiteral("UTM zona %1%2 (EPSG:%3)").arg(zona).arg(lat >= 0 ? 'N' : 'S').arg(epsg);
    } else {
        const double alto = e.MaxY - e.MinY;
        // Standard parallels sit a sixth inside the extent from each edge: latitudes 14..20 give
        // lat_1 = 19 and lat_2 = 15.
        const QString proj = QStringLiteral("+proj=lcc +lat_1=%1 +lat_2=%2 +lat_0=%3 +lon_0=%4 +datum=WGS84 +units=m +no_defs")
                                 .arg(e.MaxY - alto / 6, 0, 'f', 4)
                                 .arg(e.MinY + alto / 6, 0, 'f', 4)
                                 .arg(lat, 0, 'f', 4)
                                 .arg(lon, 0, 'f', 4);
        r = plano.referencia.importFromProj4(proj.toLatin1().constData());
        plano.nombre = QStringLiteral("Cónica conforme de Lambert (%1)").arg(proj);
    }
    if (r != OGRERR_NONE) throw error(QStringLiteral("PROJ cannot define the plane of the maps"));
    // Keeps x as easting/longitude and y as northing/latitude whatever axis order the EPSG code
    // declares, matching how the outlines are read.
    plano.referencia.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
}

// Projected outlines onto document units.
class Lamina {
public:
    // Projects a copy of the state's outline; its top-left corner becomes the origin and its
    // longer side spans 1000 units. Example: a state 400 km wide and 300 km tall gives 400 metres
    // per unit. `!(k_ > 0)` also rejects NaN.
    Lamina(const OGRGeometry& estado, OGRCoordinateTransformation* t) : t_(t) {
        std::unique_ptr<OGRGeometry> p(estado.clone());
        if (p->transform(t_) != OGRERR_NONE) throw error(QStringLiteral("PROJ cannot project the state's outline"));
        OGREnvelope e;
        p->getEnvelope(&e);
        x0_ = e.MinX;
        y1_ = e.MaxY;
        k_ = std::max(e.MaxX - e.MinX, e.MaxY - e.MinY) / 1000.0;
        if (!(k_ > 0)) throw error(QStringLiteral("the state's outline has no extent"));
    }
    double metrosPorUnidad() const { return k_; }

    // Projects a copy of `lonLat` and fills the rings, main contour, box, area and label point of
    // `a` in document units; y is measured downward from the state's top edge, so north stays up.
    void llenar(const OGRGeometry& lonLat, Area& a) const {
        std::unique_ptr<OGRGeometry> g(lonLat.clone());
        if (g->transform(t_) != OGRERR_NONE) throw error(QStringLiteral("PROJ cannot project an outline"));
        a.anillos.clear();
        double mayor = -1;
        const auto poligono = [&](const OGRPolygon& p) {
            for (int r = 0; r <= p.getNumInteriorRings(); ++r) {
                const OGRLinearRing* anillo = r == 0 ? p.getExteriorRing() : p.getInteriorRing(r - 1);
                if (!anillo) continue;
                Poligono puntos;
                for (int i = 0; i < anillo->getNumPoints(); ++i)
                    puntos.append({(anillo->getX(i) - x0_) / k_, (y1_ - anillo->getY(i)) / k_});
                // Drops the repeated closing vertex, so a ring is stored open.
                if (puntos.size() > 1 && puntos.first().x == puntos.last().x && puntos.first().y == puntos.last().y)
                    puntos.removeLast();
                // Rings that end with fewer than three vertices cannot enclose anything and are
                // skipped.
                if (puntos.size() < 3) continue;
                // Only exterior rings compete, so `contorno` is the largest outer part of a
                // multipolygon, never a hole.
                if (r == 0 && demogeo::area(puntos) > mayor) {
                    mayor = demogeo::area(puntos);
                    a.contorno = puntos;
                }
                a.anillos.append(puntos);
            }
        };
        if (const auto* p = dynamic_cast<const OGRPolygon*>(g.get())) {
            poligono(*p);
        } else if (const auto* m = dynamic_cast<const OGRMultiPolygon*>(g.get())) {
            for (const OGRPolygon* parte : *m) poligono(*parte);
        }
        // Also reached when the geometry is neither a polygon nor a multipolygon, or every ring
        // was too short.
        if (a.anillos.isEmpty()) throw error(QStringLiteral("an outline has no rings"));
        // Sentinels that the first vertex always replaces, since at least one ring of three points
        // exists here.
        a.x0 = a.y0 = 1e300;
        a.x1 = a.y1 = -1e300;
        for (const Poligono& anillo : a.anillos)
            for (const Punto& q : anillo) {
                a.x0 = std::min(a.x0, q.x), a.x1 = std::max(a.x1, q.x);
                a.y0 = std::min(a.y0, q.y), a.y1 = std::max(a.y1, q.y);
            }
        a.area = 0;
        // Areas come from PROJ in square metres; dividing by k² gives square document units.
        if (const auto* s = dynamic_cast<const OGRSurface*>(g.get())) a.area = s->get_Area() / (k_ * k_);
        if (const auto* m = dynamic_cast<const OGRMultiSurface*>(g.get())) a.area = m->get_Area() / (k_ * k_);
        // The label inside the area: the centroid, or a point on it when the centroid falls outside.
        OGRPoint centro;
        // A failed centroid, or one outside the shape (a crescent, scattered islands), falls back
        // to a point guaranteed on the surface.
        if (g->Centroid(&centro) != OGRERR_NONE || !g->Contains(&centro)) {
            if (const auto* s = dynamic_cast<const OGRSurface*>(g.get())) s->PointOnSurface(&centro);
            if (const auto* m = dynamic_cast<const OGRMultiSurface*>(g.get())) m->PointOnSurface(&centro);
        }
        a.etiqueta = {(centro.getX() - x0_) / k_, (y1_ - centro.getY()) / k_};
    }

private:
    // Not owned: `proyectar` keeps the transformation alive for as long as the `Lamina` is used.
    OGRCoordinateTransformation* t_;
    double x0_ = 0, y1_ = 0, k_ = 1;
};

// A zone's outline cut or dissolved by GEOS without the slivers that borders
// leave where their vertices do not meet exactly (parts and holes of less
// than a ten-thousandth of the whole, and lines).
std::unique_ptr<OGRGeometry> sinAstillas(const OGRGeometry& g) {
    // Collects polygons from a polygon, a multipolygon, or, only when neither, the polygons inside
    // a mixed collection, dropping its lines and points.
    std::vector<const OGRPolygon*> poligonos;
    if (const auto* p = dynamic_cast<const OGRPolygon*>(&g)) poligonos.push_back(p);
    if (const auto* m = dynamic_cast<const OGRMultiPolygon*>(&g))
        for (const OGRPolygon* p : *m) poligonos.push_back(p);
    if (const auto* c = dynamic_cast<const OGRGeometryCollection*>(&g); c && poligonos.empty())
        for (const OGRGeometry* parte : *c)
            if (const auto* p = dynamic_cast<const OGRPolygon*>(parte)) poligonos.push_back(p);
    double total = 0;
    for (const OGRPolygon* p : poligonos) total += p->get_Area();
    auto limpia = std::make_unique<OGRMultiPolygon>();
    for (const OGRPolygon* p : poligonos) {
        // The threshold is relative, so the unit does not matter: with a total of 50 000 area
        // units, parts and holes below 5 are dropped.
        if (p->get_Area() < total * 1e-4) continue;
        OGRPolygon parte;
        // `addRingDirectly` takes ownership of the cloned ring; `addGeometry` then copies the
        // assembled polygon.
        parte.addRingDirectly(p->getExteriorRing()->clone());
        for (int r = 0; r < p->getNumInteriorRings(); ++r)
            if (std::abs(p->getInteriorRing(r)->get_Area()) >= total * 1e-4) parte.addRingDirectly(p->getInteriorRing(r)->clone());
        limpia->addGeometry(&parte);
    }
    // May be empty if nothing survives, in which case `Lamina::llenar` throws for want of rings.
    return limpia;
}

}  // namespace

// Linear search by number; throws when no outline carries that number.
const Municipio& Mapa::municipio(int numero) const {
    for (const Municipio& m : municipios)
        if (m.numero == numero) return m;
    throw error(QStringLiteral("municipality %1 has no outline").arg(numero));
}

// Indices into `secciones`, in their current order (numeric after `proyectar`).
QVector<int> Mapa::seccionesDeMunicipio(int m) const {
    QVector<int> r;
    for (int i = 0; i < secciones.size(); ++i)
        if (secciones.at(i).municipio == m) r.append(i);
    return r;
}

// An undivided zone takes every section of its municipality; a divided one only those also in its
// district.
QVector<int> Mapa::seccionesDeZona(int zona) const {
    const int m = zonas::municipio(zona), d = zonas::distrito(zona);
    const bool dividida = zonas::dividida(zona);
    QVector<int> r;
    for (int i = 0; i < secciones.size(); ++i)
        if (secciones.at(i).municipio == m && (!dividida || secciones.at(i).distrito == d)) r.append(i);
    return r;
}

Almacenada desdeLaBase(TQuery& q) {
    Almacenada a;
    // Maps the section number's text to its position, so colonies and localities can be attached
    // by exact text match.
    QHash<QString, int> indice;
    q.abrir(QStringLiteral("select seccion, municipio, distrito, ST_AsWKB(geom) as wkb from geo_secciones order by seccion"));
    // Column positions are looked up once, before the rows are walked.
    for (int f = 0, s = q.columna(QStringLiteral("seccion")), m = q.columna(QStringLiteral("municipio")),
             d = q.columna(QStringLiteral("distrito")), w = q.columna(QStringLiteral("wkb"));
         f < q.RecordCount(); ++f) {
        Almacenada::Seccion sec;
        sec.numero = q.valor(f, s).toString();
        sec.municipio = q.valor(f, m).toInt();
        sec.distrito = q.valor(f, d).toInt();
        sec.geom = deWkb(q.valor(f, w).toByteArray(), QStringLiteral("section ") + sec.numero);
        indice.insert(sec.numero, int(a.secciones.size()));
        a.secciones.append(sec);
    }
    if (a.secciones.isEmpty()) throw error(QStringLiteral("the database holds no cartography (geo_secciones is empty)"));
    for (const char* tabla : {"colonias", "localidades"}) {
        q.abrir(QStringLiteral("select seccion, nombre from %1 order by id").arg(QLatin1String(tabla)));
        for (int f = 0, s = q.columna(QStringLiteral("seccion")), n = q.columna(QStringLiteral("nombre"));
             f < q.RecordCount(); ++f) {
            const int i = indice.value(q.valor(f, s).toString(), -1);
            // Colonies or localities naming an unknown section are ignored.
            if (i < 0) continue;
            (qstrcmp(tabla, "colonias") == 0 ? a.secciones[i].colonias : a.secciones[i].localidades)
                << q.valor(f, n).toString();
        }
    }
    q.abrir(QStringLiteral("select g.municipio, coalesce(m.nombre, '') as nombre, ST_AsWKB(g.geom) as wkb "
                           "from geo_municipios g left join municipios m on m.municipio = g.municipio order by g.municipio"));
    for (int f = 0, m = q.columna(QStringLiteral("municipio")), n = q.columna(QStringLiteral("nombre")),
             w = q.columna(QStringLiteral("wkb"));
         f < q.RecordCount(); ++f) {
        Almacenada::Municipio mun;
        mun.numero = q.valor(f, m).toInt();
        mun.nombre = q.valor(f, n).toString();
        // A municipality missing from `municipios` (the left join yields '') takes its name from
        // the catalogue.
        if (mun.nombre.isEmpty()) mun.nombre = catalogos::municipio(mun.numero);
        mun.geom = deWkb(q.valor(f, w).toByteArray(), QStringLiteral("municipality %1").arg(mun.numero));
        a.municipios.append(mun);
    }
    q.abrir(QStringLiteral("select distrito, ST_AsWKB(geom) as wkb from geo_distritos"));
    for (int f = 0, d = q.columna(QStringLiteral("distrito")), w = q.columna(QStringLiteral("wkb")); f < q.RecordCount(); ++f)
        a.distritos.insert(q.valor(f, d).toInt(),
                           deWkb(q.valor(f, w).toByteArray(), QStringLiteral("district %1").arg(q.valor(f, d).toInt())));
    // Only the first state outline by id is used; none at all throws.
    q.abrir(QStringLiteral("select ST_AsWKB(geom) as wkb from geo_estado order by id limit 1"));
    if (q.RecordCount() == 0) throw error(QStringLiteral("the database holds no outline of the state (geo_estado)"));
    a.estado = deWkb(q.valor(0, q.columna(QStringLiteral("wkb"))).toByteArray(), QStringLiteral("the state"));
    q.Close();
    return a;
}

// Pairs `estado.geo.secciones` and `estado.secciones` by index, so both must list the same
// sections in the same order. Only this path sets `tipo`.
Almacenada delDemo(const demogen::Estado& estado) {
    const demogeo::Ubicacion lugar;
    Almacenada a;
    for (int i = 0; i < estado.geo.secciones.size(); ++i) {
        const demogeo::Seccion& s = estado.geo.secciones.at(i);
        Almacenada::Seccion sec;
        sec.numero = s.numero;
        sec.municipio = s.municipio;
        sec.distrito = s.distrito;
        sec.geom = lugar.poligono(s.contorno);
        switch (s.tipo) {
        case demogeo::TipoSeccion::Urbana: sec.tipo = QStringLiteral("urbana"); break;
        case demogeo::TipoSeccion::Rural: sec.tipo = QStringLiteral("rural"); break;
        case demogeo::TipoSeccion::Mixta: sec.tipo = QStringLiteral("mixta"); break;
        }
        sec.colonias = estado.secciones.at(i).colonias;
        sec.localidades = estado.secciones.at(i).localidades;
        a.secciones.append(sec);
    }
    for (const demogeo::Municipio& m : estado.geo.municipios)
        a.municipios.append({m.numero, m.nombre, lugar.poligono(m.contorno)});
    // A district's outline is the union of its parts.
    for (const demogeo::Distrito& d : estado.geo.distritos) a.distritos.insert(d.numero, lugar.union_(d.partes));
    a.estado = lugar.poligono(estado.geo.estado);
    return a;
}

Mapa proyectar(const Almacenada& almacenada) {
    OGREnvelope extension;
    almacenada.estado->getEnvelope(&extension);
    Plano plano;
    elegirPlano(extension, plano);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Declared before `lamina`, so it is destroyed after it and the lamina's borrowed pointer
    // stays valid.
    std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&wgs84, &plano.referencia));
    if (!t) throw error(QStringLiteral("PROJ cannot project onto the plane of the maps"));

    const Lamina lamina(*almacenada.estado, t.get());
    Mapa mapa;
    mapa.proyeccion = plano.nombre;
    char* proj = nullptr;
    // exportToProj4 allocates the string, which CPLFree releases; a null result leaves the
    // definition empty.
    plano.referencia.exportToProj4(&proj);
    mapa.definicion = QString::fromLatin1(proj ? proj : "");
    CPLFree(proj);
    mapa.metrosPorUnidad = lamina.metrosPorUnidad();
    // The state is filled through the same lamina that measured it, so its box starts at 0,0 and
    // its longer side is 1000 units.
    lamina.llenar(*almacenada.estado, mapa.estado);
    for (const Almacenada::Municipio& m : almacenada.municipios) {
        Municipio mun;
        mun.numero = m.numero;
        mun.nombre = m.nombre;
        lamina.llenar(*m.geom, mun);
        mapa.municipios.append(mun);
    }
    for (const Almacenada::Seccion& s : almacenada.secciones) {
        Seccion sec;
        sec.numero = s.numero;
        sec.municipio = s.municipio;
        sec.distrito = s.distrito;
        sec.tipo = s.tipo;
        sec.colonias = s.colonias;
        sec.localidades = s.localidades;
        lamina.llenar(*s.geom, sec);
        mapa.secciones.append(sec);
    }
    // Numeric order, so "0099" comes before "0100" whatever the padding.
    std::sort(mapa.secciones.begin(), mapa.secciones.end(),
              [](const Seccion& a, const Seccion& b) { return a.numero.toInt() < b.numero.toInt(); });
    // The zones: a whole municipality's outline, or the union of its sections in one district.
    for (int z = 1; z <= zonas::kZonas; ++z) {
        Zona zona;
        zona.numero = z;
        zona.municipio = zonas::municipio(z);
        zona.distrito = zonas::distrito(z);
        zona.dividida = zonas::dividida(z);
        const auto mun = std::find_if(almacenada.municipios.begin(), almacenada.municipios.end(),
                                      [&](const Almacenada::Municipio& m) { return m.numero == zona.municipio; });
        // A null pointer when the district has no outline.
        const std::shared_ptr<OGRGeometry> distrito = almacenada.distritos.value(zona.distrito);
        // Undivided zones reuse the municipality's outline unchanged.
        if (!zona.dividida && mun != almacenada.municipios.end()) {
            lamina.llenar(*mun->geom, zona);
        } else if (distrito && mun != almacenada.municipios.end()) {
            // The cut is made in longitude/latitude, before projection; slivers from unmatched
            // borders are then removed.
            std::unique_ptr<OGRGeometry> parte(mun->geom->Intersection(distrito.get()));
            if (!parte) throw error(QStringLiteral("GEOS cannot cut zone %1").arg(z));
            lamina.llenar(*sinAstillas(*parte), zona);
        } else {
            // Fallback when the municipality or district outline is missing; multipolygons are
            // split because a multipolygon accepts only polygons.
            OGRMultiPolygon partes;
            for (const Almacenada::Seccion& s : almacenada.secciones)
                if (s.municipio == zona.municipio && s.distrito == zona.distrito) {
                    if (const auto* m = dynamic_cast<const OGRMultiPolygon*>(s.geom.get()))
                        for (const OGRPolygon* p : *m) partes.addGeometry(p);
                    else
                        partes.addGeometry(s.geom.get());
                }
            // A zone with no outline and no sections is left out, so `zonas` can hold fewer than
            // `kZonas` entries with gaps in their numbers.
            if (partes.IsEmpty()) continue;
            std::unique_ptr<OGRGeometry> union_(partes.UnionCascaded());
            if (!union_) throw error(QStringLiteral("GEOS cannot dissolve zone %1").arg(z));
            lamina.llenar(*sinAstillas(*union_), zona);
        }
        mapa.zonas.append(zona);
    }
    return mapa;
}

}  // namespace mapas
