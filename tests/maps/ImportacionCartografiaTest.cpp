// The cartography import (maps/ImportacionCartografia.h) on fixtures made
// with GDAL: every format stores the fixture's areas and places, bad input
// is refused with its message and changes nothing, differences with the
// database wait for the user's word, and the import is one transaction.
// Last, the command-line import (tools/importar_cartografia).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "maps/CartografiaDePrueba.h"
#include "maps/ImportacionCartografia.h"

using namespace cartografia;
using namespace prueba;

namespace {

// The area of one section's square, in m² because the fixture is in UTM metres. The municipality,
// district and state totals below are multiples of it.
constexpr double kArea = kLadoM * kLadoM;

struct Lugar {
    double lon, lat;
};
// The centres of the sections in longitude/latitude (PROJ's own figures for
// their UTM centres; 0101 lies on the zone's central meridian).
const QHash<QString, Lugar> kCentros{{QStringLiteral("0101"), {-105.0, 20.5016908}},
                                     {QStringLiteral("0102"), {-104.9808190, 20.5016898}},
                                     {QStringLiteral("0201"), {-104.9616380, 20.5016866}}};

// Prepares and saves in one step. Without aceptar the warnings must be empty. That check does not
// stop the test, so the save still runs and the later checks show its effect. With aceptar the
// warnings are not looked at.
void importar(const Pedido& pedido, bool aceptar = false) {
    ImportacionCartografia importacion(datosDePrueba().db1, *datosDePrueba().QGeneral);
    importacion.preparar(pedido);
    if (!aceptar) {
        EXPECT_EQ(importacion.advertencias(), QString());
    }
    importacion.guardar();
}

// Key -> area (m², in UTM) of what a table holds.
QMap<QString, double> areas(const QString& tabla, const QString& clave) {
    // QMap keeps one area per key, the last row read for a repeated key. It also sorts the keys,
    // and the key-list comparisons depend on that.
    QMap<QString, double> r;
    for (const QVariantList& f : consultar(QStringLiteral("select %1, ST_AsWKB(geom) from %2").arg(clave, tabla)))
        r.insert(f.at(0).toString(), areaUtm(f.at(1).toByteArray()));
    return r;
}

void esperarArea(double area, double esperada, const QString& que) {
    // The tolerance is 0.1% of the expected area: an expected 1,000,000 m² may be off by 1,000 m².
    EXPECT_NEAR(area, esperada, esperada * 0.001) << qPrintable(que);
}

// The state as stored: the sections with their municipality, district,
// area and centre; the municipalities, districts and the state's areas.
void comprobarEstadoGuardado() {
    // Sorted by key so that row i matches zonas[i]. The centroid and SRID are read from the stored
    // geometry, in longitude/latitude.
    const auto secciones = consultar(QStringLiteral(
        "select seccion, municipio, distrito, ST_AsWKB(geom), ST_X(ST_Centroid(geom)), ST_Y(ST_Centroid(geom)), "
        "ST_SRID(geom) from geo_secciones order by seccion"));
    // ASSERT returns from this helper only, so the calling test goes on with its other cases.
    ASSERT_EQ(secciones.size(), 3);
    const QStringList zonas{QStringLiteral("0101 1 1"), QStringLiteral("0102 1 1"), QStringLiteral("0201 2 2")};
    for (int i = 0; i < 3; ++i) {
        const QVariantList& s = secciones.at(i);
        const QString clave = s.at(0).toString();
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(clave, s.at(1).toString(), s.at(2).toString()), zonas.at(i));
        esperarArea(areaUtm(s.at(3).toByteArray()), kArea, clave);
        // 2e-5 degrees is about 2 m on the ground, so each centre must land within metres of its
        // figure.
        EXPECT_NEAR(s.at(4).toDouble(), kCentros.value(clave).lon, 2e-5) << qPrintable(clave);
        EXPECT_NEAR(s.at(5).toDouble(), kCentros.value(clave).lat, 2e-5) << qPrintable(clave);
        EXPECT_TRUE(valida(s.at(3).toByteArray())) << qPrintable(clave);
        // Every stored section is in SRID kWgs84, whatever system the file used.
        EXPECT_EQ(s.at(6).toInt(), kWgs84);
    }
    // Municipality and district 1 each hold 0101 and 0102, so twice one square. Number 2 holds
    // only 0201.
    for (const auto& [tabla, clave] : {std::pair{"geo_municipios", "municipio"}, std::pair{"geo_distritos", "distrito"}}) {
        const QMap<QString, double> a = areas(QString::fromLatin1(tabla), QString::fromLatin1(clave));
        EXPECT_EQ(a.keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << tabla;
        esperarArea(a.value(QStringLiteral("1")), 2 * kArea, QString::fromLatin1(tabla));
        esperarArea(a.value(QStringLiteral("2")), kArea, QString::fromLatin1(tabla));
    }
    // The state is a single row, id 1, covering all three squares.
    const QMap<QString, double> estado = areas(QStringLiteral("geo_estado"), QStringLiteral("id"));
    EXPECT_EQ(estado.keys(), QStringList{QStringLiteral("1")});
    esperarArea(estado.value(QStringLiteral("1")), 3 * kArea, QStringLiteral("estado"));
}

}  // namespace

