// What the section profitability window shows, read from a section whose
// figures are worked out by hand (SeccionDePrueba.h): the tables of a year,
// the volatility labels, the charts of each kind, and the rules behind them.

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include "SeccionDePrueba.h"
#include "data/TQuery.h"
#include "profitability/SeccionRentabilidad.h"

using catalogos::Eleccion;
using namespace rentabilidad;

namespace {

TEST(SeccionRentabilidad, PosicionesEnLasListasDeVolatilidad) {
    // The position is the offset of the value itself inside the list, found as "|value|" plus one.
    // For example, "|2006|" starts at 5 in "|2006|2009|", giving 6. A value that is absent gives
    // 0.
    const struct {
        const char* lista;
        const char* valor;
        int posicion;
    } casos[] = {
        {"|2006|2009|", "2006", 1}, {"|2006|2009|", "2009", 6}, {"|2003|2009|", "2006", 0},
        {"|1|2|3|", "2", 3},        {"|1|12|", "2", 0},         {"|12|", "1", 0},
        {"", "1", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(posicionEnLista(QString::fromLatin1(c.lista), QString::fromLatin1(c.valor)), c.posicion)
            << c.lista << " " << c.valor;
}

TEST(SeccionRentabilidad, SerieDeCadaPartidoEnElHistoricoDeVotacion) {
    // Series are shared across elections, but party numbers are not: 5 is the sixth series (5) for
    // the governor yet the NA series (4) for deputies. A party without a series gives -1.
    const struct {
        Eleccion e;
        int partido, serie;
    } casos[] = {
        {Eleccion::Gobernador, 1, 0}, {Eleccion::Gobernador, 4, 3}, {Eleccion::Gobernador, 5, 5},
        {Eleccion::Gobernador, 6, 6}, {Eleccion::Gobernador, 7, -1}, {Eleccion::Diputados, 5, 4},
        {Eleccion::Diputados, 7, 6},  {Eleccion::Ayuntamientos, 6, 5}, {Eleccion::Diputados, 0, -1},
        {Eleccion::Ayuntamientos, 8, -1},
    };
    for (const auto& c : casos) EXPECT_EQ(serieVotacion(c.e, c.partido), c.serie) << int(c.e) << " " << c.partido;
    // The label of the NA series must be "NA", whatever index kSerieNA holds.
    EXPECT_EQ(seriesVotacion().at(kSerieNA), QStringLiteral("NA"));
}

TEST(SeccionRentabilidad, EtiquetaYColorDeCadaPartidoEnLaVolatilidad) {
    // The same number 5 maps to PT with one color for the governor and to NA with another for
    // deputies.
    EXPECT_EQ(partidoVolatilidad(Eleccion::Gobernador, 5).etiqueta, QStringLiteral("PT"));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Gobernador, 5).color, QColor(255, 128, 128));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Diputados, 5).etiqueta, QStringLiteral("NA"));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Diputados, 5).color, QColor(0, 255, 255));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Ayuntamientos, 7).color, QColor(0, 128, 0));
    // Party 7 has no governor label, so it has no governor bar.
    EXPECT_TRUE(partidoVolatilidad(Eleccion::Gobernador, 7).etiqueta.isEmpty());
}

TEST(SeccionRentabilidad, SeccionComoLaDanLasPantallas) {
    // Trims blanks and left-pads to four digits ("123" to "0123"); only blanks gives a null
    // string, and "Total" comes back unchanged.
    EXPECT_EQ(normalizarSeccion(QStringLiteral("123")), QStringLiteral("0123"));
    EXPECT_EQ(normalizarSeccion(QStringLiteral(" 0456 ")), QStringLiteral("0456"));
    EXPECT_EQ(normalizarSeccion(QStringLiteral("   ")), QString());
    EXPECT_EQ(normalizarSeccion(QStringLiteral("Total")), QStringLiteral("Total"));
}

