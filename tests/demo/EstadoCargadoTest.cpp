// The demo state loaded in the test database (scripts/test loads the test
// size before the tests run): the integrity check passes, and the rows that
// the screens' edge cases rely on are there.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "support/Soporte.h"
#include "estado/Verificacion.h"

namespace {

// These checks read the connection straight from the tests' thread.
[[maybe_unused]] const bool kEnLinea = [] {
    // Runs once, during the file's static initialization, so before any test here touches the
    // connection.
    TConexion::esperarEnLinea(true);
    return true;
}();

// Connects the shared db1 on every call and returns its QSqlDatabase handle, so the checks can run
// plain QSqlQuery statements.
QSqlDatabase baseDePrueba() {
    TConexion& conexion = prueba::datosDePrueba().db1;
    conexion.Conectar();
    return conexion.baseDatos();
}

// Returns the first column of each row as text, so a count comes back as {"0"}. A failed statement
// records a non-fatal failure and yields no rows, and callers' value(0) then reads an empty
// string.
QStringList columna(const QString& sql) {
    QSqlQuery q(baseDePrueba());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList valores;
    while (q.next()) valores << q.value(0).toString();
    return valores;
}

// Skips when opc_politica is empty; an empty list also gives value(0).toInt() == 0. GTEST_SKIP
// returns from the enclosing function, so the macro belongs directly in a test body; do/while(0)
// keeps it a single statement.
#define REQUIERE_ESTADO_DEMO()                                                              \
    do {                                                                                     \
        REQUIERE_BASE();                                                                     \
        if (columna(QStringLiteral("select count(*) from opc_politica")).value(0).toInt() == 0) \
            GTEST_SKIP() << "no demo state loaded (scripts/load-demo-state --size test)";    \
    } while (0)

TEST(EstadoCargado, PasaLaVerificacion) {
    REQUIERE_ESTADO_DEMO();
    QStringList lineas;
    // The violation count decides the result; the callback's lines are only printed when it is not
    // zero.
    const int violaciones = demogen::verificarEstado(baseDePrueba(), [&](const QString& l) { lineas << l; });
    EXPECT_EQ(violaciones, 0) << lineas.join(QLatin1Char('\n')).toStdString();
}

// Each fault, made inside a transaction that is rolled back (other tests
// never see it), is reported by the check under its rule.
TEST(EstadoCargado, LaVerificacionInformaCadaFalta) {
    REQUIERE_ESTADO_DEMO();
    struct Caso {
        const char* falta;
        const char* regla;
    };
    // Each pair is a statement that breaks exactly one rule, and text that must appear in some
    // line the check reports.
    const Caso casos[] = {
        {"update gobernador set gano=1-gano where ano=2009 and seccion='0001'", "one winner per section and year"},
        {"update diputados set vrn=vrn+1,vr=vr+1 where ano=2006 and seccion='Total' and municipio=3 and partido=2", "totals equal sums"},
        {"update ayuntamientos2009 set pri=pri+5 where id=4", "concentrated equal section sums"},
        {"update opc_politica set d2012=0 where seccion='0002'", "winner codes agree"},
        {"delete from diputados where ano=2009 and seccion='0003' and partido=1", "party 1 row of every section"},
        {"update analisis set volatilidada=volatilidada+5 where seccion='0004'", "Pedersen volatility"},
        {"update gobernador set ganadas=0 where ano=2009 and seccion='0006' and gano=1", "wins counted up to 2009"},
        {"update ayuntamientos set distrito=3 where ano=2003 and seccion='0007'", "one municipality and district per section"},
        {"update padron set municipio=if(municipio=1,2,1) where seccion='0005' limit 1", "roll per municipality"},
        {"update estatal set c32=c32+1 where id_estatal='m7'", "geo-electoral figures"},
    };
    QSqlDatabase db = baseDePrueba();
    for (const Caso& c : casos) {
        // Each fault gets its own transaction, so every case is checked against the loaded data
        // plus only its own change.
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QString::fromLatin1(c.falta))) << c.falta;
        QStringList lineas;
        demogen::verificarEstado(db, [&](const QString& l) { lineas << l; });
        // The rollback comes before the expectation, so a failing case still leaves the data as
        // loaded for the next case.
        db.rollback();
        // filter matches substrings, so the rule text may sit anywhere inside a reported line.
        EXPECT_FALSE(lineas.filter(QString::fromLatin1(c.regla)).isEmpty())
            << c.falta << "\n" << lineas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(EstadoCargado, CadaTablaDelEsquemaTieneDatos) {
    REQUIERE_ESTADO_DEMO();
    const QStringList tablas = columna(QStringLiteral(
        "select table_name from information_schema.tables where table_schema=database() "
        "and table_name<>'schema_version'"));
    EXPECT_GE(tablas.size(), 49);  // every table and the 18 municipal rolls
    for (const QString& t : tablas)
        EXPECT_NE(columna(QStringLiteral("select count(*) from %1").arg(t)).value(0), QStringLiteral("0")) << t.toStdString();
}

TEST(EstadoCargado, SeccionSinDatosEnUnAno) {
    REQUIERE_ESTADO_DEMO();
    // Every party "N.C." in a year: no winner, and "N.D." (11) in the winning options.
    const QStringList secciones = columna(QStringLiteral(
        "select seccion from gobernador where ano=1997 and seccion<>'Total' group by seccion "
        "having sum(vr='N.C.')=count(*)"));
    ASSERT_FALSE(secciones.isEmpty());
    const QString s = secciones.first();
    EXPECT_EQ(columna(QStringLiteral("select sum(gano) from diputados where ano=1997 and seccion='%1'").arg(s)),
              QStringList{QStringLiteral("0")});
    // left(8) keeps the first three codes, "11 11 11", so only g1997, d1997 and a1997 are
    // compared.
    EXPECT_EQ(columna(QStringLiteral("select concat(g1997,' ',d1997,' ',a1997,' ',g2009) from opc_politica where seccion='%1'").arg(s)).value(0).left(8),
              QStringLiteral("11 11 11"));
    // The screens' party ranking of that year is empty, the next years are not.
    EXPECT_TRUE(columna(QStringLiteral("SELECT partido from gobernador where seccion='%1' and ano=1997 and "
                                       "(vr not like 'S.R.' and vr not like'N.C.')").arg(s)).isEmpty());
    EXPECT_FALSE(columna(QStringLiteral("SELECT partido from gobernador where seccion='%1' and ano=2003 and "
                                        "(vr not like 'S.R.' and vr not like'N.C.')").arg(s)).isEmpty());
}

TEST(EstadoCargado, SeccionesConYSinColonias) {
    REQUIERE_ESTADO_DEMO();
    // Sections listed in analisis that have no colonias row at all.
    const QStringList sinColonias = columna(QStringLiteral(
        "select a.seccion from analisis a where not exists (select 1 from colonias c where c.seccion=a.seccion)"));
    ASSERT_FALSE(sinColonias.isEmpty());
    // Such a section still has localities, and some section has several colonies.
    EXPECT_FALSE(columna(QStringLiteral("select nombre from localidades where seccion like '%1'").arg(sinColonias.first())).isEmpty());
    EXPECT_FALSE(columna(QStringLiteral("select seccion from colonias group by seccion having count(*)>1")).isEmpty());
}

TEST(EstadoCargado, SeccionConCerosALaIzquierdaPorAmbasComparaciones) {
    REQUIERE_ESTADO_DEMO();
    // min over an empty set still returns one NULL row, which reads as an empty string, so the
    // assertion catches a missing section.
    const QStringList conColonias = columna(QStringLiteral("select min(seccion) from colonias where seccion like '00%'"));
    ASSERT_FALSE(conColonias.value(0).isEmpty());
    const QString s = conColonias.first();
    ASSERT_TRUE(s.startsWith(QStringLiteral("00")));
    struct Par {
        const char* tabla;
        const char* campos;
    };
    // For each table, the quoted and unquoted comparisons must return the same values in the same
    // order. With s = "0012", for example, seccion=0012 compares as the number 12.
    for (const Par& p : {Par{"colonias", "nombre"}, Par{"gobernador", "concat(ano,partido)"},
                         Par{"padron", "nombre"}, Par{"electoral", "ano"}}) {
        const QString base = QStringLiteral("select %1 from %2 where seccion=").arg(QLatin1String(p.campos), QLatin1String(p.tabla));
        const QStringList comillas = columna(base + QLatin1Char('\'') + s + QStringLiteral("' order by 1"));
        EXPECT_FALSE(comillas.isEmpty()) << p.tabla;
        EXPECT_EQ(columna(base + s + QStringLiteral(" order by 1")), comillas) << p.tabla;
    }
}

}  // namespace