TEST(ImportacionCartografia, CadaFormatoGuardaLasAreasYLosLugaresDelArchivo) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    struct Caso {
        const char* nombre;
        std::function<QString()> escribir;  // the fixture; returns the file to import
        // Left empty, the layers are found by their default names.
        std::array<Origen, kNiveles> origenes;
    };
    const auto sinOrigenes = std::array<Origen, kNiveles>{};
    const QVector<Caso> casos{
        {"GeoPackage en UTM, las capas de nombre predeterminado",
         [&] {
             const QString ruta = dir.filePath(QStringLiteral("estado.gpkg"));
             escribirCapas(ruta, "GPKG", capasDelEstado());
             return ruta;
         },
         sinOrigenes},
        {"GeoPackage: los municipios y distritos con su clave por identificador de elemento",
         [&] {
             QVector<CapaDePrueba> capas = capasDelEstado();
             // Layers 1 and 2, municipalities and districts, keep their key as the feature id
             // instead of in a field.
             capas[1].claveEsFid = capas[2].claveEsFid = true;
             const QString ruta = dir.filePath(QStringLiteral("fid.gpkg"));
             escribirCapas(ruta, "GPKG", capas);
             return ruta;
         },
         sinOrigenes},
        {"Shapefile en UTM, solo las secciones: municipios y distritos unidos de ellas",
         [&] {
             // Only the sections layer is written, into the shp directory. The imported file is
             // the secciones.shp the driver creates there, so municipalities and districts must
             // come from joining sections.
             escribirCapas(dir.filePath(QStringLiteral("shp")), "ESRI Shapefile", {capasDelEstado().first()});
             return dir.filePath(QStringLiteral("shp/secciones.shp"));
         },
         sinOrigenes},
        {"GeoJSON en longitud y latitud, su única capa con claves enteras",
         [&] {
             // A lone layer with a different name and an upper-case key field, in degrees.
             CapaDePrueba capa{QStringLiteral("limites"), QStringLiteral("SECCION"), {}, kWgs84};
             const QVector<CapaDePrueba> enGrados = capasDelEstado(kWgs84);
             // Keys become integers: "0101".toInt() is 101, yet the stored sections must still
             // come out as 0101.
             for (const auto& [clave, wkt] : enGrados.first().elementos) capa.elementos.push_back({clave.toInt(), wkt});
             const QString ruta = dir.filePath(QStringLiteral("limites.geojson"));
             escribirCapas(ruta, "GeoJSON", {capa});
             return ruta;
         },
         sinOrigenes},
        {"KML, capas y campos indicados",
         [&] {
             QVector<CapaDePrueba> capas = capasDelEstado(kWgs84);
             const QStringList nombres{QStringLiteral("Secciones_2024"), QStringLiteral("Municipios_2024"),
                                       QStringLiteral("Distritos_2024")};
             // Each layer gets a dated name and keeps its key in the Name field as a string, so
             // only the explicit layer:field sources below name them.
             for (int i = 0; i < capas.size(); ++i) {
                 capas[i].nombre = nombres.at(i);
                 capas[i].campo = QStringLiteral("Name");
                 for (auto& e : capas[i].elementos) e.first = e.first.toString();
             }
             const QString ruta = dir.filePath(QStringLiteral("estado.kml"));
             escribirCapas(ruta, "KML", capas);
             return ruta;
         },
         {Origen::desdeTexto(QStringLiteral("Secciones_2024:Name")), Origen::desdeTexto(QStringLiteral("Municipios_2024:Name")),
          Origen::desdeTexto(QStringLiteral("Distritos_2024:Name"))}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets its own EstadoDePrueba, destroyed before the next case.
        EstadoDePrueba estado;
        const QString archivo = caso.escribir();
        // A throw is a fatal failure that ends the whole test, not only this case.
        ASSERT_NO_THROW(importar({archivo, caso.origenes}));
        comprobarEstadoGuardado();
    }
}

