// The bulk open data checked against its own datapackage.json by a reader of
// the test's own (Python: json, csv, sqlite3): every file the package names
// is there, every CSV's header is its schema's fields, every value reads as
// its field's type, keys are unique; the row counts against the loaded state.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "common/Catalogos.h"
#include "common/Errores.h"
#include "maps/DatosAbiertos.h"
#include "maps/GeoDePrueba.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

// Run by python3 with the export folder as its one argument, the script prints a JSON object.
// "archivos" is the sorted folder listing and "problemas" is every rule broken. "filas" holds each
// CSV resource's data-row count under its name, and its first data row under name + ":primera".
// From limites.gpkg it adds "capas", the row count of each table in gpkg_contents; "srs", the
// distinct srs_id values; and "extension", each table's min_x, min_y, max_x and max_y. A
// byte-order mark is stripped from the first header cell. Empty values pass any type, a file's row
// check stops at its first row of the wrong width, and keys are checked only when the schema names
// a primaryKey.
const char* kRevision = R"PY(
import csv, json, os, re, sqlite3, sys
d = sys.argv[1]
with open(os.path.join(d, 'datapackage.json'), encoding='utf-8') as f:
    pkg = json.load(f)
out = {'filas': {}, 'problemas': [], 'archivos': sorted(os.listdir(d))}
def mal(t):
    out['problemas'].append(t)
entero = re.compile(r'^-?\d+$')
for r in pkg['resources']:
    ruta = os.path.join(d, r['path'])
    if not os.path.isfile(ruta):
        mal('falta ' + r['path']); continue
    for k in ('name', 'title', 'description'):
        if not r.get(k): mal(r['path'] + ' sin ' + k)
    if r.get('format') != 'csv':
        continue
    campos = r['schema']['fields']
    nombres = [c['name'] for c in campos]
    for c in campos:
        if not c.get('description') or c.get('type') not in ('string', 'integer', 'number'):
            mal(r['path'] + ': campo ' + c['name'])
    with open(ruta, encoding=r.get('encoding', 'utf-8'), newline='') as f:
        filas = list(csv.reader(f))
    cabeza = filas[0]
    if cabeza and cabeza[0].startswith('\ufeff'):
        cabeza[0] = cabeza[0][1:]
    if cabeza != nombres:
        mal(r['path'] + ': cabecera ' + ','.join(cabeza))
    claves = set()
    pos = [nombres.index(k) for k in r['schema'].get('primaryKey', [])]
    for fila in filas[1:]:
        if len(fila) != len(nombres):
            mal(r['path'] + ': renglon ' + ','.join(fila)); break
        for v, c in zip(fila, campos):
            if v == '': continue
            if c['type'] == 'integer' and not entero.match(v): mal(r['path'] + ': entero ' + v)
            if c['type'] == 'number':
                try: float(v)
                except ValueError: mal(r['path'] + ': numero ' + v)
        clave = tuple(fila[i] for i in pos)
        if pos and clave in claves: mal(r['path'] + ': clave repetida ' + repr(clave))
        claves.add(clave)
    out['filas'][r['name']] = len(filas) - 1
    out['filas'][r['name'] + ':primera'] = filas[1] if len(filas) > 1 else []
c = sqlite3.connect(os.path.join(d, 'limites.gpkg'))
out['capas'] = {t: c.execute('select count(*) from "%s"' % t).fetchone()[0]
                for (t,) in c.execute('select table_name from gpkg_contents')}
out['srs'] = sorted(set(s for (s,) in c.execute('select srs_id from gpkg_geometry_columns')))
out['extension'] = {t: [x0, y0, x1, y1] for (t, x0, y0, x1, y1) in
                     c.execute('select table_name, min_x, min_y, max_x, max_y from gpkg_contents')}
print(json.dumps(out))
)PY";

// Runs the script with python3 -c, so the script's sys.argv[0] is "-c" and sys.argv[1] is the
// folder, and waits at most 120 s. A nonzero exit code fails the test and shows the script's
// stderr. Output that is not a JSON object gives an empty object, whose lookups then return the
// defaults asked for, such as -1 from filasDe.
QJsonObject revisar(const QString& carpeta) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kRevision), carpeta});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The first column of the first row as an int; an empty result reads as 0.
int cuenta(const QString& sql) { return prueba::consultar(sql).value(0).value(0).toInt(); }

