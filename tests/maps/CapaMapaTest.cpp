// A map as a GIS file (services/CapaMapa.h), read back with OGR: one
// feature per area of the document with the stored outline in longitude/
// latitude (valid, exterior counter-clockwise even when stored clockwise),
// the figures typed as numbers, what the map shows as metadata, the
// state's outline for the geo-electoral "estado" key, coordinates to 6
// decimals; and `ogr2ogr -t_srs EPSG:3857` reprojects both files.

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_geometry.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "maps/GeoDePrueba.h"
#include "services/CapaMapa.h"
#include "services/DocumentoMapa.h"
#include "support/Soporte.h"

namespace {

// s101 square, s102 stored clockwise, s201 two parts; s999 has no outline; estado.
const char* const kDocumento = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <path id="s101" class="area" data-nombre="Sección 0101" fill="#FFFFFF" d="M0 0 L10 0 L10 10 Z"/>
  <path id="s102" class="area" data-nombre="Sección 0102" fill="#FFFFFF" d="M20 0 L30 0 L30 10 Z"/>
  <path id="s201" class="area" data-nombre="Sección 0201" fill="#FFFFFF" d="M40 0 L50 0 L50 10 Z"/>
  <path id="s999" class="area" data-nombre="Sección 0999" fill="#FFFFFF" d="M60 0 L70 0 L70 10 Z"/>
  <path id="estado" class="area" data-nombre="Estado" fill="#FFFFFF" d="M0 50 H90 V70 H0 Z"/>
</svg>
)";

// One feature as read back: its key from the "clave" field, its values and field types by name,
// whether it has a geometry and whether that is valid, whether every exterior ring is
// counter-clockwise, its count of polygons and its bounding box.
struct Elemento {
    QString clave;
    QHash<QString, QVariant> valores;
    QHash<QString, OGRFieldType> tipos;
    bool geometria = false, valida = false, antihorario = false;
    int partes = 0;
    OGREnvelope caja;
};

struct Capa {
    QVector<Elemento> elementos;
    OGREnvelope extension;
    // Filled from the layer's default metadata domain; the GeoJSON checks read the file's own
    // "metadatos" member instead.
    QHash<QString, QString> metadatos;  // GeoPackage layer metadata
};

// Opens the file as a vector dataset, expects exactly one layer, and takes its extent, metadata
// and every feature in reading order. If the open fails, the failure is recorded and an empty Capa
// is returned, so later size checks fail instead of crashing.
Capa leerConOgr(const QString& ruta) {
    Capa capa;
    GDALDatasetH ds = GDALOpenEx(QFile::encodeName(ruta).constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    EXPECT_NE(ds, nullptr) << ruta.toStdString();
    if (!ds) return capa;
    EXPECT_EQ(GDALDatasetGetLayerCount(ds), 1);
    OGRLayerH l = GDALDatasetGetLayer(ds, 0);
    // The TRUE forces the extent to be computed from the features rather than taken from a stored
    // header.
    OGR_L_GetExtent(l, &capa.extension, TRUE);
    // The metadata list is a null-terminated array of "key=value" strings; the section after the
    // first '=' keeps a value whole even if it holds another '='.
    for (char** m = GDALGetMetadata(l, nullptr); m && *m; ++m) {
        const QString item = QString::fromUtf8(*m);
        capa.metadatos.insert(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    }
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(l);
    OGR_L_ResetReading(l);
    while (OGRFeatureH f = OGR_L_GetNextFeature(l)) {
        Elemento e;
        // Types are recorded for every field in the layer definition, even where this feature
        // leaves the field unset, so the type checks work on any feature.
        for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i) {
            OGRFieldDefnH c = OGR_FD_GetFieldDefn(defn, i);
            const QString nombre = QString::fromUtf8(OGR_Fld_GetNameRef(c));
            e.tipos.insert(nombre, OGR_Fld_GetType(c));
            // Unset and null fields stay out of valores; the s999 check relies on this through
            // contains().
            if (!OGR_F_IsFieldSetAndNotNull(f, i)) continue;
            switch (OGR_Fld_GetType(c)) {
            case OFTReal: e.valores.insert(nombre, OGR_F_GetFieldAsDouble(f, i)); break;
            case OFTInteger:
            // Both integer widths are read as 64-bit, so the test compares with toLongLong()
            // whichever width the reader chose.
            case OFTInteger64: e.valores.insert(nombre, OGR_F_GetFieldAsInteger64(f, i)); break;
            default: e.valores.insert(nombre, QString::fromUtf8(OGR_F_GetFieldAsString(f, i)));
            }
        }
        // A feature with no "clave" field gets an empty key, which elemento() will never match.
        e.clave = e.valores.value(QStringLiteral("clave")).toString();
        // The geometry belongs to the feature and is only read here, before the feature is
        // destroyed.
        if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) {
            e.geometria = true;
            e.valida = OGR_G_IsValid(g);
            OGR_G_GetEnvelope(g, &e.caja);
            const OGRGeometry* geom = OGRGeometry::FromHandle(g);
            // Starts true; any polygon whose exterior ring is clockwise clears it. A geometry that
            // is neither polygon nor multipolygon keeps true with zero parts.
            e.antihorario = true;
            const auto poligono = [&](const OGRPolygon* p) {
                ++e.partes;
                if (p->getExteriorRing()->isClockwise()) e.antihorario = false;
            };
            // A polygon counts as one part; a multipolygon counts each of its polygons, so s201
            // gives 2.
            if (const auto* p = dynamic_cast<const OGRPolygon*>(geom)) poligono(p);
            if (const auto* m = dynamic_cast<const OGRMultiPolygon*>(geom))
                for (const OGRPolygon* p : *m) poligono(p);
        }
        capa.elementos << e;
        OGR_F_Destroy(f);
    }
    GDALClose(ds);
    return capa;
}

