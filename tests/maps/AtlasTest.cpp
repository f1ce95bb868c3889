// The atlas's figures, scales, outlines and files: the figures of every
// section against a statement of the test's own over the loaded state, the
// class breaks and colours worked out by hand, the projection and the
// outlines read from the server, and the files read back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <cmath>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "maps/Atlas.h"
#include "maps/AtlasArchivos.h"
#include "maps/AtlasGeometria.h"
#include "maps/GeoDePrueba.h"
#include "services/Colores.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

using catalogos::Eleccion;

namespace {

// Runs the statement that atlas::sentencia builds for the query on the shared test connection and
// reads its rows. The query is closed before returning, so the next call can open the connection's
// query again.
QVector<atlas::Fila> filasDe(const atlas::Consulta& c) {
    TQuery& q = prueba::datosDePrueba().QGeneral->abrir(atlas::sentencia(c));
    QVector<atlas::Fila> filas = atlas::leerFilas(q);
    q.Close();
    return filas;
}

// 0 for both arguments reads every stored outline: the first call in
// ContornosDelServidorProyectadosConformes gets all four. geometria(1, 2) reads only municipality
// 1, district 2.
atlas::Geometria geometria(int municipio = 0, int distrito = 0) {
    TQuery& q = prueba::datosDePrueba().QGeneral->abrir(atlas::Geometria::sentencia(municipio, distrito));
    atlas::Geometria g;
    g.leer(q);
    q.Close();
    return g;
}

// Runs Debian's python3 on `programa` with `argumento`; its standard output.
QString python(const QString& programa, const QString& argumento) {
    QProcess p;
    // With -c, argumento becomes sys.argv[1] inside the script.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programa, argumento});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Trimmed so that the newline after the last print does not take part in the comparison.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

// Checks the atlas's own statement against an independently written SQL statement over the loaded
// state, row by row and in the same section order.
TEST(AtlasTest, LasCifrasDeCadaSeccionSonLasDeUnaSentenciaPropia) {
    REQUIERE_BASE();
    // The loaded state: deputies 2012 against 2009, the PRI, the whole state and municipality 14.
    for (int municipio : {0, 14}) {
        atlas::Consulta c;
        c.eleccion = Eleccion::Diputados;
        c.ano = 2012;
        c.anoComparado = 2009;
        c.partido = 2;
        c.municipio = municipio;
        const QVector<atlas::Fila> filas = filasDe(c);
        // Winner and runner-up as the two largest shares; turnout, swing and indicators joined by section.
        const QString filtro = municipio ? QStringLiteral(" and municipio=14") : QString();
        // The margin is the largest minus the second largest 2012 share of the section. Turnout is
        // 100·ve/ln, cast to double to avoid integer division; for example ve 60 and ln 100 give
        // 60.0. The swing is the 2012 minus the 2009 PRI share, which is null when the left join
        // finds no 2009 row. Volatility and rd2 come from analisis.
        const QVector<QVariantList> esperadas = prueba::consultar(
            QStringLiteral("select s.seccion,"
                           " (select porcentaje from diputados w where w.ano=2012 and w.seccion=s.seccion order by porcentaje desc limit 1)"
                           " - (select porcentaje from diputados w where w.ano=2012 and w.seccion=s.seccion order by porcentaje desc limit 1 offset 1),"
                           " 100 * cast(s.ve as double) / s.ln, p.porcentaje, p.porcentaje - c.porcentaje, a.volatilidadd, a.rd2"
                           " from (select seccion, max(ln) as ln, max(ve) as ve from diputados where ano=2012 and seccion<>'Total'%1"
                           " group by seccion) s"
                           " left join diputados p on p.ano=2012 and p.seccion=s.seccion and p.partido=2"
                           " left join diputados c on c.ano=2009 and c.seccion=s.seccion and c.partido=2"
                           " left join analisis a on a.seccion=s.seccion order by s.seccion")
                .arg(filtro));
        ASSERT_FALSE(esperadas.isEmpty());
        // Both sides must have the same number of sections before rows are paired by index; the
        // municipality is printed on a failure.
        ASSERT_EQ(filas.size(), esperadas.size()) << municipio;
        for (int i = 0; i < filas.size(); ++i) {
            const atlas::Fila& f = filas.at(i);
            const QVariantList& e = esperadas.at(i);
            // An ASSERT because every later comparison pairs the two lists by position; a mismatch
            // here would make them all misleading.
            ASSERT_EQ(f.seccion, e.at(0).toString());
            using atlas::Medida;
            EXPECT_NEAR(atlas::valor(f, Medida::Margen), e.at(1).toDouble(), 1e-9) << f.seccion.toStdString();
            EXPECT_NEAR(atlas::valor(f, Medida::Participacion), e.at(2).toDouble(), 1e-9) << f.seccion.toStdString();
            EXPECT_NEAR(atlas::valor(f, Medida::Porcentaje), e.at(3).toDouble(), 1e-9);
            // Cambio must have a value exactly when the SQL swing is not null.
            ASSERT_EQ(atlas::tieneValor(f, Medida::Cambio), !e.at(4).isNull());
            if (!e.at(4).isNull()) {
                EXPECT_NEAR(atlas::valor(f, Medida::Cambio), e.at(4).toDouble(), 1e-9);
            }
            EXPECT_NEAR(atlas::valor(f, Medida::Volatilidad), e.at(5).toDouble(), 1e-9);
            EXPECT_NEAR(atlas::valor(f, Medida::Rentabilidad), e.at(6).toDouble(), 1e-9);
            if (municipio) {
                EXPECT_EQ(f.municipio, 14);
            }
        }
    }
}

TEST(AtlasTest, CifrasDelEstadoDePruebaYSeccionesSinDatos) {
    REQUIERE_BASE();
    prueba::AtlasDePrueba estado;
    atlas::Consulta c;
    c.partido = 2;
    const QVector<atlas::Fila> filas = filasDe(c);
    // The test state holds three sections plus a "Total" row; the statement must leave out the
    // "Total" row.
    ASSERT_EQ(filas.size(), 3);  // never the "Total" row
    const atlas::Fila &a = filas.at(0), &b = filas.at(1), &d = filas.at(2);
    EXPECT_EQ(a.seccion, QStringLiteral("0101"));
    EXPECT_EQ(a.ganador, 1);
    EXPECT_EQ(a.segundo, 2);
    // 15.0 is PAN's share minus PRI's in 0101. cambio() −10.0 is PRI's 30.0 in 2012 minus its 40.0
    // in 2009.
    EXPECT_DOUBLE_EQ(a.margen(), 15.0);
    EXPECT_DOUBLE_EQ(a.participacion(), 60.0);
    EXPECT_DOUBLE_EQ(a.cambio(), -10.0);
    EXPECT_DOUBLE_EQ(a.volatilidad, 12.5);
    EXPECT_DOUBLE_EQ(a.rentabilidad, 33.0);
    EXPECT_EQ(b.ganador, 2);
    EXPECT_DOUBLE_EQ(b.margen(), 2.0);
    EXPECT_DOUBLE_EQ(b.cambio(), 5.0);
    // d is 0201 in municipality 2. It has no 2009 or analysis figures, so Cambio and Volatilidad
    // have no value.
    EXPECT_EQ(d.municipio, 2);
    EXPECT_EQ(d.ganador, 3);
    EXPECT_DOUBLE_EQ(d.margen(), 5.0);
    EXPECT_DOUBLE_EQ(d.participacion(), 70.0);
    EXPECT_FALSE(atlas::tieneValor(d, atlas::Medida::Cambio));
    EXPECT_FALSE(atlas::tieneValor(d, atlas::Medida::Volatilidad));
    // A row with no value for the measure is painted in colorSinDatos, not in any class colour of
    // the scale.
    EXPECT_EQ(atlas::colorDe(d, atlas::escala(atlas::Medida::Volatilidad, atlas::Cortes::Fijos, filas, c.eleccion, 2),
                             c.eleccion),
              atlas::colorSinDatos());

    // One municipality; a district of it.
    c.municipio = 2;
    // Municipality 2 has only section 0201.
    EXPECT_EQ(filasDe(c).size(), 1);
    c.municipio = 1;
    c.distrito = 2;
    // No section of municipality 1 is in district 2; an empty scope gives no rows instead of an
    // error.
    EXPECT_TRUE(filasDe(c).isEmpty());
}

TEST(AtlasTest, CortesColoresYTextosDeLasClases) {
    using atlas::Cortes;
    using atlas::Medida;
    QVector<atlas::Fila> filas;
    // lista 100 and emitidos v make row v's turnout exactly v%, so the values are 1 to 100.
    for (int v = 1; v <= 100; ++v) {
        atlas::Fila f;
        f.seccion = QString::number(v);
        f.lista = 100;
        f.emitidos = v;
        filas << f;
    }
    // Quintiles of 1..100, between neighbours, one decimal.
    const atlas::Escala q = atlas::escala(Medida::Participacion, Cortes::Cuantiles, filas, Eleccion::Diputados, 1);
    EXPECT_EQ(q.cortes, (QVector<double>{20.8, 40.6, 60.4, 80.2}));
    // Four breaks give five labels: below the first break, three ranges, and the last break "o
    // más".
    EXPECT_EQ(q.textos, (QStringList{QStringLiteral("menos de 20.8"), QStringLiteral("20.8 a 40.6"),
                                     QStringLiteral("40.6 a 60.4"), QStringLiteral("60.4 a 80.2"),
                                     QStringLiteral("80.2 o más")}));
    EXPECT_EQ(q.colores.size(), 5);

    // Fixed breaks: a value on a break belongs to the class above it.
    const atlas::Escala m = atlas::escala(Medida::Margen, Cortes::Fijos, filas, Eleccion::Diputados, 1);
    // Fixed margin breaks do not depend on the rows: 5, 10, 20, 30.
    EXPECT_EQ(m.cortes, (QVector<double>{5, 10, 20, 30}));
    // The class is the number of breaks at or below v: 5.0 gives 1, 19.9 gives 2, and 30.0 or more
    // gives 4.
    for (const auto& [v, clase] : {std::pair{0.0, 0}, {4.99, 0}, {5.0, 1}, {19.9, 2}, {30.0, 4}, {80.0, 4}})
        EXPECT_EQ(m.clase(v), clase) << v;

    // The margin in the winner's colour: the closest palest, from 30 points on the party's own.
    atlas::Fila pri;
    // Margin 50 − 15 = 35 falls in the top class (30 or more), which gets party 2's full colour.
    pri.ganador = 2;
    pri.porcentajeGanador = 50;
    pri.porcentajeSegundo = 15;
    EXPECT_EQ(atlas::colorDe(pri, m, Eleccion::Diputados), QColor(255, 0, 0));
    // Margin 50 − 48 = 2 falls in class 0, the palest tint of the same colour.
    pri.porcentajeSegundo = 48;
    EXPECT_EQ(atlas::colorDe(pri, m, Eleccion::Diputados), QColor(255, 209, 209));
    atlas::Fila nadie;
    // A default Fila has no winner and gets grey, not a party tint.
    EXPECT_EQ(atlas::colorDe(nadie, m, Eleccion::Diputados), QColor(0xd9, 0xd9, 0xd9));

    // The swing's quantiles mirror around 0: thirds of the sizes |v| = 1 2 3 4 9 12 are 2.7 and 5.7.
    QVector<atlas::Fila> cambios;
    for (double v : {-9.0, -3.0, -1.0, 2.0, 4.0, 12.0}) {
        atlas::Fila f;
        // Both flags are set, so the swing porcentajePartido − porcentajeComparado equals v and
        // has a value.
        f.hayPartido = f.hayComparado = true;
        f.porcentajePartido = 20 + v;
        f.porcentajeComparado = 20;
        cambios << f;
    }
    const atlas::Escala s = atlas::escala(Medida::Cambio, Cortes::Cuantiles, cambios, Eleccion::Diputados, 2);
    ASSERT_EQ(s.cortes.size(), 5);
    // The sorted sizes are 1 2 3 4 9 12. At position 5/3 the value is 2 + 0.67×1 ≈ 2.7, and at
    // 10/3 it is 4 + 0.33×5 ≈ 5.7. Mirrored around 0, this gives five breaks and six classes.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(s.cortes.at(k), (QVector<double>{-5.7, -2.7, 0, 2.7, 5.7}).at(k), 1e-9);
    // −9 lies below −5.7, so it is in class 0. 12 lies above 5.7, so it is in class 5.
    EXPECT_EQ(atlas::colorDe(cambios.at(0), s, Eleccion::Diputados), QColor(QStringLiteral("#b2182b")));  // lost most
    EXPECT_EQ(atlas::colorDe(cambios.at(5), s, Eleccion::Diputados), QColor(QStringLiteral("#2166ac")));  // gained most
    // 0 sits on the middle break and, as with fixed breaks, belongs to the class above it.
    EXPECT_EQ(s.clase(0.0), 3);  // no change: the palest blue, beside the palest red
    EXPECT_EQ(s.colores.at(2), QColor(QStringLiteral("#fddbc7")));
    EXPECT_EQ(s.colores.at(3), QColor(QStringLiteral("#d1e5f0")));

    // Every value equal: one class that says it.
    const atlas::Escala una =
        atlas::escala(Medida::Participacion, Cortes::Cuantiles, filas.mid(0, 1), Eleccion::Diputados, 1);
    // A single row gives one class, labelled with the shared value.
    EXPECT_EQ(una.textos, QStringList{QStringLiteral("todas: 1.0")});
}

TEST(AtlasTest, ContornosDelServidorProyectadosConformes) {
    REQUIERE_BASE();
    prueba::GeoDePrueba geo;
    // The arguments are section, municipality and district. 0001 and 0002 are tenth-of-a-degree
    // squares, with 0002 one tenth further north.
    geo.cuadro(QStringLiteral("0001"), 1, 1, -100.0, 20.0, 0.1)
        .cuadro(QStringLiteral("0002"), 1, 2, -100.0, 20.1, 0.1)
        .agregar(QStringLiteral("0003"), 2, 3,
                 QStringLiteral("MULTIPOLYGON(((-99.9 20,-99.8 20,-99.8 20.1,-99.9 20)),((-99.7 20,-99.6 20,-99.6 20.1,-99.7 20)))"))
        .agregar(QStringLiteral("0004"), 2, 3,
                 QStringLiteral("POLYGON((-99.5 20,-99.3 20,-99.3 20.2,-99.5 20.2,-99.5 20),(-99.45 20.05,-99.35 20.05,-99.35 20.15,-99.45 20.15,-99.45 20.05))"));
    const atlas::Geometria g = geometria();
    ASSERT_EQ(g.formas().size(), 4);
    const QRectF a = g.formas().at(g.indice(QStringLiteral("0001"))).contorno.boundingRect();
    const QRectF b = g.formas().at(g.indice(QStringLiteral("0002"))).contorno.boundingRect();
    // A tenth of a degree at 20 degrees north: about 10.46 km east-west, 11.07 km north-south.
    EXPECT_NEAR(a.width(), 10463, 30);
    EXPECT_NEAR(a.height(), 11070, 30);
    // y grows downward in the drawing, so the more northern square has the smaller top.
    EXPECT_LT(b.top(), a.top());  // north is up
    // Both parts of the multipolygon are kept as separate subpaths.
    EXPECT_EQ(g.formas().at(g.indice(QStringLiteral("0003"))).contorno.toSubpathPolygons().size(), 2);
    // The hole stays a hole.
    const atlas::Forma& conHueco = g.formas().at(g.indice(QStringLiteral("0004")));
    // The bounding box centre of 0004 is (−99.4, 20.1), inside the inner ring, so contains() being
    // false shows that the ring is still a hole.
    EXPECT_FALSE(conHueco.contorno.contains(conHueco.contorno.boundingRect().center()));
    // The area's sections, the same projection.
    const atlas::Geometria dos = g.area(2, 0);
    EXPECT_EQ(dos.formas().size(), 2);
    // The municipality 2 subset keeps the whole state's coordinates, so its first outline matches
    // the whole set's third one (0003) exactly.
    EXPECT_EQ(dos.formas().at(0).contorno.boundingRect(), g.formas().at(2).contorno.boundingRect());
    // Read from the server again, filtered to municipality 1, district 2: only 0002.
    EXPECT_EQ(geometria(1, 2).formas().size(), 1);

    geo.agregar(QStringLiteral("0005"), 2, 3, QStringLiteral("POINT(-99 20)"));
    try {
        geometria();
        // Reached only if no exception was thrown. An exception of another type would escape the
        // catch and fail the test on its own.
        ADD_FAILURE() << "a point read as an outline";
    } catch (const ErrorAplicacion& e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("El contorno de la sección 0005 no es un polígono ni un multipolígono."));
    }
}

TEST(AtlasTest, CsvGeoJsonYGeoPackageDeLoQueSeMuestra) {
    REQUIERE_BASE();
    prueba::AtlasDePrueba estado;
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas"));
    atlas::Vista v;
    v.consulta.partido = 2;
    v.medida = atlas::Medida::Cambio;
    v.filas = filasDe(v.consulta);
    v.geometria = geometria();
    v.escala = atlas::escala(v.medida, atlas::Cortes::Fijos, v.filas, v.consulta.eleccion, 2);
    v.area = QStringLiteral("Todo el estado");

    const QString csv = carpeta.ruta() + QStringLiteral("atlas.csv");
    atlas::escribirCsv(csv, v);
    const QList<QStringList> filas = lectura::leerCsv(csv);
    // A header plus one line per row of figures (3). The outline 0999, which has no figures, gets
    // no CSV line.
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas.at(0).mid(0, 10),
              (QStringList{QStringLiteral("Sección"), QStringLiteral("Municipio"), QStringLiteral("Distrito"),
                           QStringLiteral("Ganador"), QStringLiteral("Segundo"), QStringLiteral("Margen (puntos)"),
                           QStringLiteral("Participación (%)"), QStringLiteral("PRI 2012 (%)"),
                           QStringLiteral("PRI 2009 (%)"), QStringLiteral("Cambio (puntos)")}));
    // After the header's ten columns come volatility 12.5, rentabilidad 33.0, the mapped value
    // −10.0 and the class label. The label starts with '-', so it is written with a leading
    // apostrophe.
    EXPECT_EQ(filas.at(1), (QStringList{QStringLiteral("0101"), catalogos::municipio(1), QStringLiteral("1"),
                                        QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("15.0"),
                                        QStringLiteral("60.0"), QStringLiteral("30.0"), QStringLiteral("40.0"),
                                        QStringLiteral("-10.0"), QStringLiteral("12.5"), QStringLiteral("33.0"),
                                        QStringLiteral("-10.0"),
                                        QStringLiteral("'-10.0 a -5.0")}));  // a text, never read as a formula
    // Row 0201 is empty from the 2009 share on, and its class reads "Sin datos".
    EXPECT_EQ(filas.at(3).mid(8), (QStringList{QString(), QString(), QString(), QString(), QString(),
                                                QStringLiteral("Sin datos")}));

