/*
 * Turns a map document's areas into a GIS file. It reads each area's stored outline from the
 * cartography tables by its key, adds the figures and metadata the window supplies, and writes one
 * feature per area through EscritorCapas. All database reads finish before the file is written
 * inside espera::aparte.
 */
#include "services/CapaMapa.h"

#include <QRegularExpression>

#include "data/EsperaServidor.h"
#include "data/LecturaSecuencial.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "services/DocumentoMapa.h"

namespace capa_mapa {

namespace {

// Reads `clave, wkb` rows into `salida`.
void leer(const QString& sql, const QVariantList& valores, QHash<QString, QByteArray>& salida) {
    // Each row's clave becomes the hash key and its wkb the value. A later row with the same key
    // replaces an earlier one.
    LecturaSecuencial lectura(Datos()->db1, sql, valores, LecturaSecuencial::kResultadoEntero);
    const int clave = lectura.columna(QStringLiteral("clave")), wkb = lectura.columna(QStringLiteral("wkb"));
    while (lectura.siguiente()) salida.insert(lectura.valor(clave).toString(), lectura.valor(wkb).toByteArray());
}

// Gives n comma-separated placeholders, one per bound value: n = 3 gives "?,?,?".
QString marcas(qsizetype n) {
    QStringList l;
    for (qsizetype i = 0; i < n; ++i) l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

}  // namespace

QHash<QString, QByteArray> contornos(const QStringList& claves) {
    // Only "s" or "m" followed by 1 to 9 digits, plus the literal "estado", are looked up. Any
    // other key gets no outline.
    static const QRegularExpression numerada(QStringLiteral("^([sm])([0-9]{1,9})$"));
    QVariantList secciones, municipios;
    bool estado = false;
    // For {"s123", "m5", "estado", "x"}, 123 is bound to the section query and 5 to the
    // municipality query, the state is requested, and "x" is skipped.
    for (const QString& c : claves) {
        const QRegularExpressionMatch m = numerada.match(c);
        if (m.hasMatch())
            (m.captured(1) == QLatin1String("s") ? secciones : municipios) << m.captured(2).toLongLong();
        else if (c == QLatin1String("estado"))
            estado = true;
    }
    QHash<QString, QByteArray> salida;
    // Section keys carry the number without its leading zeros.
    if (!secciones.isEmpty())
        leer(QStringLiteral("select concat('s', cast(seccion as unsigned)) as clave, ST_AsWKB(geom) as wkb "
                            "from geo_secciones where cast(seccion as unsigned) in (%1)")
                 .arg(marcas(secciones.size())),
             secciones, salida);
    if (!municipios.isEmpty())
        leer(QStringLiteral("select concat('m', municipio) as clave, ST_AsWKB(geom) as wkb from geo_municipios "
                            "where municipio in (%1)")
                 .arg(marcas(municipios.size())),
             municipios, salida);
    // The state's outline is that of the first geo_estado row by id.
    if (estado)
        leer(QStringLiteral("select 'estado' as clave, ST_AsWKB(geom) as wkb from geo_estado order by id limit 1"), {},
             salida);
    return salida;
}

QVector<QPair<QString, QVariant>> metadatosCartografia() {
    QVector<QPair<QString, QVariant>> metadatos{
        {QStringLiteral("sistema"), QStringLiteral("WGS84 longitud/latitud (EPSG:4326)")}};
    TQuery q(Datos()->db1, QStringLiteral("QOrigenCartografia"));
    q.abrir(QStringLiteral("select origen from geo_estado order by id limit 1"));
    // With no row, or an empty origin, only the coordinate-system entry is returned.
    const QString origen = q.RecordCount() > 0 ? q.valor(0, 0).toString() : QString();
    q.Close();
    if (!origen.isEmpty()) metadatos.append({QStringLiteral("cartografia"), origen});
    return metadatos;
}

void guardar(const QString& ruta, EscritorCapas::Formato formato, const DocumentoMapa& documento,
             const FigurasMapa& figuras, const QString& titulo) {
    QStringList claves;
    // An area whose id has no stored outline gets an empty WKB and is written as a feature without
    // geometry.
    for (const AreaMapa& a : documento.areas()) claves << a.id;
    const QHash<QString, QByteArray> formas = contornos(claves);

    QVector<capas::Campo> campos{{QStringLiteral("clave"), capas::Tipo::Texto}, {QStringLiteral("nombre"), capas::Tipo::Texto}};
    campos += figuras.campos;
    QVector<QPair<QString, QVariant>> metadatos = figuras.metadatos;
    metadatos += metadatosCartografia();
    // Everything read: the file is written aside, while the window paints.
    espera::aparte([&] {
        EscritorCapas gis(ruta, formato);
        gis.capa(QStringLiteral("mapa"), titulo, campos, metadatos);
        for (const AreaMapa& a : documento.areas()) {
            // Field order is clave, then nombre (the id when the name is empty), then the window's
            // figures. A figure an area lacks becomes a null attribute.
            QVariantList valores{a.id, a.nombre.isEmpty() ? a.id : a.nombre};
            const QVariantList cifras = figuras.valores.value(a.id);
            for (int i = 0; i < figuras.campos.size(); ++i) valores << (i < cifras.size() ? cifras.at(i) : QVariant());
            gis.elemento(formas.value(a.id), valores);
        }
        // If any step throws, gis's destructor deletes the temporary file and the target keeps its
        // old contents.
        gis.terminar();
    });
}

}  // namespace capa_mapa
