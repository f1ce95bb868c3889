// Maps as GeoJSON, read back with json and shapely: one valid feature per
// area with the document's exact vertices, closed counter-clockwise rings,
// multi-part areas as MultiPolygons, and the values, texts and colours the
// map shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "services/DatosMapa.h"
#include "services/DocumentoMapa.h"
#include "services/EscalaMapa.h"
#include "services/GeoJsonMapa.h"
#include "support/Lectura.h"

namespace {

// A square, a two-part area and a triangle in relative moves whose ring
// turns the other way (it must come out reversed); s3 has no value in the
// data file.
const char* const kDocumento = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <path id="s1" class="area" data-nombre="0001" fill="#FFFFFF" d="M100.25 0 L200.25 0 L200.25 100 L100.25 100 Z"/>
  <path id="s2" class="area" data-nombre="0002" fill="#FFFFFF" d="M0 200 H50 V250 H0 Z M300 200 L350 200 L350 250 Z"/>
  <path id="s3" class="area" data-nombre="Sección &amp; &quot;3&quot;" fill="#ABCDEF" d="m10 10 l0 40 l40 0 z"/>
</svg>
)";

// Wraps a C string as the raw bytes that DatosMapa::leer parses.
QByteArray datos(const char* lineas) { return QByteArray(lineas); }

// Builds a three-colour grey scale from the data, writes geojson::coleccion to a file in the
// test's temporary folder and returns what lectura::leerGeoJson reads back. The tests below expect
// that object to carry computed members next to the GeoJSON ones: tipo, partes, area, valida,
// cerrados, antihorario and centro.
QJsonObject escribirYLeer(const QTemporaryDir& dir, const DocumentoMapa& documento, const DatosMapa& datos) {
    const EscalaMapa escala(datos, {QColor(0xDDDDDD), QColor(0x999999), QColor(0x555555)});
    const QString ruta = dir.filePath(QStringLiteral("mapa.geojson"));
    QFile f(ruta);
    // This uses EXPECT rather than ASSERT because the helper must return a value. If the open
    // fails, the read-back still runs and the test's own checks report the problem.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(geojson::coleccion(documento, datos, escala));
    f.close();
    return lectura::leerGeoJson(ruta);
}

// Finds a feature by a linear search on its id. If the id is missing, it records a non-fatal
// failure and returns an empty object, so later checks on that feature fail instead of crashing.
QJsonObject elemento(const QJsonObject& coleccion, const QString& id) {
    for (const QJsonValue& f : coleccion.value(QStringLiteral("features")).toArray())
        if (f.toObject().value(QStringLiteral("id")).toString() == id) return f.toObject();
    ADD_FAILURE() << "no feature " << id.toStdString();
    return {};
}

