/*
 * Writes GIS layers through GDAL/OGR into a temporary file beside the target, then renames it over
 * the target after a clean close. The constructor opens the dataset and a WGS84 reference in
 * longitude/latitude order. capa adds a multipolygon layer with typed fields and metadata,
 * elemento adds features to the current layer, and terminar closes the file and renames it. capa
 * must precede elemento, which uses the capa_ and campos_ of the last layer. Without a successful
 * terminar, the destructor deletes the temporary file.
 */
#include "services/CapaGeografica.h"

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_geometry.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <cstdio>

#include "common/Errores.h"

namespace {

// Appends GDAL's last error message to an error text, or appends nothing when GDAL has no message.
QString ultimoError() {
    const char* texto = CPLGetLastErrorMsg();
    return texto && *texto ? QStringLiteral(" (GDAL: %1)").arg(QString::fromUtf8(texto)) : QString();
}

OGRFieldType tipoOgr(capas::Tipo t) {
    switch (t) {
    // Integers become 64-bit fields, matching the toLongLong values that elemento writes into
    // them.
    case capas::Tipo::Entero: return OFTInteger64;
    case capas::Tipo::Real: return OFTReal;
    case capas::Tipo::Texto: break;
    }
    return OFTString;
}

// Exterior rings counter-clockwise, holes clockwise (the right-hand rule of
// RFC 7946, which GIS programs expect of a GeoPackage too).
void orientar(OGRGeometry* g) {
    const auto poligono = [](OGRPolygon* p) {
        // Ring 0 is the exterior and rings 1..n are the holes (interior index r-1). A ring is
        // reversed when it is both exterior and clockwise, or both a hole and counter-clockwise.
        for (int r = 0; r <= p->getNumInteriorRings(); ++r) {
            OGRLinearRing* anillo = r == 0 ? p->getExteriorRing() : p->getInteriorRing(r - 1);
            if (anillo && anillo->isClockwise() == (r == 0)) anillo->reverseWindingOrder();
        }
    };
    // Geometries other than polygons and multipolygons are left unchanged. elemento forces every
    // outline to a MultiPolygon before calling this.
    if (auto* p = dynamic_cast<OGRPolygon*>(g)) poligono(p);
    if (auto* m = dynamic_cast<OGRMultiPolygon*>(g))
        for (OGRPolygon* p : *m) poligono(p);
}

}  // namespace

EscritorCapas::Formato EscritorCapas::formatoDe(const QString& ruta) {
    // Only the suffix decides, ignoring case: "mapa.GPKG" gives a GeoPackage, while "mapa.json" or
    // a name without a suffix gives GeoJSON.
    return QFileInfo(ruta).suffix().compare(QLatin1String("gpkg"), Qt::CaseInsensitive) == 0 ? Formato::GeoPackage
                                                                                             : Formato::GeoJson;
}

EscritorCapas::EscritorCapas(const QString& ruta, Formato formato) : ruta_(ruta), formato_(formato) {
    GDALAllRegister();
    // The error state is cleared so that ultimoError below does not report an older message.
    CPLErrorReset();
    // The temporary name starts with a dot, keeps the base name and adds 12 hex digits of a fresh
    // UUID: "mapa.gpkg" becomes ".mapa.<12 hex>.gpkg". Two writers to the same folder therefore do
    // not share a file.
    const QFileInfo info(ruta);
    // Same folder (the rename stays on one disk), the format's own extension (GDAL checks it).
    temporal_ = info.absoluteDir().filePath(QStringLiteral(".%1.%2.%3")
                                                .arg(info.completeBaseName(),
                                                     QUuid::createUuid().toString(QUuid::Id128).left(12),
                                                     formato == Formato::GeoPackage ? QStringLiteral("gpkg")
                                                                                    : QStringLiteral("geojson")));
    // A GDAL without the requested driver fails here, before any file is created.
    GDALDriverH driver = GDALGetDriverByName(formato == Formato::GeoPackage ? "GPKG" : "GeoJSON");
    if (!driver) throw ErrorArchivo(QStringLiteral("Este equipo no tiene el formato de archivo geográfico pedido."));
    // The dataset is vector-only: zero size, zero bands and GDT_Unknown.
    conjunto_ = GDALCreate(driver, QFile::encodeName(temporal_).constData(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!conjunto_)
        throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo %1.%2")
                               .arg(QDir::toNativeSeparators(ruta), ultimoError()));
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    // If the EPSG lookup fails, the WGS84 geographic system is set by name instead.
    if (OSRImportFromEPSG(srs, 4326) != OGRERR_NONE) OSRSetWellKnownGeogCS(srs, "WGS84");
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);  // x = longitude, y = latitude
    referencia_ = srs;
}