// Linear search by key; a miss records a non-fatal failure and returns null, so each caller
// asserts before dereferencing.
const Elemento* elemento(const Capa& c, const QString& clave) {
    for (const Elemento& e : c.elementos)
        if (e.clave == clave) return &e;
    ADD_FAILURE() << "no feature " << clave.toStdString();
    return nullptr;
}

// Three typed fields, with figures only for s101 and s102; s201, s999 and estado get none. The
// year goes in as an integer.
FigurasMapa figuras() {
    FigurasMapa f;
    f.campos = {{QStringLiteral("porcentaje"), capas::Tipo::Real},
                {QStringLiteral("votos"), capas::Tipo::Entero},
                {QStringLiteral("ganador"), capas::Tipo::Texto}};
    // Values line up by position with campos: porcentaje 45.5, votos 270, ganador PAN.
    f.valores.insert(QStringLiteral("s101"), {45.5, 270, QStringLiteral("PAN")});
    f.valores.insert(QStringLiteral("s102"), {12.25, 0, QStringLiteral("PRI")});
    f.metadatos = {{QStringLiteral("eleccion"), QStringLiteral("Diputados")},
                   {QStringLiteral("ano"), 2012},
                   {QStringLiteral("partido"), QStringLiteral("PAN")},
                   {QStringLiteral("zona"), QStringLiteral("ALMENARA")}};
    return f;
}