TEST(ImportacionCartografia, LaEntradaMalaDaSuMensajeYNoCambiaNada) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    const QString gpkg = dir.filePath(QStringLiteral("estado.gpkg"));
    escribirCapas(gpkg, "GPKG", capasDelEstado());
    // The state with its sections' layer replaced.
    auto conSecciones = [&](const QString& nombre, const CapaDePrueba& secciones) {
        QVector<CapaDePrueba> capas = capasDelEstado();
        capas[0] = secciones;
        const QString ruta = dir.filePath(nombre);
        escribirCapas(ruta, "GPKG", capas);
        return ruta;
    };
    CapaDePrueba conLinea = capasDelEstado().first();
    // The second element, 0102, becomes a line, and the message reports it as 0102 (Line String).
    conLinea.elementos[1].second = QStringLiteral("LINESTRING(501000 2266000,503000 2268000)");
    CapaDePrueba sinClave = capasDelEstado().first();
    // A blank key on the third element. The message counts from one, so index 2 is reported as
    // elemento 3.
    sinClave.elementos[2].first = QStringLiteral(" ");
    CapaDePrueba vacia{QStringLiteral("secciones"), QStringLiteral("seccion"), {}};

    struct Caso {
        const char* nombre;
        std::function<QString()> archivo;
        std::array<Origen, kNiveles> origenes;
        QString mensaje;
    };
    const QVector<Caso> casos{
        {"no es un archivo vectorial",
         [&] {
             const QString ruta = dir.filePath(QStringLiteral("texto.gpkg"));
             QFile f(ruta);
             // Plain text under a .gpkg name, so the extension alone is not enough to pass.
             f.open(QIODevice::WriteOnly);
             f.write("esto no es cartografía\n");
             return ruta;
         },
         {},
         QStringLiteral("- No es un archivo de cartografía vectorial que GDAL pueda leer (Shapefile, GeoPackage, "
                        "GeoJSON, KML...)")},
        {"el archivo no existe", [&] { return dir.filePath(QStringLiteral("no-existe.shp")); }, {},
         QStringLiteral("- El archivo no existe.")},
        {"una capa que no existe", [&] { return gpkg; },
         {Origen::desdeTexto(QStringLiteral("secciones")), Origen::desdeTexto(QStringLiteral("mpios:clave"))},
         QStringLiteral("- La capa «mpios» (municipios) no existe en el archivo (capas: secciones, municipios, "
                        "distritos).")},
        {"un campo que no existe", [&] { return gpkg; }, {Origen::desdeTexto(QStringLiteral("secciones:clave"))},
         QStringLiteral("- La capa «secciones» no tiene el campo «clave» (campos: fid, seccion).")},
        {"sin sistema de coordenadas",
         [&] {
             CapaDePrueba capa = capasDelEstado().first();
             // EPSG 0 writes the shapefile with no .prj.
             capa.epsg = 0;
             escribirCapas(dir.filePath(QStringLiteral("sin-prj")), "ESRI Shapefile", {capa});
             return dir.filePath(QStringLiteral("sin-prj/secciones.shp"));
         },
         {},
         QStringLiteral("- La capa «secciones» no tiene sistema de coordenadas: sin él no se sabe dónde está (en un "
                        "Shapefile falta el archivo .prj).")},
        {"una geometría que no es un polígono", [&] { return conSecciones(QStringLiteral("linea.gpkg"), conLinea); }, {},
         QStringLiteral("- Geometrías que no son polígonos en la capa «secciones» (1): 0102 (Line String)")},
        {"un elemento sin clave", [&] { return conSecciones(QStringLiteral("sin-clave.gpkg"), sinClave); }, {},
         QStringLiteral("- Elementos sin clave en la capa «secciones» (1): elemento 3")},
        {"una capa vacía", [&] { return conSecciones(QStringLiteral("vacia.gpkg"), vacia); }, {},
         QStringLiteral("- La capa «secciones» no tiene elementos.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EstadoDePrueba estado;
        // The fingerprint is taken before the fixture is written and again after the failed save,
        // so a change by either preparar or guardar shows.
        const QString antes = EstadoDePrueba::huella();
        const QString archivo = caso.archivo();
        ImportacionCartografia importacion(datosDePrueba().db1, *datosDePrueba().QGeneral);
        try {
            importacion.preparar({archivo, caso.origenes});
            // Reached only if preparar returned. The guardar check below still runs.
            ADD_FAILURE() << "no error";
        } catch (const ErrorCartografia& e) {
            // Every refusal starts with the same header, naming the file with native separators.
            // The case's own line follows it.
            EXPECT_TRUE(e.mensaje().startsWith(QStringLiteral("No se importó la cartografía del archivo «%1»; nada cambió:\n")
                                                   .arg(QDir::toNativeSeparators(archivo))))
                << qPrintable(e.mensaje());
            EXPECT_TRUE(e.mensaje().contains(caso.mensaje)) << qPrintable(e.mensaje());
        }
        // After a refused preparar, guardar must refuse as well.
        EXPECT_THROW(importacion.guardar(), ErrorCartografia);
        EXPECT_EQ(EstadoDePrueba::huella(), antes);
    }
}

// Keys that are not the database's, a repeated one, a missing section and an
// invalid outline: listed, nothing changed until the user agrees; then the
// foreign key is left out, the repeated outlines joined, the invalid one repaired.
TEST(ImportacionCartografia, LasDiferenciasConLaBaseEsperanElSiDelUsuario) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    QVector<CapaDePrueba> capas = capasDelEstado();
    // The second outline, keyed 101, is an L shape of 3 km² (a 1 km by 2 km strip plus a 1 km²
    // step). It must be joined with the first 0101 outline into one section's area, so 101 is
    // taken as 0101.
    capas[0].elementos = {
        {QStringLiteral("0101"), cuadro(499000, kSur, 1000)},
        {QStringLiteral("101"), QStringLiteral("POLYGON((500000 2266000,501000 2266000,501000 2268000,499000 2268000,499000 "
                                               "2267000,500000 2267000,500000 2266000))")},
        // A bow-tie: its two triangles are 1 km² each.
        {QStringLiteral("0102"), QStringLiteral("POLYGON((501000 2266000,503000 2268000,503000 2266000,501000 2268000,501000 "
                                                "2266000))")},
        {QStringLiteral("9999"), cuadro(505000, kSur)},
    };
    const QString archivo = dir.filePath(QStringLiteral("diferencias.gpkg"));
    escribirCapas(archivo, "GPKG", capas);

    EstadoDePrueba estado;
    const QString antes = EstadoDePrueba::huella();
    ImportacionCartografia importacion(datosDePrueba().db1, *datosDePrueba().QGeneral);
    // Preparing checks everything but writes nothing: the fingerprint below must still match.
    importacion.preparar({archivo, {}});
    // The warnings come in a fixed order, each with its count: repairs, foreign keys, repeats,
    // then missing sections.
    EXPECT_EQ(importacion.advertencias(),
              QStringLiteral("La cartografía del archivo «%1» no coincide del todo con la base de datos:\n"
                             "- Geometrías inválidas reparadas (GEOS MakeValid) en la capa «secciones» (1): 0102\n"
                             "- Secciones del archivo que no existen en la base de datos (se omiten) (1): 9999\n"
                             "- Secciones repetidas en el archivo (sus contornos se unen en uno) (1): 0101\n"
                             "- Secciones de la base de datos sin contorno en el archivo (quedan sin dibujar) (1): 0201")
                  .arg(QDir::toNativeSeparators(archivo)));
    EXPECT_EQ(EstadoDePrueba::huella(), antes);

    // Accepting means calling guardar despite the warnings. Nothing else is needed.
    importacion.guardar();
    const QMap<QString, double> a = areas(QStringLiteral("geo_secciones"), QStringLiteral("seccion"));
    // 9999 is left out, and 0201 gets no row.
    EXPECT_EQ(a.keys(), (QStringList{QStringLiteral("0101"), QStringLiteral("0102")}));
    esperarArea(a.value(QStringLiteral("0101")), kArea, QStringLiteral("0101, sus dos partes unidas"));
    // The repaired bow-tie keeps its two 1 km² triangles, half a section.
    esperarArea(a.value(QStringLiteral("0102")), kArea / 2, QStringLiteral("0102, reparada"));
    for (const QVariantList& f : consultar(QStringLiteral("select seccion, ST_AsWKB(geom) from geo_secciones")))
        EXPECT_TRUE(valida(f.at(1).toByteArray())) << qPrintable(f.at(0).toString());
    // The joined outlines must come out as one POLYGON, not a geometry of several parts.
    EXPECT_EQ(consultar(QStringLiteral("select ST_GeometryType(geom) from geo_secciones where seccion='0101'")).value(0).value(0).toString(),
              QStringLiteral("POLYGON"));
}