EscritorCapas::~EscritorCapas() {
    cerrar();
    // The target is left untouched, because only a completed terminar sets terminado_.
    if (!terminado_) QFile::remove(temporal_);
}

void EscritorCapas::cerrar() {
    if (conjunto_) {
        // Commits the transaction still open for the last GeoPackage layer before closing. cerrar
        // nulls each handle, so a second call does nothing.
        if (formato_ == Formato::GeoPackage && capa_) GDALDatasetCommitTransaction(static_cast<GDALDatasetH>(conjunto_));
        GDALClose(static_cast<GDALDatasetH>(conjunto_));
        conjunto_ = nullptr;
    }
    if (referencia_) {
        OSRDestroySpatialReference(static_cast<OGRSpatialReferenceH>(referencia_));
        referencia_ = nullptr;
    }
}

void EscritorCapas::capa(const QString& nombre, const QString& descripcion, const QVector<capas::Campo>& campos,
                         const QVector<QPair<QString, QVariant>>& metadatos) {
    auto* conjunto = static_cast<GDALDatasetH>(conjunto_);
    char** opciones = nullptr;
    const QByteArray descripcionUtf8 = descripcion.toUtf8();
    QJsonObject miembros;
    // The pairs become one compact JSON object {"metadatos": {...}} for GeoJSON native data. A
    // GeoPackage stores the same pairs one by one as text below.
    for (const auto& [clave, valor] : metadatos) miembros.insert(clave, QJsonValue::fromVariant(valor));
    const QByteArray nativos =
        QJsonDocument(QJsonObject{{QStringLiteral("metadatos"), miembros}}).toJson(QJsonDocument::Compact);
    if (formato_ == Formato::GeoJson) {
        opciones = CSLSetNameValue(opciones, "RFC7946", "YES");
        opciones = CSLSetNameValue(opciones, "COORDINATE_PRECISION", "6");
        opciones = CSLSetNameValue(opciones, "DESCRIPTION", descripcionUtf8.constData());
        if (!metadatos.isEmpty()) {
            // Members of the FeatureCollection beside "features".
            opciones = CSLSetNameValue(opciones, "NATIVE_DATA", nativos.constData());
            opciones = CSLSetNameValue(opciones, "NATIVE_MEDIA_TYPE", "application/vnd.geo+json");
        }
    } else {
        opciones = CSLSetNameValue(opciones, "DESCRIPTION", descripcionUtf8.constData());
        opciones = CSLSetNameValue(opciones, "IDENTIFIER", descripcionUtf8.constData());
        // One transaction per layer: thousands of features in one commit.
        if (capa_) GDALDatasetCommitTransaction(conjunto);
    }
    // Every layer is declared MultiPolygon in the writer's single reference system.
    OGRLayerH capa = GDALDatasetCreateLayer(conjunto, nombre.toUtf8().constData(),
                                            static_cast<OGRSpatialReferenceH>(referencia_), wkbMultiPolygon, opciones);
    // The GDAL option list is freed here, before the failure check, so it is released on the error
    // path too.
    CSLDestroy(opciones);
    if (!capa)
        throw ErrorArchivo(QStringLiteral("No se puede crear la capa %1 en %2.%3")
                               .arg(nombre, QDir::toNativeSeparators(ruta_), ultimoError()));
    for (const capas::Campo& c : campos) {
        OGRFieldDefnH campo = OGR_Fld_Create(c.nombre.toUtf8().constData(), tipoOgr(c.tipo));
        // TRUE lets the driver approximate a name or type it cannot hold exactly. Any other
        // failure raises, naming the field.
        const OGRErr error = OGR_L_CreateField(capa, campo, TRUE);
        OGR_Fld_Destroy(campo);
        if (error != OGRERR_NONE)
            throw ErrorArchivo(QStringLiteral("No se puede crear el campo %1 en %2.%3")
                                   .arg(c.nombre, QDir::toNativeSeparators(ruta_), ultimoError()));
    }
    if (formato_ == Formato::GeoPackage) {
        for (const auto& [clave, valor] : metadatos)
            GDALSetMetadataItem(capa, clave.toUtf8().constData(), valor.toString().toUtf8().constData(), nullptr);
        // The transaction opened here is committed by the next capa call or by cerrar.
        GDALDatasetStartTransaction(conjunto, FALSE);
    }
    // From here on, elemento writes into this layer and takes its field types from this list.
    capa_ = capa;
    campos_ = campos;
}