// The municipalities' and districts' outlines, where the cartography is not loaded.
struct LimitesDePrueba {
    // Drops any earlier temporary copies, then creates both tables with one row each: key 1 and a
    // closed triangle in SRID 4326. Being temporary, they hide permanent tables of the same names
    // on this connection only.
    LimitesDePrueba() {
        for (const char* t : {"geo_municipios", "geo_distritos"})
            prueba::ejecutar(QStringLiteral("drop temporary table if exists %1").arg(QLatin1String(t)));
        prueba::ejecutar(QStringLiteral(
            "create temporary table geo_municipios (municipio TINYINT NOT NULL PRIMARY KEY, geom GEOMETRY NOT NULL)"));
        prueba::ejecutar(QStringLiteral(
            "create temporary table geo_distritos (distrito TINYINT NOT NULL PRIMARY KEY, geom GEOMETRY NOT NULL)"));
        prueba::ejecutar(QStringLiteral("insert into geo_municipios values (1, ST_GeomFromText("
                                        "'POLYGON((-100 20,-99 20,-99 21,-100 20))', 4326))"));
        // The district's outline is stored as a MULTIPOLYGON and the municipality's as a POLYGON
        // of the same ring, so both geometry kinds go through the export.
        prueba::ejecutar(QStringLiteral("insert into geo_distritos values (1, ST_GeomFromText("
                                        "'MULTIPOLYGON(((-100 20,-99 20,-99 21,-100 20)))', 4326))"));
    }
    // Drops the tables so later tests on the connection see the permanent ones again.
    ~LimitesDePrueba() {
        prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_municipios"));
        prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_distritos"));
    }
};

}  // namespace