TEST(ImportacionCartografia, LasCoordenadas3DOMedidasSeGuardanEn2D) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    QVector<CapaDePrueba> capas = capasDelEstado();
    // The height and measure are put before each comma and before the closing )), so every vertex
    // ends with 1500 7.
    for (auto& e : capas[0].elementos) {
        // A height of 1500 m and a measure of 7 at every vertex.
        e.second = e.second.replace(QStringLiteral("POLYGON(("), QStringLiteral("POLYGON ZM(("))
                       .replace(QStringLiteral(","), QStringLiteral(" 1500 7,"))
                       .replace(QStringLiteral("))"), QStringLiteral(" 1500 7))"));
    }
    const QString archivo = dir.filePath(QStringLiteral("zm.gpkg"));
    escribirCapas(archivo, "GPKG", capas);
    EstadoDePrueba estado;
    ImportacionCartografia importacion(datosDePrueba().db1, *datosDePrueba().QGeneral);
    importacion.preparar({archivo, {}});
    // All three section elements are counted in one note. The conversion is a note, not a warning.
    EXPECT_EQ(importacion.notas(),
              QStringList{QStringLiteral("3 elementos de la capa «secciones» tenían coordenadas 3-D o medidas: se guardan en 2-D.")});
    EXPECT_EQ(importacion.advertencias(), QString());
    importacion.guardar();
    comprobarEstadoGuardado();
}