TEST(CapaMapa, GeoJsonYGeoPackageQueCualquierSigLee) {
    REQUIERE_BASE();
    prueba::GeoDePrueba geo;
    geo.cuadro(QStringLiteral("0101"), 1, 1, -100.0, 20.0)
        // Clockwise as stored: it must come out counter-clockwise.
        .agregar(QStringLiteral("0102"), 1, 1,
                 QStringLiteral("POLYGON((-99.99 20,-99.99 20.01,-99.98 20.01,-99.98 20,-99.99 20))"))
        .agregar(QStringLiteral("0201"), 2, 2,
                 QStringLiteral("MULTIPOLYGON(((-99.97 20,-99.96 20,-99.96 20.01,-99.97 20)),"
                                "((-99.95 20,-99.94 20,-99.94 20.01,-99.95 20)))"));
    // Whether the database holds a state outline decides whether the "estado" feature is expected
    // to carry a geometry.
    const bool hayEstado =
        prueba::consultar(QStringLiteral("select count(*) from geo_estado")).value(0).value(0).toInt() > 0;
    const DocumentoMapa documento = DocumentoMapa::leer(kDocumento);
    ASSERT_TRUE(documento.valido());
    QTemporaryDir dir;

    // The same checks run on each format; SCOPED_TRACE names the format in any failure message.
    for (const auto formato : {EscritorCapas::Formato::GeoJson, EscritorCapas::Formato::GeoPackage}) {
        const bool json = formato == EscritorCapas::Formato::GeoJson;
        SCOPED_TRACE(json ? "GeoJSON" : "GeoPackage");
        const QString ruta = dir.filePath(json ? QStringLiteral("mapa.geojson") : QStringLiteral("mapa.gpkg"));
        capa_mapa::guardar(ruta, formato, documento, figuras(), QStringLiteral("Diputados 2012 - PAN"));
        const Capa capa = leerConOgr(ruta);
        // Five: every path in kDocumento becomes a feature, including s999, which has no outline.
        ASSERT_EQ(capa.elementos.size(), 5);

        const Elemento* s101 = elemento(capa, QStringLiteral("s101"));
        ASSERT_TRUE(s101);
        EXPECT_EQ(s101->tipos.value(QStringLiteral("porcentaje")), OFTReal);
        // A GeoJSON reader sizes its integers by the values it finds.
        EXPECT_TRUE(s101->tipos.value(QStringLiteral("votos")) == (json ? OFTInteger : OFTInteger64));
        EXPECT_EQ(s101->tipos.value(QStringLiteral("ganador")), OFTString);
        EXPECT_DOUBLE_EQ(s101->valores.value(QStringLiteral("porcentaje")).toDouble(), 45.5);
        EXPECT_EQ(s101->valores.value(QStringLiteral("votos")).toLongLong(), 270);
        EXPECT_EQ(s101->valores.value(QStringLiteral("nombre")).toString(), QStringLiteral("Sección 0101"));
        // The bounds of 0101's square, to 1e-6, the precision the GeoJSON coordinates keep.
        EXPECT_NEAR(s101->caja.MinX, -100.0, 1e-6);
        EXPECT_NEAR(s101->caja.MinY, 20.0, 1e-6);
        EXPECT_NEAR(s101->caja.MaxX, -99.99, 1e-6);
        const struct {
            const char* clave;
            int partes;
        } formas[] = {{"s101", 1}, {"s102", 1}, {"s201", 2}};
        for (const auto& f : formas) {
            const Elemento* e = elemento(capa, QLatin1String(f.clave));
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->geometria && e->valida) << f.clave;
            EXPECT_TRUE(e->antihorario) << f.clave;
            EXPECT_EQ(e->partes, f.partes) << f.clave;
        }
        // No figures and no outline: the area is there with empty values.
        const Elemento* s999 = elemento(capa, QStringLiteral("s999"));
        ASSERT_TRUE(s999);
        EXPECT_FALSE(s999->geometria);
        EXPECT_FALSE(s999->valores.contains(QStringLiteral("porcentaje")));
        // The geo-electoral key is the state's outline, around the loaded cartography.
        const Elemento* estado = elemento(capa, QStringLiteral("estado"));
        ASSERT_TRUE(estado);
        EXPECT_EQ(estado->geometria, hayEstado);
        if (hayEstado) {
            EXPECT_TRUE(estado->valida && estado->antihorario);
            EXPECT_GT(estado->caja.MaxX - estado->caja.MinX, 1.0);  // the state, not a button
        }
        // Longitude/latitude.
        EXPECT_GE(capa.extension.MinX, -180.0);
        EXPECT_LE(capa.extension.MaxX, 180.0);
        EXPECT_GE(capa.extension.MinY, -90.0);
        EXPECT_LE(capa.extension.MaxY, 90.0);

        if (json) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray texto = f.readAll();
            const QJsonObject raiz = QJsonDocument::fromJson(texto).object();
            const QJsonObject metadatos = raiz.value(QStringLiteral("metadatos")).toObject();
            EXPECT_EQ(metadatos.value(QStringLiteral("eleccion")).toString(), QStringLiteral("Diputados"));
            EXPECT_EQ(metadatos.value(QStringLiteral("ano")).toInt(), 2012);
            EXPECT_EQ(metadatos.value(QStringLiteral("partido")).toString(), QStringLiteral("PAN"));
            EXPECT_EQ(metadatos.value(QStringLiteral("zona")).toString(), QStringLiteral("ALMENARA"));
            // Without a "crs" member, GeoJSON readers take the coordinates as longitude/latitude.
            EXPECT_FALSE(raiz.contains(QStringLiteral("crs")));
            // Coordinates to 6 decimals at most.
            EXPECT_FALSE(QString::fromUtf8(texto).contains(QRegularExpression(QStringLiteral("-?\\d+\\.\\d{7,}"))));
        } else {
            EXPECT_EQ(capa.metadatos.value(QStringLiteral("eleccion")), QStringLiteral("Diputados"));
            // GeoPackage metadata comes back as text, so the year is compared as "2012", where
            // GeoJSON gave a number.
            EXPECT_EQ(capa.metadatos.value(QStringLiteral("ano")), QStringLiteral("2012"));
            EXPECT_EQ(capa.metadatos.value(QStringLiteral("zona")), QStringLiteral("ALMENARA"));
        }

        // Web Mercator, as a basemap wants it.
        const QString web = dir.filePath(json ? QStringLiteral("web.geojson") : QStringLiteral("web.gpkg"));
        QProcess ogr2ogr;
        // ogr2ogr takes the destination before the source and must be on the PATH; waitForFinished
        // returns false if the process does not start or exceeds 60 seconds.
        ogr2ogr.start(QStringLiteral("ogr2ogr"), {QStringLiteral("-t_srs"), QStringLiteral("EPSG:3857"), web, ruta});
        ASSERT_TRUE(ogr2ogr.waitForFinished(60000));
        EXPECT_EQ(ogr2ogr.exitCode(), 0) << ogr2ogr.readAllStandardError().toStdString();
        const Capa proyectada = leerConOgr(web);
        EXPECT_EQ(proyectada.elementos.size(), 5);
        const Elemento* p101 = elemento(proyectada, QStringLiteral("s101"));
        ASSERT_TRUE(p101);
        // 100 degrees west is -11,131,949 m in Web Mercator.
        EXPECT_NEAR(p101->caja.MinX, -11131949.08, 1.0);
    }
}

}  // namespace