class ConsultaSeccionTest : public ::testing::Test {
protected:
    // The C locale fixes '.' as the decimal mark for the number texts compared below; TearDown
    // puts the system locale back. The section fixture replaces the six tables with the
    // hand-worked rows.
    void SetUp() override {
        REQUIERE_BASE();
        QLocale::setDefault(QLocale::c());
        seccion_ = std::make_unique<SeccionDePrueba>();
    }
    void TearDown() override {
        seccion_.reset();
        QLocale::setDefault(QLocale::system());
    }
    // A fresh query object on the test data's profitability query for each use.
    ConsultaSeccion consulta() {
        TDatos& d = prueba::datosDePrueba();
        return ConsultaSeccion(*d.Qrentabilidad);
    }
    // Formats each table row as "party votes percent contribution score" to compare whole tables
    // at once.
    static QStringList textos(const QVector<FilaTabla>& filas) {
        QStringList t;
        for (const FilaTabla& f : filas)
            t << QStringLiteral("%1 %2 %3 %4 %5").arg(f.partido).arg(f.votos, f.porcentaje, f.aporta, f.rentabilidad);
        return t;
    }
    // Formats each chart point as "series:label=value".
    static QStringList puntos(const QVector<Punto>& p) {
        QStringList t;
        for (const Punto& x : p) t << QStringLiteral("%1:%2=%3").arg(x.serie).arg(x.etiqueta).arg(x.valor);
        return t;
    }

    std::unique_ptr<SeccionDePrueba> seccion_;
};

TEST_F(ConsultaSeccionTest, TablasDelAnoConLaRentabilidadGuardada) {
    DatosSeccion d;
    // Table 0 is the governor, table 1 the deputies.
    consulta().tablas(QStringLiteral("0901"), 2009, d);
    EXPECT_TRUE(d.conGobernador);
    // Most votes first; "C" (N.C.) is not listed; the score does not depend on the year.
    EXPECT_EQ(textos(d.tablas[0]), (QStringList{QStringLiteral("2 350 50.00 3.75 37.50"),
                                                QStringLiteral("1 300 42.86 2.5 12.25"),
                                                QStringLiteral("3 50 7.14 0 0.00")}));
    EXPECT_EQ(textos(d.tablas[1]), (QStringList{QStringLiteral("5 320 45.71 3.5 12.34"),
                                                QStringLiteral("1 300 42.86 3 0.00"),
                                                QStringLiteral("7 80 11.43 0.5 0.00")}));
    // Volatilities use two decimals and a percent sign: governor 12.5, deputies 30, councils 7.25.
    EXPECT_EQ(d.volatilidadTextos,
              (QStringList{QStringLiteral("12.50%"), QStringLiteral("30.00%"), QStringLiteral("7.25%")}));
    // The roll of the councils rows, by year.
    EXPECT_EQ(puntos(d.listaNominal).join(QLatin1Char(' ')),
              QStringLiteral("0:1997=800 0:2000=850 0:2003=900 0:2006=950 0:2009=1000 0:2012=1050"));
}

TEST_F(ConsultaSeccionTest, AnoSinGobernadorYPartidoSinRegistro) {
    DatosSeccion d;
    consulta().tablas(QStringLiteral("0901"), 2006, d);
    // There is no governor election in 2006, so the flag is off and table 0 is empty.
    EXPECT_FALSE(d.conGobernador);
    EXPECT_TRUE(d.tablas[0].isEmpty());
    // PT marked "S.R." that year is left out.
    EXPECT_EQ(textos(d.tablas[1]), (QStringList{QStringLiteral("5 200 44.44 2 12.34"),
                                                QStringLiteral("1 100 22.22 1 0.00")}));
}

TEST_F(ConsultaSeccionTest, SeccionSinFilaDeAnalisisLeeCeros) {
    DatosSeccion d;
    consulta().tablas(QStringLiteral("0902"), 2009, d);
    // With no analisis row, every volatility and score reads as zero instead of failing.
    EXPECT_EQ(d.volatilidadTextos,
              (QStringList{QStringLiteral("0.00%"), QStringLiteral("0.00%"), QStringLiteral("0.00%")}));
    EXPECT_EQ(textos(d.tablas[1]), QStringList{QStringLiteral("1 400 80.00 4 0.00")});
}

