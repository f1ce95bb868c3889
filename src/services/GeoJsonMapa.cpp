/*
 * Exports a map document as a GeoJSON FeatureCollection. Each area becomes a Feature whose
 * geometry comes from its path's subpaths, with its key, its name, its raw value from DatosMapa,
 * and the text and paint colour from EscalaMapa as properties. The collection is named from the
 * map's title lines, and the result is indented JSON bytes.
 */
#include "services/GeoJsonMapa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>
#include <algorithm>

#include "services/DatosMapa.h"
#include "services/DocumentoMapa.h"
#include "services/EscalaMapa.h"

namespace geojson {

namespace {

// Twice the signed area: positive for a ring that turns counter-clockwise
// as a GIS program draws it (y upwards).
double areaConSigno(const QPolygonF& anillo) {
    double suma = 0;
    // A shoelace sum over consecutive points, which includes the closing edge only because anillo
    // closes the ring first: the square (0,0),(1,0),(1,1),(0,1),(0,0) gives 2.
    for (qsizetype i = 0; i + 1 < anillo.size(); ++i)
        suma += anillo.at(i).x() * anillo.at(i + 1).y() - anillo.at(i + 1).x() * anillo.at(i).y();
    return suma;
}

QJsonArray anillo(QPolygonF puntos) {
    // A GeoJSON ring repeats its first point at the end.
    if (!puntos.isEmpty() && puntos.first() != puntos.last()) puntos << puntos.first();
    // Rings with a negative area are reversed, so every ring leaves with the same turning.
    if (areaConSigno(puntos) < 0) std::reverse(puntos.begin(), puntos.end());
    QJsonArray coordenadas;
    for (const QPointF& p : puntos) coordenadas.append(QJsonArray{p.x(), p.y()});
    return coordenadas;
}

QJsonObject geometria(const AreaMapa& area) {
    QJsonArray poligonos;
    for (const QPolygonF& parte : area.forma.toSubpathPolygons())
        if (parte.size() >= 3) poligonos.append(QJsonArray{anillo(parte)});
    // One part gives a Polygon; no parts or several give a MultiPolygon.
    if (poligonos.size() == 1)
        return {{QStringLiteral("type"), QStringLiteral("Polygon")}, {QStringLiteral("coordinates"), poligonos.at(0)}};
    return {{QStringLiteral("type"), QStringLiteral("MultiPolygon")}, {QStringLiteral("coordinates"), poligonos}};
}

QJsonValue valor(const DatosMapa& datos, const QString& id) {
    // An area with no data gets null; a trimmed text that parses as a number in the C locale is
    // stored as a number, and any other text as text.
    if (!datos.valores.contains(id)) return QJsonValue::Null;
    const QString texto = datos.valores.value(id).trimmed();
    bool numero = false;
    const double x = texto.toDouble(&numero);
    return numero ? QJsonValue(x) : QJsonValue(texto);
}

}  // namespace

QByteArray coleccion(const DocumentoMapa& documento, const DatosMapa& datos, const EscalaMapa& escala) {
    QJsonArray elementos;
    for (const AreaMapa& area : documento.areas()) {
        // An invalid colour or an empty text is written as null rather than as an empty string.
        const QColor color = escala.colorPintado(area.id, area.relleno);
        const QString texto = escala.textoDeValor(area.id);
        const QJsonObject propiedades{
            {QStringLiteral("clave"), area.id},
            {QStringLiteral("nombre"), area.nombre.isEmpty() ? area.id : area.nombre},
            {QStringLiteral("valor"), valor(datos, area.id)},
            {QStringLiteral("texto"), texto.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(texto)},
            {QStringLiteral("color"), color.isValid() ? QJsonValue(color.name()) : QJsonValue(QJsonValue::Null)},
        };
        elementos.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                                     {QStringLiteral("id"), area.id},
                                     {QStringLiteral("properties"), propiedades},
                                     {QStringLiteral("geometry"), geometria(area)}});
    }
    const QStringList titulo = lineasDeTitulo(datos);
    const QJsonObject raiz{
        {QStringLiteral("type"), QStringLiteral("FeatureCollection")},
        {QStringLiteral("name"), titulo.isEmpty() ? QStringLiteral("Mapa de Valdoria") : titulo.join(QStringLiteral(" - "))},
        {QStringLiteral("descripcion"),
         QStringLiteral("Coordenadas de la geografía del estado de Valdoria (no son longitud y latitud): "
                        "x crece hacia el este, y hacia el sur; una unidad equivale a 0.2 km.")},
        {QStringLiteral("features"), elementos}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

}  // namespace geojson