// The previous cartography stays when the server refuses any statement of
// the import: here the state's table only takes points.
TEST(ImportacionCartografia, UnFalloAlGuardarDejaLaCartografiaAnterior) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("estado.gpkg"));
    escribirCapas(archivo, "GPKG", capasDelEstado());
    EstadoDePrueba estado;
    // The temporary geo_estado is recreated with a point-only column, so the server refuses the
    // state's polygon.
    ejecutar(QStringLiteral("drop temporary table geo_estado"));
    ejecutar(QStringLiteral("create temporary table geo_estado (id tinyint not null primary key, geom point not null)"));
    // A row that must survive, so the fingerprint has something to compare.
    ejecutar(QStringLiteral("insert into geo_estado values (1, ST_GeomFromText('POINT(-100 20)', 4326))"));
    const QString antes = EstadoDePrueba::huella();

    ImportacionCartografia importacion(datosDePrueba().db1, *datosDePrueba().QGeneral);
    importacion.preparar({archivo, {}});
    EXPECT_THROW(importacion.guardar(), ErrorBaseDatos);
    EXPECT_EQ(EstadoDePrueba::huella(), antes);
    // The staged rows went with the failure.
    EXPECT_THROW(consultar(QStringLiteral("select count(*) from carto_secciones")), ErrorBaseDatos);
}