TEST_F(ConsultaSeccionTest, GraficasDeGobernador) {
    DatosSeccion d;
    // District "7" is passed but is only used for deputies; the governor definition is found
    // through the section's municipality.
    consulta().graficas(Eleccion::Gobernador, QStringLiteral("0901"), QStringLiteral("7"), d);
    EXPECT_FALSE(d.conNA);
    EXPECT_EQ(d.tituloAnterior, QStringLiteral("2003"));
    // Series 0 is turnout (ve*100/ln, so 500 of 1000 gives 50) and series 1 is abstention (100 -
    // 50). They are sorted because only the set of points is checked.
    QStringList participacion = puntos(d.participacion);
    participacion.sort();
    EXPECT_EQ(participacion, (QStringList{QStringLiteral("0:1997=50"), QStringLiteral("0:2003=60"),
                                          QStringLiteral("0:2009=70"), QStringLiteral("1:1997=50"),
                                          QStringLiteral("1:2003=40"), QStringLiteral("1:2009=30")}));
    // Every party and year in the vote history; "C" (4) in its own series.
    EXPECT_EQ(puntos(d.votacion).join(QLatin1Char(' ')),
              QStringLiteral("0:1997=200 0:2003=250 0:2009=300 1:1997=300 1:2003=200 1:2009=350 "
                             "2:2003=150 2:2009=50 3:2009=0"));
    // The municipality compares PAN and PRI in 2003 and 2009: PRD and 1997 are not drawn.
    EXPECT_EQ(puntos(d.volatilidad).join(QLatin1Char(' ')),
              QStringLiteral("0:PAN=41.67 1:PAN=42.86 0:PRI=33.33 1:PRI=50"));
    // The first bar, PAN, must be blue.
    EXPECT_EQ(d.volatilidad.first().color, QColor(0, 0, 255));
}

TEST_F(ConsultaSeccionTest, GraficasDeDiputadosPorElDistritoDelLlamador) {
    DatosSeccion d;
    consulta().graficas(Eleccion::Diputados, QStringLiteral("0901"), QStringLiteral("7"), d);
    EXPECT_TRUE(d.conNA);
    EXPECT_EQ(d.tituloAnterior, QStringLiteral("2006"));
    // NA (5) is series 4. PT's "S.R." row still appears in the history as 0, while section 0902 is
    // not included.
    EXPECT_EQ(puntos(d.votacion).join(QLatin1Char(' ')),
              QStringLiteral("0:2006=100 0:2009=300 4:2006=200 4:2009=320 5:2006=0 6:2009=80"));
    EXPECT_EQ(puntos(d.volatilidad).join(QLatin1Char(' ')),
              QStringLiteral("0:PAN=22.22 1:PAN=42.86 0:NA=44.44 1:NA=45.71"));
    // The third bar is NA's first year, drawn in cyan.
    EXPECT_EQ(d.volatilidad.at(2).color, QColor(0, 255, 255));

    // Opened without a district ("0"): no definition, no bars; the history stays.
    consulta().graficas(Eleccion::Diputados, QStringLiteral("0901"), QStringLiteral("0"), d);
    EXPECT_TRUE(d.volatilidad.isEmpty());
    EXPECT_EQ(d.votacion.size(), 6);
}

TEST_F(ConsultaSeccionTest, SeccionSinResultadosDejaLasGraficasVacias) {
    DatosSeccion d;
    // Both calls fill the same d for a section with no rows, so every list must end up empty.
    consulta().graficas(Eleccion::Ayuntamientos, QStringLiteral("0999"), QStringLiteral("7"), d);
    consulta().tablas(QStringLiteral("0999"), 2009, d);
    EXPECT_TRUE(d.participacion.isEmpty());
    EXPECT_TRUE(d.votacion.isEmpty());
    EXPECT_TRUE(d.volatilidad.isEmpty());
    EXPECT_TRUE(d.listaNominal.isEmpty());
    for (const auto& t : d.tablas) EXPECT_TRUE(t.isEmpty());
}

