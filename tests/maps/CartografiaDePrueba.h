#pragma once
// Cartography fixtures made in the test with GDAL/OGR, and a small state to
// import them into.
//
// The state: three sections of 2 km x 2 km side by side in UTM zone 13 north
// (EPSG:32613), south-west corners at x = 499000, 501000, 503000 and
// y = 2266000: 0101 and 0102 in municipality and district 1, 0201 in
// municipality and district 2. Section 0101 is centred on the zone's central
// meridian (105° W), where its centre (500000, 2267000) falls at
// 105° W, 20.50169° N.

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>

#include "support/Soporte.h"

namespace prueba {

constexpr int kUtm13 = 32613;
constexpr int kWgs84 = 4326;
constexpr double kLadoM = 2000;

struct CapaDePrueba {
    QString nombre;
    QString campo;
    QVector<std::pair<QVariant, QString>> elementos;  // key (text or integer) and well-known text
    int epsg = kUtm13;                                // 0: no coordinate system
    bool claveEsFid = false;  // the key is the feature id, `campo` its column (a GeoPackage's primary key)
};

inline std::unique_ptr<OGRSpatialReference> sistema(int epsg) {
    auto s = std::make_unique<OGRSpatialReference>();
    s->importFromEPSG(epsg);
    s->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return s;
}

// Writes `capas` to `ruta` with GDAL's driver `formato` ("GPKG", "ESRI
// Shapefile", "GeoJSON", "KML"): one key field each, typed as its keys.
inline void escribirCapas(const QString& ruta, const char* formato, const QVector<CapaDePrueba>& capas) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(formato);
    ASSERT_NE(driver, nullptr) << formato;
    std::unique_ptr<GDALDataset> conjunto(
        driver->Create(QFile::encodeName(ruta).constData(), 0, 0, 0, GDT_Unknown, nullptr));
    ASSERT_NE(conjunto, nullptr) << qPrintable(ruta);
    for (const CapaDePrueba& c : capas) {
        std::unique_ptr<OGRSpatialReference> srs = c.epsg ? sistema(c.epsg) : nullptr;
        const QByteArray fid = "FID=" + c.campo.toUtf8();
        const char* opciones[] = {c.claveEsFid ? fid.constData() : nullptr, nullptr};
        OGRLayer* capa = conjunto->CreateLayer(c.nombre.toUtf8().constData(), srs.get(), wkbUnknown,
                                               const_cast<char**>(opciones));
        ASSERT_NE(capa, nullptr);
        const bool entero = !c.elementos.isEmpty() && c.elementos.first().first.typeId() == QMetaType::Int;
        OGRFieldDefn campo(c.campo.toUtf8().constData(), entero ? OFTInteger : OFTString);
        if (!c.claveEsFid) {
            ASSERT_EQ(capa->CreateField(&campo), OGRERR_NONE);
        }
        for (const auto& [clave, wkt] : c.elementos) {
            OGRFeature elemento(capa->GetLayerDefn());
            if (c.claveEsFid)
                elemento.SetFID(clave.toInt());
            else if (entero)
                elemento.SetField(0, clave.toInt());
            else
                elemento.SetField(0, clave.toString().toUtf8().constData());
            OGRGeometry* g = nullptr;
            const QByteArray texto = wkt.toUtf8();
            ASSERT_EQ(OGRGeometryFactory::createFromWkt(texto.constData(), nullptr, &g), OGRERR_NONE) << texto.constData();
            elemento.SetGeometryDirectly(g);
            ASSERT_EQ(capa->CreateFeature(&elemento), OGRERR_NONE);
        }
    }
}

// A square of kLadoM metres with its south-west corner at (x, y).
inline QString cuadro(double x, double y, double lado = kLadoM) {
    return QStringLiteral("POLYGON((%1 %2,%3 %2,%3 %4,%1 %4,%1 %2))").arg(x).arg(y).arg(x + lado).arg(y + lado);
}

// Well-known text taken from one coordinate system to another (x = longitude).
inline QString reproyectar(const QString& wkt, int desde, int hacia) {
    OGRGeometry* g = nullptr;
    const QByteArray texto = wkt.toUtf8();
    OGRGeometryFactory::createFromWkt(texto.constData(), nullptr, &g);
    std::unique_ptr<OGRGeometry> geometria(g);
    const auto origen = sistema(desde), destino = sistema(hacia);
    geometria->assignSpatialReference(origen.get());
    geometria->transformTo(destino.get());
    return QString::fromStdString(geometria->exportToWkt());
}

// The area in m² of well-known binary in longitude/latitude, measured in UTM 13 north.
inline double areaUtm(const QByteArray& wkb) {
    OGRGeometry* g = nullptr;
    OGRGeometryFactory::createFromWkb(wkb.constData(), nullptr, &g, wkb.size());
    if (!g) return -1;
    std::unique_ptr<OGRGeometry> geometria(g);
    const auto origen = sistema(kWgs84), destino = sistema(kUtm13);
    geometria->assignSpatialReference(origen.get());
    if (geometria->transformTo(destino.get()) != OGRERR_NONE) return -1;
    return OGR_G_Area(OGRGeometry::ToHandle(geometria.get()));
}