void EscritorCapas::elemento(const QByteArray& wkb, const QVariantList& valores) {
    auto* capa = static_cast<OGRLayerH>(capa_);
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(capa));
    // Values pair with fields by position. Extra values are ignored, and fields past the end of
    // valores are left unset.
    for (int i = 0; i < campos_.size() && i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        if (v.isNull()) {
            OGR_F_SetFieldNull(f, i);
            continue;
        }
        switch (campos_.at(i).tipo) {
        case capas::Tipo::Entero: OGR_F_SetFieldInteger64(f, i, v.toLongLong()); break;
        case capas::Tipo::Real: OGR_F_SetFieldDouble(f, i, v.toDouble()); break;
        case capas::Tipo::Texto: OGR_F_SetFieldString(f, i, v.toString().toUtf8().constData()); break;
        }
    }
    OGRGeometryH g = nullptr;
    // An empty or unparsable outline gives a feature without geometry rather than an error.
    if (!wkb.isEmpty() && OGR_G_CreateFromWkb(wkb.constData(), nullptr, &g, int(wkb.size())) == OGRERR_NONE && g) {
        // Every feature a MultiPolygon, as the layer says.
        g = OGR_G_ForceToMultiPolygon(g);
        orientar(OGRGeometry::FromHandle(g));
        OGR_G_AssignSpatialReference(g, static_cast<OGRSpatialReferenceH>(referencia_));
        // The feature takes ownership of g, so only f is destroyed below.
        OGR_F_SetGeometryDirectly(f, g);
    }
    const OGRErr error = OGR_L_CreateFeature(capa, f);
    OGR_F_Destroy(f);
    if (error != OGRERR_NONE)
        throw ErrorArchivo(QStringLiteral("No se puede escribir en %1.%2").arg(QDir::toNativeSeparators(ruta_), ultimoError()));
}

void EscritorCapas::terminar() {
    // Clearing first means only errors raised while closing count as a failed finish.
    CPLErrorReset();
    cerrar();
    if (CPLGetLastErrorType() >= CE_Failure)
        throw ErrorArchivo(QStringLiteral("No se pudo terminar el archivo %1.%2")
                               .arg(QDir::toNativeSeparators(ruta_), ultimoError()));
    // If the rename fails, terminado_ stays false and the destructor deletes the temporary file.
    if (std::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(ruta_).constData()) != 0)
        throw ErrorArchivo(QStringLiteral("No se puede guardar el archivo %1.").arg(QDir::toNativeSeparators(ruta_)));
    terminado_ = true;
}