// The demo geography in the cartography tables: placed north up around
// 20.5° N, 109.5° W in WGS84, every section of the results with its outline,
// municipality and district, and the municipalities, districts and
// sections each tiling the state.
TEST(EstadoCargado, CartografiaEnLongitudYLatitud) {
    REQUIERE_ESTADO_DEMO();
    // Counts the distinct 2009 sections that have no outline, or whose outline names another
    // municipality or district; the expected count is zero.
    EXPECT_EQ(columna(QStringLiteral(
                  "select count(*) from (select distinct seccion, municipio, distrito from diputados "
                  "where ano=2009 and seccion<>'Total') d left join geo_secciones g on g.seccion=d.seccion "
                  "where g.seccion is null or g.municipio<>d.municipio or g.distrito<>d.distrito")),
              QStringList{QStringLiteral("0")});
    // Every outlined section must also appear in analisis.
    EXPECT_EQ(columna(QStringLiteral("select count(*) from geo_secciones s left join analisis a on a.seccion=s.seccion "
                                     "where a.seccion is null")),
              QStringList{QStringLiteral("0")});
    // min and max SRID both 4326 means that every municipality is in WGS84 longitude and latitude.
    EXPECT_EQ(columna(QStringLiteral("select concat(count(*),' ',min(st_srid(geom)),' ',max(st_srid(geom))) from geo_municipios")),
              QStringList{QStringLiteral("18 4326 4326")});
    EXPECT_EQ(columna(QStringLiteral("select count(*) from geo_distritos where st_geometrytype(geom) in ('POLYGON','MULTIPOLYGON')")),
              QStringList{QStringLiteral("15")});
    // The ten values are: centroid x and y, the state's area, the summed areas of municipalities,
    // districts and sections, then envelope points 1 and 3 (lowest corner, then highest corner).
    const QStringList estado = columna(QStringLiteral(
        "select concat_ws(' ', st_x(st_centroid(geom)), st_y(st_centroid(geom)), st_area(geom), "
        "(select sum(st_area(geom)) from geo_municipios), (select sum(st_area(geom)) from geo_distritos), "
        "(select sum(st_area(geom)) from geo_secciones), "
        "st_x(st_pointn(st_exteriorring(st_envelope(geom)),1)), st_y(st_pointn(st_exteriorring(st_envelope(geom)),1)), "
        "st_x(st_pointn(st_exteriorring(st_envelope(geom)),3)), st_y(st_pointn(st_exteriorring(st_envelope(geom)),3))) "
        "from geo_estado"));
    ASSERT_EQ(estado.size(), 1);
    const QStringList v = estado.first().split(QLatin1Char(' '));
    // concat_ws skips NULLs, so a NULL value shortens the list and this assertion fails.
    ASSERT_EQ(v.size(), 10);
    EXPECT_NEAR(v[0].toDouble(), -109.5, 0.05);
    EXPECT_NEAR(v[1].toDouble(), 20.5, 0.05);
    // Each layer's total area must be within 0.1% of the state's area.
    for (int i = 3; i <= 5; ++i) EXPECT_NEAR(v[i].toDouble() / v[2].toDouble(), 1.0, 0.001) << i;
    // About 200 km by 160 km: some 1.9° of longitude by 1.45° of latitude.
    EXPECT_NEAR(v[8].toDouble() - v[6].toDouble(), 1.85, 0.15);
    // Envelope height in degrees of latitude: the highest y minus the lowest.
    EXPECT_NEAR(v[9].toDouble() - v[7].toDouble(), 1.4, 0.15);
}