// Whether well-known binary is a valid geometry (OGC simple features, GEOS).
inline bool valida(const QByteArray& wkb) {
    OGRGeometry* g = nullptr;
    OGRGeometryFactory::createFromWkb(wkb.constData(), nullptr, &g, wkb.size());
    std::unique_ptr<OGRGeometry> geometria(g);
    return geometria && geometria->IsValid();
}

// The sections (key, south-west x), their municipalities and districts.
inline QVector<std::pair<QString, double>> seccionesDePrueba() {
    return {{QStringLiteral("0101"), 499000}, {QStringLiteral("0102"), 501000}, {QStringLiteral("0201"), 503000}};
}
constexpr double kSur = 2266000;

// The levels of the state as layers of the default names, in UTM (or
// reprojected to `epsg`), the keys of the sections as text.
inline QVector<CapaDePrueba> capasDelEstado(int epsg = kUtm13) {
    auto en = [epsg](const QString& wkt) { return epsg == kUtm13 ? wkt : reproyectar(wkt, kUtm13, epsg); };
    CapaDePrueba secciones{QStringLiteral("secciones"), QStringLiteral("seccion"), {}, epsg};
    for (const auto& [clave, x] : seccionesDePrueba()) secciones.elementos.push_back({clave, en(cuadro(x, kSur))});
    const QString municipio1 = en(QStringLiteral("POLYGON((499000 2266000,503000 2266000,503000 2268000,499000 "
                                                 "2268000,499000 2266000))"));
    const QString municipio2 = en(cuadro(503000, kSur));
    CapaDePrueba municipios{QStringLiteral("municipios"), QStringLiteral("municipio"), {{1, municipio1}, {2, municipio2}}, epsg};
    CapaDePrueba distritos{QStringLiteral("distritos"), QStringLiteral("distrito"), {{1, municipio1}, {2, municipio2}}, epsg};
    return {secciones, municipios, distritos};
}

// The state in the database, on the test connection: its sections' results
// (their municipality and district), catalogs, and a previous cartography
// (one small square per table) in the four tables.
struct EstadoDePrueba {
    TablaDePrueba diputados{QStringLiteral("diputados")};
    TablaDePrueba municipios{QStringLiteral("municipios")};
    TablaDePrueba distritos{QStringLiteral("distritos")};
    TablaDePrueba geoSecciones{QStringLiteral("geo_secciones")};
    TablaDePrueba geoMunicipios{QStringLiteral("geo_municipios")};
    TablaDePrueba geoDistritos{QStringLiteral("geo_distritos")};
    TablaDePrueba geoEstado{QStringLiteral("geo_estado")};

    EstadoDePrueba() {
        diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido"),
                          {{2012, 1, 1, QStringLiteral("0101"), 1},
                           {2012, 1, 1, QStringLiteral("0102"), 1},
                           {2012, 2, 2, QStringLiteral("0201"), 1},
                           {2012, 1, 1, QStringLiteral("Total"), 1}});
        municipios.agregar(QStringLiteral("municipio,nombre"), {{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
        distritos.agregar(QStringLiteral("distrito,nombre"), {{1, QStringLiteral("I")}, {2, QStringLiteral("II")}});
        const QString anterior = QStringLiteral("POLYGON((-100 20,-99.99 20,-99.99 20.01,-100 20.01,-100 20))");
        TQuery& q = *datosDePrueba().QGeneral;
        q.ejecutar(QStringLiteral("insert into geo_secciones values ('0999', 9, 9, ST_GeomFromText(?, 4326))"), {anterior});
        q.ejecutar(QStringLiteral("insert into geo_municipios values (9, ST_GeomFromText(?, 4326))"), {anterior});
        q.ejecutar(QStringLiteral("insert into geo_distritos values (9, ST_GeomFromText(?, 4326))"), {anterior});
        q.ejecutar(QStringLiteral("insert into geo_estado (id, geom) values (1, ST_GeomFromText(?, 4326))"), {anterior});
    }

    // Everything the four tables hold, as text.
    static QString huella() {
        const auto filas = consultar(QStringLiteral(
            "select concat_ws('|', (select group_concat(seccion, municipio, distrito, ST_AsText(geom) order by seccion) "
            "from geo_secciones), (select group_concat(municipio, ST_AsText(geom) order by municipio) from "
            "geo_municipios), (select group_concat(distrito, ST_AsText(geom) order by distrito) from geo_distritos), "
            "(select group_concat(id, ST_AsText(geom)) from geo_estado))"));
        return filas.value(0).value(0).toString();
    }
};

}  // namespace prueba
