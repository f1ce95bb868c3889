#pragma once
// A map as a GIS file that any GIS places (services/CapaGeografica.h:
// GeoJSON RFC 7946 or a one-layer GeoPackage): one feature per area of the
// map document, its outline the stored cartography's in longitude/latitude
// ("s123" the section's of geo_secciones, "m5" the municipality's of
// geo_municipios, "estado" the state's outline of geo_estado: the
// geo-electoral map's whole-state key is the state, not its button), with
// the area's key ("clave") and name ("nombre") and the figures the window
// shows, typed as numbers, and what the map shows (election, year, party,
// zone) as the file's metadata.

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include "services/CapaGeografica.h"

class DocumentoMapa;

// What a map window shows beside the painted areas: its figures by area key,
// in the order of `campos`, and what was asked.
struct FigurasMapa {
    QVector<capas::Campo> campos;
    QHash<QString, QVariantList> valores;
    QVector<QPair<QString, QVariant>> metadatos;

    bool vacias() const { return campos.isEmpty() && metadatos.isEmpty(); }
};

namespace capa_mapa {

// The key of a section's area: "s" and its number without leading zeros ("0123" -> "s123").
inline QString claveSeccion(const QString& seccion) { return QStringLiteral("s") + QString::number(seccion.toInt()); }

// The stored outline (well-known binary, longitude/latitude) of each area
// key of `claves` that the cartography holds.
QHash<QString, QByteArray> contornos(const QStringList& claves);

// The metadata every GIS file of the program carries: its coordinate system
// and, for the demo state's invented geography, that it is invented.
QVector<QPair<QString, QVariant>> metadatosCartografia();

// Writes the map: `titulo` names the layer. Raises ErrorArchivo (the file)
// or ErrorBaseDatos (the outlines).
void guardar(const QString& ruta, EscritorCapas::Formato formato, const DocumentoMapa& documento,
             const FigurasMapa& figuras, const QString& titulo);

}  // namespace capa_mapa
