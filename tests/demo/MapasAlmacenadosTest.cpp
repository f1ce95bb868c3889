// The map documents drawn from the stored cartography (tools/mapgen): the
// test database's cartography gives the same documents as the demo state it
// was loaded from (the build's way, without a server), the documents state
// their plane, and a section whose stored outline changes is drawn with the
// new one.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "Cartografia.h"
#include "Documentos.h"
#include "GeografiaMapa.h"
#include "estado/Estado.h"
#include "services/DocumentoMapa.h"
#include "support/Soporte.h"

namespace {

#define REQUIERE_CARTOGRAFIA()                                                                      \
    do {                                                                                             \
        REQUIERE_BASE();                                                                             \
        if (prueba::consultar(QStringLiteral("select count(*) from geo_secciones")).value(0).value(0).toInt() == 0) \
            GTEST_SKIP() << "no cartography loaded";                                                 \
    } while (0)

mapas::Mapa mapaDeLaBase() { return mapas::proyectar(mapas::desdeLaBase(*prueba::datosDePrueba().QGeneral)); }

QStringList documentosEn(const QString& carpeta) {
    QStringList l;
    for (QDirIterator it(carpeta, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        l << QDir(carpeta).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The test database holds the test-size demo state as its loader stored it.
TEST(MapasAlmacenados, LaBaseDibujaLoMismoQueElEstadoDeDemostracion) {
    REQUIERE_CARTOGRAFIA();
    QTemporaryDir dir;
    const QString deBase = dir.filePath(QStringLiteral("base")), deDemo = dir.filePath(QStringLiteral("demo"));
    const mapas::Mapa base = mapaDeLaBase();
    const mapas::Mapa demo = mapas::proyectar(mapas::delDemo(demogen::generarEstado(demogeo::Tamano::Prueba)));
    EXPECT_EQ(base.proyeccion, QStringLiteral("UTM zona 12N (EPSG:32612)"));
    EXPECT_EQ(demo.proyeccion, base.proyeccion);
    EXPECT_NEAR(base.metrosPorUnidad, 185.0, 15.0);  // the state is about 185 km across
    EXPECT_GT(escribirDocumentos(base, deBase), 40);
    escribirDocumentos(demo, deDemo);
    const QStringList documentos = documentosEn(deBase);
    ASSERT_EQ(documentos, documentosEn(deDemo));
    for (const QString& d : documentos) {
        const DocumentoMapa a = DocumentoMapa::leerArchivo(deBase + QLatin1Char('/') + d);
        const DocumentoMapa b = DocumentoMapa::leerArchivo(deDemo + QLatin1Char('/') + d);
        ASSERT_TRUE(a.valido() && b.valido()) << d.toStdString();
        ASSERT_EQ(a.areas().size(), b.areas().size()) << d.toStdString();
        if (!a.areas().isEmpty()) {
            EXPECT_EQ(a.atributoRaiz(QStringLiteral("data-proyeccion")), base.proyeccion) << d.toStdString();
        }
        // Stored to 7 decimals (about 1 cm): the same outlines to the documents' precision.
        for (int i = 0; i < a.areas().size(); ++i) {
            EXPECT_EQ(a.areas()[i].id, b.areas()[i].id) << d.toStdString();
            const QRectF ra = a.areas()[i].forma.boundingRect(), rb = b.areas()[i].forma.boundingRect();
            EXPECT_NEAR(ra.left(), rb.left(), 0.11) << d.toStdString() << " " << a.areas()[i].id.toStdString();
            EXPECT_NEAR(ra.bottom(), rb.bottom(), 0.11) << d.toStdString() << " " << a.areas()[i].id.toStdString();
        }
    }
    // North up: the northernmost municipality (by its centroid) is drawn above the southernmost.
    const DocumentoMapa estado = DocumentoMapa::leerArchivo(deBase + QStringLiteral("/mapa/Resultado_Grafico.svg"));
    const auto norte = prueba::consultar(
        QStringLiteral("select municipio from geo_municipios order by ST_Y(ST_Centroid(geom)) desc limit 1"));
    const auto sur = prueba::consultar(
        QStringLiteral("select municipio from geo_municipios order by ST_Y(ST_Centroid(geom)) limit 1"));
    ASSERT_FALSE(norte.isEmpty() || sur.isEmpty());
    const AreaMapa* arriba = estado.area(QStringLiteral("m%1").arg(norte[0][0].toInt()));
    const AreaMapa* abajo = estado.area(QStringLiteral("m%1").arg(sur[0][0].toInt()));
    ASSERT_TRUE(arriba && abajo);
    EXPECT_LT(arriba->forma.boundingRect().center().y(), abajo->forma.boundingRect().center().y());
}

TEST(MapasAlmacenados, UnContornoCambiadoSeDibujaCambiado) {
    REQUIERE_CARTOGRAFIA();
    // A copy of the stored sections, hiding the table for this connection only.
    prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_copia"));
    prueba::ejecutar(QStringLiteral("create temporary table geo_copia select * from geo_secciones"));
    prueba::ejecutar(QStringLiteral(
        "create temporary table geo_secciones (seccion VARCHAR(5) NOT NULL PRIMARY KEY, municipio TINYINT NOT NULL, "
        "distrito TINYINT NOT NULL, geom GEOMETRY NOT NULL)"));
    struct Limpieza {
        ~Limpieza() {
            prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_secciones"));
            prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_copia"));
        }
    } limpieza;
    prueba::ejecutar(QStringLiteral("insert into geo_secciones select seccion, municipio, distrito, geom from geo_copia"));
    const auto elegida = prueba::consultar(QStringLiteral(
        "select seccion, ST_X(ST_Centroid(geom)), ST_Y(ST_Centroid(geom)) from geo_secciones order by seccion limit 1"));
    ASSERT_EQ(elegida.size(), 1);
    const QString seccion = elegida[0][0].toString();
    const double lon = elegida[0][1].toDouble(), lat = elegida[0][2].toDouble();
    const QString id = QStringLiteral("s%1").arg(seccion.toInt());

    const auto dibujar = [&](const QString& carpeta) {
        const mapas::Mapa mapa = mapaDeLaBase();
        escribirDocumentos(mapa, carpeta);
        int zona = 0;
        for (const mapas::Zona& z : mapa.zonas)
            for (int i : mapa.seccionesDeZona(z.numero))
                if (mapa.secciones.at(i).numero == seccion) zona = z.numero;
        return zona;
    };
    QTemporaryDir dir;
    const int zona = dibujar(dir.filePath(QStringLiteral("antes")));
    ASSERT_GT(zona, 0);
    // The section becomes a small triangle around its centroid.
    prueba::datosDePrueba().QGeneral->ejecutar(
        QStringLiteral("update geo_secciones set geom = ST_GeomFromText(?, 4326) where seccion = ?"),
        {QStringLiteral("POLYGON((%1 %2, %3 %2, %4 %5, %1 %2))")
             .arg(lon - 0.01, 0, 'f', 6)
             .arg(lat - 0.005, 0, 'f', 6)
             .arg(lon + 0.01, 0, 'f', 6)
             .arg(lon, 0, 'f', 6)
             .arg(lat + 0.01, 0, 'f', 6),
         seccion});
    dibujar(dir.filePath(QStringLiteral("despues")));

    const QString zonaSvg = QStringLiteral("/vol/%1vol.svg").arg(zona);
    const DocumentoMapa antes = DocumentoMapa::leerArchivo(dir.filePath(QStringLiteral("antes")) + zonaSvg);
    const DocumentoMapa despues = DocumentoMapa::leerArchivo(dir.filePath(QStringLiteral("despues")) + zonaSvg);
    ASSERT_TRUE(antes.area(id) && despues.area(id));
    const QPolygonF triangulo = despues.area(id)->forma.toSubpathPolygons().value(0);
    EXPECT_EQ(triangulo.size(), 4) << "three corners and the closing point";
    EXPECT_NE(antes.area(id)->forma.boundingRect(), despues.area(id)->forma.boundingRect());
    // 0.02 degrees of longitude at this latitude, about 2.1 km, across the triangle's base.
    const double metros = despues.atributoRaiz(QStringLiteral("data-metros-por-unidad")).toDouble();
    ASSERT_GT(metros, 0);
    EXPECT_NEAR(despues.area(id)->forma.boundingRect().width() * metros, 2085, 60);
    // The other sections stay where they were.
    for (const AreaMapa& a : antes.areas())
        if (a.id != id) {
            EXPECT_EQ(a.forma.boundingRect(), despues.area(a.id)->forma.boundingRect()) << a.id.toStdString();
        }
    // So do the sheets of the section (drawn from the same outlines).
    const mapas::Mapa mapa = mapaDeLaBase();
    EXPECT_EQ(escribirCartografia(mapa, dir.filePath(QStringLiteral("hojas"))), 2 * int(mapa.secciones.size()));
}

}  // namespace