// Rows `desde` to `hasta` - 1 of `q`, the `columnas` of each as the window
// reads them (as text), joined by "|".
QStringList filas(const TQuery& q, const QStringList& columnas, int desde = 0, int hasta = -1) {
    QStringList t;
    // A negative hasta means read up to the last row.
    for (int r = desde; r < (hasta < 0 ? q.RecordCount() : hasta); ++r) {
        QStringList celdas;
        // Each value goes through TField::AsString so both statements are compared as the window
        // would show them.
        for (const QString& c : columnas) celdas << TField(c, q.valor(r, q.columna(c))).AsString();
        t << celdas.join(QLatin1Char('|'));
    }
    return t;
}

// The rows of `parte` in a result ordered by it.
QStringList filasDeParte(const TQuery& q, int parte, const QStringList& columnas) {
    // Expects the result to be ordered by the "parte" column. It skips rows with a lower part,
    // then takes the run of equal parts, so a part with no rows gives an empty list.
    int desde = 0;
    while (desde < q.RecordCount() && q.valor(desde, q.columna(QStringLiteral("parte"))).toInt() < parte) ++desde;
    int hasta = desde;
    while (hasta < q.RecordCount() && q.valor(hasta, q.columna(QStringLiteral("parte"))).toInt() == parte) ++hasta;
    return filas(q, columnas, desde, hasta);
}