TEST(DatosAbiertosTest, LosArchivosCoincidenConSuDatapackage) {
    REQUIERE_BASE();
    prueba::GeoDePrueba geo;
    // The two sections whose outlines the export must carry; the extent checked below, -100 to
    // -99.98 east and 20 to 20.01 north, comes from these two.
    geo.cuadro(QStringLiteral("0001"), 1, 1, -100, 20).cuadro(QStringLiteral("0002"), 1, 1, -99.99, 20);
    LimitesDePrueba limites;
    // destino names a folder not yet made inside the test folder; once the export is done it must
    // be that folder's only entry.
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_datos_abiertos"));
    const QString destino = carpeta.ruta() + QStringLiteral("datos");
    prueba::ProgresoGrabado progreso;
    // exportar returns the names of the files it wrote, which must match the folder's listing once
    // both are sorted.
    const QStringList archivos = datos_abiertos::exportar(destino, &progreso);
    // At the end the progress is hidden and its last recorded position is 100.
    EXPECT_FALSE(progreso.visible);
    EXPECT_EQ(progreso.posiciones.last(), 100);
    // Only the finished folder is left.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("datos")});

    const QJsonObject r = revisar(destino);
    // Any problem the script found fails here, printed as a JSON array.
    EXPECT_TRUE(r.value(QStringLiteral("problemas")).toArray().isEmpty())
        << QJsonDocument(r.value(QStringLiteral("problemas")).toArray()).toJson().toStdString();
    QStringList enCarpeta;
    for (const QJsonValue& v : r.value(QStringLiteral("archivos")).toArray()) enCarpeta << v.toString();
    QStringList devueltos = archivos;
    // For ASCII names both lists sort the same way: Python by code point, QStringList by UTF-16
    // unit.
    devueltos.sort();
    EXPECT_EQ(enCarpeta, devueltos);
    EXPECT_EQ(archivos.size(), 15 + 7 + 3);  // 15 election years, 3 indicators + 4 catalogs, GIS, package, README

    const QJsonObject filas = r.value(QStringLiteral("filas")).toObject();
    // A resource missing from the package reads as -1, which no count matches.
    const auto filasDe = [&](const char* nombre) { return filas.value(QLatin1String(nombre)).toInt(-1); };
    // Result files leave out each table's 'Total' rows.
    EXPECT_EQ(filasDe("resultados_diputados_2012"),
              cuenta(QStringLiteral("select count(*) from diputados where ano=2012 and seccion<>'Total'")));
    EXPECT_EQ(filasDe("resultados_gobernador_1997"),
              cuenta(QStringLiteral("select count(*) from gobernador where ano=1997 and seccion<>'Total'")));
    EXPECT_EQ(filasDe("volatilidad"), cuenta(QStringLiteral("select count(*) from analisis")));
    // The indicators have fixed multiples of their tables' rows: 20 rentabilidad rows per analisis
    // row and 15 opcion_ganadora rows per opc_politica row. For example, 3 analisis rows give 60
    // rentabilidad rows, and 2 parties give 30 opcion_ganadora rows.
    EXPECT_EQ(filasDe("rentabilidad"), 20 * cuenta(QStringLiteral("select count(*) from analisis")));
    EXPECT_EQ(filasDe("opcion_ganadora"), 15 * cuenta(QStringLiteral("select count(*) from opc_politica")));
    EXPECT_EQ(filasDe("municipios"), 18);
    EXPECT_EQ(filasDe("partidos"), 20);
    // One row per distinct section in diputados, 'Total' excepted.
    EXPECT_EQ(filasDe("secciones"),
              cuenta(QStringLiteral("select count(distinct seccion) from diputados where seccion<>'Total'")));

    // The first result row is the database's, the section with its zeros.
    const QVariantList primera = prueba::consultar(
        QStringLiteral("select municipio, distrito, seccion, partido, vrn, porcentaje, ln, ve, gano from diputados "
                       "where ano=2012 and seccion<>'Total' order by seccion, partido limit 1")).value(0);
    QStringList leida;
    for (const QJsonValue& v : filas.value(QStringLiteral("resultados_diputados_2012:primera")).toArray()) leida << v.toString();
    // The CSV row has 11 columns and starts with the year. The query's section (its index 2) is
    // CSV column 3, and its party code (index 3) appears as the party's name in column 5.
    ASSERT_EQ(leida.size(), 11);
    EXPECT_EQ(leida.at(0), QStringLiteral("2012"));
    EXPECT_EQ(leida.at(3), primera.at(2).toString());
    EXPECT_EQ(leida.at(5), catalogos::partido(catalogos::Eleccion::Diputados, primera.at(3).toInt()));
    EXPECT_EQ(leida.at(6).toLongLong(), primera.at(4).toLongLong());
    // Compared as doubles, so "12.5" and "12.50" in the file would both match.
    EXPECT_DOUBLE_EQ(leida.at(7).toDouble(), primera.at(5).toDouble());

    const QJsonObject capas = r.value(QStringLiteral("capas")).toObject();
    // Two section outlines come from the squares, and one municipality and one district from the
    // temporary tables, all in SRID 4326 only.
    EXPECT_EQ(capas.value(QStringLiteral("secciones")).toInt(), 2);
    EXPECT_EQ(capas.value(QStringLiteral("municipios")).toInt(), 1);
    EXPECT_EQ(capas.value(QStringLiteral("distritos")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("srs")).toArray(), QJsonArray{4326});
    // The outlines are the stored ones: the two squares span -100 to -99.98 east, 20 to 20.01 north.
    const QJsonArray extension = r.value(QStringLiteral("extension")).toObject().value(QStringLiteral("secciones")).toArray();
    ASSERT_EQ(extension.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(extension.at(i).toDouble(), (QVector<double>{-100, 20, -99.98, 20.01}).at(i), 1e-9);

    const QStringList leame = lectura::lineasArchivo(destino + QStringLiteral("/README.md"));
    ASSERT_FALSE(leame.isEmpty());
    // The README names the 2012 deputies' file in backticks.
    EXPECT_TRUE(leame.join(QLatin1Char('\n')).contains(QStringLiteral("`resultados_diputados_2012.csv`")));

    // A folder that exists is never written into.
    try {
        // A second export into the folder just made must throw; reaching the next statement is a
        // failure.
        datos_abiertos::exportar(destino);
        ADD_FAILURE() << "an existing folder was accepted";
    } catch (const ErrorAplicacion& e) {
        EXPECT_TRUE(e.mensaje().startsWith(QStringLiteral("Ya existe "))) << e.mensaje().toStdString();
    }
}

TEST(DatosAbiertosTest, UnFalloNoDejaCarpetaAMedias) {
    REQUIERE_BASE();
    prueba::GeoDePrueba geo;
    geo.agregar(QStringLiteral("0001"), 1, 1, QStringLiteral("POLYGON((-100 20,-99 20,-99 21,-100 20))"));
    // No outlines of municipalities: the GIS file fails after every CSV was written.
    prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_municipios"));
    // The replacement table has no geom column, so the GIS step fails with ErrorBaseDatos after
    // the CSVs were written.
    prueba::ejecutar(QStringLiteral("create temporary table geo_municipios (municipio TINYINT, geom_x INT)"));
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_datos_abiertos"));
    EXPECT_THROW(datos_abiertos::exportar(carpeta.ruta() + QStringLiteral("datos")), ErrorBaseDatos);
    // Dropped before the check so the remaining tests do not see the broken table.
    prueba::ejecutar(QStringLiteral("drop temporary table if exists geo_municipios"));
    // After the failure the test folder holds nothing: neither a partial datos folder nor any
    // working file.
    EXPECT_TRUE(QDir(carpeta.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