    // GeoJSON: every outline, its figures typed, the colour the map paints.
    const QString json = carpeta.ruta() + QStringLiteral("atlas.geojson");
    // The same call writes the GeoJSON here and the GeoPackage below; only the file name differs.
    atlas::escribirCapa(json, v);
    const QJsonObject leido = lectura::leerGeoJson(json);
    const QJsonArray elementos = leido.value(QStringLiteral("features")).toArray();
    // One feature per outline, including 0999, which has no row of figures.
    ASSERT_EQ(elementos.size(), 4);
    QHash<QString, QJsonObject> porSeccion;
    for (const QJsonValue& e : elementos) {
        const QJsonObject o = e.toObject();
        porSeccion.insert(o.value(QStringLiteral("properties")).toObject().value(QStringLiteral("seccion")).toString(), o);
        EXPECT_TRUE(o.value(QStringLiteral("valida")).toBool());
        EXPECT_TRUE(o.value(QStringLiteral("antihorario")).toBool());
    }
    const QJsonObject p = porSeccion.value(QStringLiteral("0102")).value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(p.value(QStringLiteral("cambio_puntos")).toDouble(), 5.0);
    EXPECT_EQ(p.value(QStringLiteral("municipio")).toInt(), 1);
    // 5.0 lies on a break, so it falls in the class above it, "5.0 a 10.0".
    EXPECT_EQ(p.value(QStringLiteral("clase")).toString(), QStringLiteral("5.0 a 10.0"));
    EXPECT_EQ(p.value(QStringLiteral("color")).toString(), QStringLiteral("#67a9cf"));
    const QJsonObject sin = porSeccion.value(QStringLiteral("0999")).value(QStringLiteral("properties")).toObject();
    // 0999 has no figures, so its value is null and its class is "Sin datos".
    EXPECT_TRUE(sin.value(QStringLiteral("valor")).isNull());
    EXPECT_EQ(sin.value(QStringLiteral("clase")).toString(), QStringLiteral("Sin datos"));
    // A square of a hundredth of a degree: the coordinates are longitude and latitude.
    const QJsonArray centro = porSeccion.value(QStringLiteral("0101")).value(QStringLiteral("centro")).toArray();
    // The centre lies within the first hundredth of a degree north-east of (−100, 20), which shows
    // the layer holds degrees, not the projected metres.
    EXPECT_GT(centro.at(0).toDouble(), -100.0);
    EXPECT_LT(centro.at(0).toDouble(), -99.99);
    EXPECT_GT(centro.at(1).toDouble(), 20.0);
    EXPECT_LT(centro.at(1).toDouble(), 20.01);

    // GeoPackage: a SQLite file with the layer in SRID 4326.
    const QString gpkg = carpeta.ruta() + QStringLiteral("atlas.gpkg");
    atlas::escribirCapa(gpkg, v);
    // The swing sum is −10 + 5 = −5 because SQL sum skips 0201's null. The count of 4 includes
    // 0999. The class is stored without the apostrophe that the CSV adds.
    EXPECT_EQ(python(QStringLiteral("import sqlite3,sys\n"
                                    "c=sqlite3.connect(sys.argv[1])\n"
                                    "print(c.execute('select srs_id from gpkg_geometry_columns where table_name=\"atlas_secciones\"').fetchone()[0])\n"
                                    "print(c.execute('select count(*), sum(cambio_puntos) from atlas_secciones').fetchone())\n"
                                    "print(c.execute('select clase from atlas_secciones where seccion=\"0101\"').fetchone()[0])"),
                     gpkg),
              QStringLiteral("4326\n(4, -5.0)\n-10.0 a -5.0"));
    // Nothing else left in the folder (the temporary names are gone).
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("atlas.csv"), QStringLiteral("atlas.geojson"), QStringLiteral("atlas.gpkg")}));
}