// The window's two statements give, part for part and as the window reads
// them, the rows of the statements it sent before, one per chart and table
// with the section bound, on sections of the demo state: every kind, a year
// with and one without a governor's election, with and without a district,
// a section without a row in `analisis` and one without any result.
TEST(SeccionRentabilidadDemo, DosSentenciasDanLasFilasDeUnaSentenciaPorGraficaYTabla) {
    REQUIERE_BASE();
    TDatos& d = prueba::datosDePrueba();
    TQuery& nueva = *d.Qrentabilidad;
    TQuery& antigua = *d.Qrentabilidad2;
    const auto leer = [&antigua](const QString& sql, const QVariantList& valores, const QStringList& columnas) {
        antigua.abrir(sql, valores);
        return filas(antigua, columnas);
    };
    const QStringList conAnalisis =
        leer(QStringLiteral("select seccion from analisis order by seccion"), {}, {QStringLiteral("seccion")});
    // The demo data must have more than three analysed sections, so first, middle and last are
    // distinct.
    ASSERT_GT(conAnalisis.size(), 3) << "the demo state is loaded";
    // "9998" stands for a section with no results at all.
    QStringList secciones{conAnalisis.first(), conAnalisis.at(conAnalisis.size() / 2), conAnalisis.last(),
                          QStringLiteral("9998")};
    // The HAVING clause makes this query return nothing when every deputies section has an
    // analisis row, so the list may have only four sections.
    secciones += leer(QStringLiteral("select min(seccion) as seccion from diputados where seccion<>'Total' and "
                                     "seccion not in (select seccion from analisis) having min(seccion) is not null"),
                      {}, {QStringLiteral("seccion")});

    const QStringList historia{QStringLiteral("ano"), QStringLiteral("vrn"), QStringLiteral("partido"),
                               QStringLiteral("municipio"), QStringLiteral("porcentaje")};
    const QStringList participacion{QStringLiteral("ano"), QStringLiteral("Part"), QStringLiteral("Abs")};
    const QStringList tabla{QStringLiteral("partido"), QStringLiteral("vrn"), QStringLiteral("porcentaje"),
                            QStringLiteral("contribucion")};
    int comparadas = 0;
    for (const QString& s : secciones) {
        // Each section is checked with its own deputies district and with "0", the case of a
        // window opened without a district.
        const QStringList distritos =
            leer(QStringLiteral("select distrito from diputados where seccion=? limit 1"), {s}, {QStringLiteral("distrito")}) +
            QStringList{QStringLiteral("0")};
        for (Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
            const TipoSeccion& t = tipoSeccion(e);
            for (const QString& distrito : distritos) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(s, t.tabla, distrito).toStdString());
                const QStringList historico = leer(QStringLiteral("SELECT ano,vrn,partido,municipio,distrito,porcentaje FROM ") +
                                                       t.tabla + QStringLiteral(" where Seccion=? order by partido,ano"),
                                                   {s}, historia);
                const QStringList anteriorParticipacion =
                    leer(QStringLiteral("SELECT ano,round(((ve*100)/ln),2)as Part,(100-(round(((ve*100)/ln),2)))as Abs "
                                        "FROM ") + t.tabla + QStringLiteral(" where Seccion=? and partido=1 order by ano"),
                         {s}, participacion);
                QStringList definicion;
                // Deputies definitions are found by district. The others use the municipality from
                // the first history row (field 3 of historia), and a section with no history has
                // no definition.
                const QString clave = e == Eleccion::Diputados ? distrito
                                      : historico.isEmpty()    ? QString()
                                                               : historico.first().split(QLatin1Char('|')).at(3);
                if (!clave.isEmpty())
                    definicion = leer(QStringLiteral("SELECT ") + t.columnaPartidos + QStringLiteral(" as partidos,") +
                                          t.columnaAnos + QStringLiteral(" as anos FROM ") + t.tablaDefinicion +
                                          QStringLiteral(" where ") +
                                          (e == Eleccion::Diputados ? QStringLiteral("distrito") : QStringLiteral("municipio")) +
                                          QStringLiteral("=?"),
                                      {clave}, {QStringLiteral("partidos"), QStringLiteral("anos")})
                                     .mid(0, 1);

                nueva.abrir(sqlGraficas(e, s, distrito));
                EXPECT_EQ(filasDeParte(nueva, 0, historia), historico);
                QStringList deUno;
                // Part 0 also carries the turnout columns for each party; only party 1's rows are
                // kept, with the "1|" prefix removed, to match the old turnout statement.
                for (const QString& f : filasDeParte(nueva, 0, QStringList{QStringLiteral("partido")} + participacion))
                    if (f.startsWith(QLatin1String("1|"))) deUno << f.mid(2);
                EXPECT_EQ(deUno, anteriorParticipacion);
                EXPECT_EQ(filasDeParte(nueva, 1, {QStringLiteral("partidos"), QStringLiteral("anos")}), definicion);
                // Counts the history rows compared so the final check fails if every section
                // happened to have none.
                comparadas += int(historico.size());
            }
        }
        for (int ano : {2009, 2006}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(s).arg(ano).toStdString());
            // Part 0 of the table statement is the councils roll, parts 1 to 3 are the elections
            // (int(e) + 1) and part 4 is the analisis row.
            nueva.abrir(sqlTablas(s, ano));
            EXPECT_EQ(filasDeParte(nueva, 0, {QStringLiteral("ln"), QStringLiteral("ano")}),
                      leer(QStringLiteral("select ln,ano from ayuntamientos where seccion=? and partido=1 order by ano"),
                           {s}, {QStringLiteral("ln"), QStringLiteral("ano")}));
            for (Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
                const QStringList anteriores =
                    e == Eleccion::Gobernador && !hayGobernador(ano)
                        ? QStringList()
                        : leer(QStringLiteral("SELECT partido,vrn,porcentaje,contribucion from ") +
                                   catalogos::tablaResultados(e) +
                                   QStringLiteral(" where seccion=? and ano=? and (vr not like 'S.R.' and vr not "
                                                  "like'N.C.')order by vrn desc,partido"),
                               {s, ano}, tabla);
                EXPECT_EQ(filasDeParte(nueva, int(e) + 1, tabla), anteriores) << int(e);
            }
            // Every volatility and score column of the section's row.
            antigua.abrir(QStringLiteral("select * from analisis where seccion=?"), {s});
            // Only the volatility and score columns are picked out of analisis, and the test
            // expects 23 of them.
            static const QRegularExpression columnaAnalisis(QStringLiteral("^(volatilidad[gda]|r[gda][0-9])$"));
            QStringList columnas;
            for (const QString& c : antigua.FieldNames())
                if (columnaAnalisis.match(c).hasMatch()) columnas << c;
            EXPECT_EQ(columnas.size(), 23);
            // For a section without an analisis row, both sides are empty.
            EXPECT_EQ(filasDeParte(nueva, 4, columnas), filas(antigua, columnas));
        }
    }
    // Makes sure the loop compared at least one history row.
    EXPECT_GT(comparadas, 0);
}

}  // namespace
