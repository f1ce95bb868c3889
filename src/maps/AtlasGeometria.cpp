/*
 * Reads section outlines from query rows of longitude/latitude well-known binary and turns them
 * into projected Qt painter paths for the atlas maps. Geometria::leer works in two passes. The
 * first decodes every outline with OGR into plain rings and finds their overall extent. The second
 * builds a transverse Mercator projection centred on that extent and projects each ring into a
 * path. Each path is stored through agregar, which keeps the section-to-position index and the
 * overall bounds in step with the list of shapes. area then filters those already-projected shapes
 * into a new Geometria.
 */
#include "maps/AtlasGeometria.h"

#include <ogr_api.h>
#include <proj.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "common/Errores.h"
#include "data/TQuery.h"

namespace atlas {

namespace {

// One outline read from its well-known binary: rings of longitude/latitude.
struct Anillos {
    // Parallel lists: x[a] and y[a] are the longitudes and latitudes of ring a, always the same
    // length.
    std::vector<std::vector<double>> x, y;
};

// Appends every ring of one polygon in OGR order, exterior first, then its holes, so holes are
// distinguished later only by the odd-even fill.
void leerPoligono(OGRGeometryH poligono, Anillos& anillos) {
    for (int r = 0; r < OGR_G_GetGeometryCount(poligono); ++r) {
        OGRGeometryH anillo = OGR_G_GetGeometryRef(poligono, r);
        const int n = OGR_G_GetPointCount(anillo);
        std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            xs[size_t(i)] = OGR_G_GetX(anillo, i);
            ys[size_t(i)] = OGR_G_GetY(anillo, i);
        }
        anillos.x.push_back(std::move(xs));
        anillos.y.push_back(std::move(ys));
    }
}

// Raises ErrorAplicacion, naming the section, for empty or undecodable bytes and for any type
// other than polygon or multipolygon.
Anillos leerWkb(const QByteArray& wkb, const QString& seccion) {
    OGRGeometryH g = nullptr;
    if (wkb.isEmpty() || OGR_G_CreateFromWkb(wkb.constData(), nullptr, &g, int(wkb.size())) != OGRERR_NONE || !g)
        throw ErrorAplicacion(QStringLiteral("El contorno de la sección %1 no se puede leer.").arg(seccion));
    // Destroys the OGR geometry on every exit from here on, including the throw for an unsupported
    // type.
    struct Dueno {
        OGRGeometryH g;
        ~Dueno() { OGR_G_DestroyGeometry(g); }
    } dueno{g};
    Anillos anillos;
    // wkbFlatten drops the Z/M flags, so a 3D or measured polygon is read as a plain one using its
    // X and Y.
    const OGRwkbGeometryType tipo = wkbFlatten(OGR_G_GetGeometryType(g));
    if (tipo == wkbPolygon) {
        leerPoligono(g, anillos);
    } else if (tipo == wkbMultiPolygon) {
        // The rings of all parts go into one flat list, drawn as one path per section.
        for (int p = 0; p < OGR_G_GetGeometryCount(g); ++p) leerPoligono(OGR_G_GetGeometryRef(g, p), anillos);
    } else {
        throw ErrorAplicacion(
            QStringLiteral("El contorno de la sección %1 no es un polígono ni un multipolígono.").arg(seccion));
    }
    return anillos;
}

// Transverse Mercator on WGS84 centred on (lon0, lat0): degrees in, metres out.
class Proyeccion {
public:
    // The pipeline converts degrees to radians and then projects with scale 1 and no false origin,
    // so (lon0, lat0) lands on (0, 0) and units are metres.
    Proyeccion(double lon0, double lat0) : contexto_(proj_context_create()) {
        const QByteArray definicion =
            QStringLiteral("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                           "+step +proj=tmerc +lat_0=%1 +lon_0=%2 +k=1 +x_0=0 +y_0=0 +ellps=WGS84")
                .arg(lat0, 0, 'f', 6)
                .arg(lon0, 0, 'f', 6)
                .toLatin1();
        proyeccion_ = proj_create(contexto_, definicion.constData());
        if (!proyeccion_) {
            proj_context_destroy(contexto_);
            throw ErrorAplicacion(QStringLiteral("No se pudo preparar la proyección del mapa."));
        }
    }
    ~Proyeccion() {
        proj_destroy(proyeccion_);
        proj_context_destroy(contexto_);
    }
    // Copying is deleted because the object owns the PROJ context and transformation and frees
    // both on destruction.
    Proyeccion(const Proyeccion&) = delete;
    Proyeccion& operator=(const Proyeccion&) = delete;

    // Transforms in place with a stride of one double. An empty ring returns early, before any
    // call into PROJ.
    void proyectar(std::vector<double>& x, std::vector<double>& y) const {
        if (x.empty()) return;
        proj_trans_generic(proyeccion_, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
                           y.size(), nullptr, 0, 0, nullptr, 0, 0);
    }

private:
    PJ_CONTEXT* contexto_;
    PJ* proyeccion_ = nullptr;
};

}  // namespace

// The filters are appended only for positive ids. For example, (5, 0) gives "... where 1=1 and
// municipio=5 order by seccion".
QString Geometria::sentencia(int municipio, int distrito) {
    QString sql = QStringLiteral("select seccion, municipio, distrito, ST_AsWKB(geom) as wkb from geo_secciones where 1=1");
    if (municipio > 0) sql += QStringLiteral(" and municipio=") + QString::number(municipio);
    if (distrito > 0) sql += QStringLiteral(" and distrito=") + QString::number(distrito);
    return sql + QStringLiteral(" order by seccion");
}

// If a section id repeats, the index keeps the later position. The first shape's box starts the
// bounds, and each later one widens them.
void Geometria::agregar(Forma forma) {
    indices_.insert(forma.seccion, int(formas_.size()));
    limites_ = limites_.isNull() ? forma.contorno.boundingRect() : limites_.united(forma.contorno.boundingRect());
    formas_ << std::move(forma);
}

void Geometria::leer(const TQuery& q) {
    formas_.clear();
    indices_.clear();
    limites_ = QRectF();
    // An inactive or empty query leaves an empty geometry with null bounds.
    if (!q.Active() || q.IsEmpty()) return;
    const int seccion = q.columna(QStringLiteral("seccion")), municipio = q.columna(QStringLiteral("municipio"));
    const int distrito = q.columna(QStringLiteral("distrito")), wkb = q.columna(QStringLiteral("wkb"));

    std::vector<Anillos> todos;
    todos.reserve(size_t(q.RecordCount()));
    // The first pass tracks the extent of every vertex of every row, so the projection centre is
    // the middle of the whole area read.
    double lonMin = std::numeric_limits<double>::max(), lonMax = -lonMin, latMin = lonMin, latMax = -lonMin;
    for (int r = 0; r < q.RecordCount(); ++r) {
        todos.push_back(leerWkb(q.valor(r, wkb).toByteArray(), q.valor(r, seccion).toString()));
        for (size_t a = 0; a < todos.back().x.size(); ++a)
            for (size_t i = 0; i < todos.back().x[a].size(); ++i) {
                lonMin = std::min(lonMin, todos.back().x[a][i]);
                lonMax = std::max(lonMax, todos.back().x[a][i]);
                latMin = std::min(latMin, todos.back().y[a][i]);
                latMax = std::max(latMax, todos.back().y[a][i]);
            }
    }
    const Proyeccion proyeccion((lonMin + lonMax) / 2, (latMin + latMax) / 2);
    formas_.reserve(q.RecordCount());
    for (int r = 0; r < q.RecordCount(); ++r) {
        Forma f;
        f.seccion = q.valor(r, seccion).toString();
        f.municipio = q.valor(r, municipio).toInt();
        f.distrito = q.valor(r, distrito).toInt();
        f.wkb = q.valor(r, wkb).toByteArray();
        Anillos& anillos = todos[size_t(r)];
        for (size_t a = 0; a < anillos.x.size(); ++a) {
            proyeccion.proyectar(anillos.x[a], anillos.y[a]);
            QPolygonF poligono;
            poligono.reserve(qsizetype(anillos.x[a].size()));
            // y is negated so that north, with its larger projected y, is drawn towards the top of
            // a screen whose y grows downwards.
            for (size_t i = 0; i < anillos.x[a].size(); ++i) poligono << QPointF(anillos.x[a][i], -anillos.y[a][i]);
            f.contorno.addPolygon(poligono);
            f.contorno.closeSubpath();
        }
        f.contorno.setFillRule(Qt::OddEvenFill);  // holes stay holes
        f.centro = f.contorno.boundingRect().center();
        agregar(std::move(f));
    }
}

// Copies shapes that are already projected, so the subset keeps the whole read's projection while
// its bounds are recomputed from its own shapes.
Geometria Geometria::area(int municipio, int distrito) const {
    Geometria g;
    for (const Forma& f : formas_)
        if ((municipio <= 0 || f.municipio == municipio) && (distrito <= 0 || f.distrito == distrito)) g.agregar(f);
    return g;
}

}  // namespace atlas