// The data lines end in CRLF. The title becomes the collection's name, the description must
// mention "0.2 km", and no crs member may be written. s1's value 1 is painted with the c1 colour
// 0xFF0000, and s2's text value "B" is kept as a string.
TEST(GeoJsonMapa, UnaFiguraValidaPorAreaConSusValoresYColores) {
    QTemporaryDir dir;
    const DocumentoMapa documento = DocumentoMapa::leer(kDocumento);
    ASSERT_TRUE(documento.valido());
    const DatosMapa d = DatosMapa::leer(datos("<titulo>Ganadas y perdidas</titulo>\r\n"
                                              "<c1>0xFF0000</c1>\r\n<c2>0x00FF00</c2>\r\n"
                                              "<s1>1</s1>\r\n<s2>B</s2>\r\n"));
    const QJsonObject leido = escribirYLeer(dir, documento, d);

    EXPECT_EQ(leido.value(QStringLiteral("type")).toString(), QStringLiteral("FeatureCollection"));
    EXPECT_EQ(leido.value(QStringLiteral("name")).toString(), QStringLiteral("Ganadas y perdidas"));
    EXPECT_TRUE(leido.value(QStringLiteral("descripcion")).toString().contains(QStringLiteral("0.2 km")));
    EXPECT_FALSE(leido.contains(QStringLiteral("crs")));
    // The collection holds exactly three features, one for each path of class "area" in the
    // document.
    ASSERT_EQ(leido.value(QStringLiteral("features")).toArray().size(), 3);

    const struct {
        const char* id;
        const char* tipo;
        int partes;
        double area;
    } figuras[] = {{"s1", "Polygon", 1, 10000.0}, {"s2", "MultiPolygon", 2, 2500.0 + 1250.0}, {"s3", "Polygon", 1, 800.0}};
    for (const auto& f : figuras) {
        const QJsonObject e = elemento(leido, QLatin1String(f.id));
        EXPECT_EQ(e.value(QStringLiteral("tipo")).toString(), QLatin1String(f.tipo)) << f.id;
        EXPECT_EQ(e.value(QStringLiteral("partes")).toInt(), f.partes) << f.id;
        EXPECT_DOUBLE_EQ(e.value(QStringLiteral("area")).toDouble(), f.area) << f.id;
        EXPECT_TRUE(e.value(QStringLiteral("valida")).toBool()) << f.id;
        EXPECT_TRUE(e.value(QStringLiteral("cerrados")).toBool()) << f.id;
        EXPECT_TRUE(e.value(QStringLiteral("antihorario")).toBool()) << f.id;
    }
    // The document's own coordinates: the square lies where the path puts it.
    const QJsonArray centro = elemento(leido, QStringLiteral("s1")).value(QStringLiteral("centro")).toArray();
    // A centroid x between 100.25 and 200.25 shows that the vertices were neither shifted nor
    // rescaled on the way out.
    EXPECT_GT(centro.at(0).toDouble(), 100.25);
    EXPECT_LT(centro.at(0).toDouble(), 200.25);

    const QJsonObject s1 = elemento(leido, QStringLiteral("s1")).value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(s1.value(QStringLiteral("clave")).toString(), QStringLiteral("s1"));
    EXPECT_EQ(s1.value(QStringLiteral("nombre")).toString(), QStringLiteral("0001"));
    // A numeric value in the data file comes out as a JSON number; s2's "B" comes out as a string.
    EXPECT_EQ(s1.value(QStringLiteral("valor")).toDouble(), 1.0);
    EXPECT_EQ(s1.value(QStringLiteral("color")).toString(), QStringLiteral("#ff0000"));
    EXPECT_FALSE(s1.value(QStringLiteral("texto")).toString().isEmpty());
    const QJsonObject s2 = elemento(leido, QStringLiteral("s2")).value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(s2.value(QStringLiteral("valor")).toString(), QStringLiteral("B"));
    // No value: null, painted white as on the map; the name unescaped.
    const QJsonObject s3 = elemento(leido, QStringLiteral("s3")).value(QStringLiteral("properties")).toObject();
    EXPECT_TRUE(s3.value(QStringLiteral("valor")).isNull());
    // The path's own fill, #ABCDEF, is not what gets exported: an area with no value takes white.
    EXPECT_EQ(s3.value(QStringLiteral("color")).toString(), QStringLiteral("#ffffff"));
    // The XML entities &amp; and &quot; in data-nombre must be decoded.
    EXPECT_EQ(s3.value(QStringLiteral("nombre")).toString(), QStringLiteral("Sección & \"3\""));
}

// The state map as shipped, drawn from the demo geography: one valid polygon
// per municipality.
TEST(GeoJsonMapa, ElMapaDelEstadoDaSusDieciochoMunicipiosValidos) {
    // Runs the shipped state map from the source tree through the writer with an empty DatosMapa,
    // so every area has no value.
    QTemporaryDir dir;
    const DocumentoMapa documento =
        DocumentoMapa::leerArchivo(QStringLiteral(SUFRAGIA_RAIZ "/support/swf/mapa/Resultado_Grafico.svg"));
    ASSERT_TRUE(documento.valido());
    const QJsonObject leido = escribirYLeer(dir, documento, DatosMapa());
    const QJsonArray elementos = leido.value(QStringLiteral("features")).toArray();
    // The number of features must equal the number of areas the document reports.
    EXPECT_EQ(elementos.size(), documento.areas().size());
    int municipios = 0;
    for (const QJsonValue& v : elementos) {
        const QJsonObject e = v.toObject();
        // The bool from startsWith adds 1 for each feature whose id begins with 'm'.
        municipios += e.value(QStringLiteral("id")).toString().startsWith(QLatin1Char('m'));
        EXPECT_TRUE(e.value(QStringLiteral("valida")).toBool()) << e.value(QStringLiteral("id")).toString().toStdString();
        EXPECT_TRUE(e.value(QStringLiteral("cerrados")).toBool());
        // A positive area rules out degenerate rings that would still count as closed.
        EXPECT_GT(e.value(QStringLiteral("area")).toDouble(), 0.0);
    }
    EXPECT_EQ(municipios, 18);
}

}  // namespace