TEST(ImportacionCartografia, LaLineaDeOrdenesNoCambiaNadaSinPermisoYLoDice) {
    REQUIERE_BASE();
    QTemporaryDir dir;
    QVector<CapaDePrueba> capas = capasDelEstado();
    // 99999 is not a section of the database, so the tool must stop at its warning.
    capas[0].elementos.push_back({QStringLiteral("99999"), cuadro(505000, kSur)});
    const QString archivo = dir.filePath(QStringLiteral("ajena.gpkg"));
    escribirCapas(archivo, "GPKG", capas);
    // No EstadoDePrueba here. The tool runs in its own process on the loaded state, whose
    // fingerprint must end unchanged.
    const QString antes = EstadoDePrueba::huella();  // the loaded state's cartography

    auto correr = [](const QStringList& argumentos) {
        QProcess p;
        // The tool is expected beside the test binary, and each run may take up to two minutes.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/importar_cartografia"), argumentos);
        EXPECT_TRUE(p.waitForFinished(120000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const auto [codigo, error] = correr({archivo});
    EXPECT_EQ(codigo, 1);
    // Whatever else of the file the loaded state lacks, the foreign key is listed last.
    EXPECT_TRUE(error.contains(QRegularExpression(
        QStringLiteral("\n- Secciones del archivo que no existen en la base de datos \\(se omiten\\) \\(\\d\\): (.*, )?99999\n"))))
        << qPrintable(error);
    // Without --accept-warnings the tool exits with 1 and says in English how to go on.
    EXPECT_TRUE(error.contains(QStringLiteral("Nothing was changed. Run again with --accept-warnings"))) << qPrintable(error);

    const auto [codigoMalo, errorMalo] = correr({dir.filePath(QStringLiteral("no-existe.gpkg"))});
    EXPECT_EQ(codigoMalo, 1);
    EXPECT_TRUE(errorMalo.contains(QStringLiteral("nada cambió:\n- El archivo no existe."))) << qPrintable(errorMalo);

    // Both argument lists end with code 2, apart from the 1 that the warning and missing-file runs
    // give.
    EXPECT_EQ(correr({archivo, QStringLiteral("--sections")}).first, 2);
    EXPECT_EQ(correr({archivo, QStringLiteral("--secciones"), QStringLiteral("a:b")}).first, 2);
    // None of the four runs changed the loaded cartography.
    EXPECT_EQ(EstadoDePrueba::huella(), antes);
}
