#pragma once
// GIS files of the atlas, the open data and the maps, written with GDAL/OGR:
// a GeoJSON file (RFC 7946: longitude/latitude WGS84, coordinates to 6
// decimals, about 0.1 m) or a GeoPackage (SRID 4326, any number of layers),
// one feature per outline with typed attributes; in both, exterior rings
// counter-clockwise and holes clockwise. The outlines go in as the
// well-known binary that the cartography tables hold. The file is built
// under a temporary name beside its place and renamed when complete: the
// place holds the whole new file, or what it held before.
//
//     EscritorCapas gis(ruta, EscritorCapas::Formato::GeoPackage);
//     gis.capa("secciones", "Secciones electorales", {{"seccion", Tipo::Texto}, {"votos", Tipo::Entero}});
//     gis.elemento(wkb, {"0123", 540});
//     gis.terminar();

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace capas {

enum class Tipo { Texto, Entero, Real };
struct Campo {
    QString nombre;
    Tipo tipo = Tipo::Texto;
};

}  // namespace capas

class EscritorCapas {
public:
    enum class Formato { GeoJson, GeoPackage };
    // The format a file name asks for: ".gpkg" a GeoPackage, anything else GeoJSON.
    static Formato formatoDe(const QString& ruta);

    // Raises ErrorArchivo when the file cannot be started.
    EscritorCapas(const QString& ruta, Formato formato);
    ~EscritorCapas();
    EscritorCapas(const EscritorCapas&) = delete;
    EscritorCapas& operator=(const EscritorCapas&) = delete;

    // A new layer (GeoJSON holds one) named `nombre`, described by
    // `descripcion`. `metadatos` (what the layer shows: election, year, ...)
    // go into a "metadatos" member at the top of a GeoJSON file, and into the
    // layer's metadata of a GeoPackage (`ogrinfo` lists both).
    void capa(const QString& nombre, const QString& descripcion, const QVector<capas::Campo>& campos,
              const QVector<QPair<QString, QVariant>>& metadatos = {});
    // A feature of the current layer: its outline and its values in field
    // order (a null value leaves the attribute null).
    void elemento(const QByteArray& wkb, const QVariantList& valores);
    // Closes the file and puts it in place. Raises ErrorArchivo.
    void terminar();

private:
    void cerrar();

    QString ruta_, temporal_;
    Formato formato_;
    void* conjunto_ = nullptr;  // GDALDatasetH
    void* capa_ = nullptr;      // OGRLayerH
    void* referencia_ = nullptr;  // OGRSpatialReferenceH
    QVector<capas::Campo> campos_;
    bool terminado_ = false;
};
