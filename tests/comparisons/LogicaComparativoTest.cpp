// The comparison grid computed from municipal total rows, without widgets.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "comparisons/Comparativo.h"
#include "services/Formato.h"
#include "services/LibroExcel.h"
#include "support/Lectura.h"

using catalogos::Eleccion;
using comparativo::FilaResultado;

namespace {

// Format helpers with the same masks as the grid, so expected cells can be compared as text.
QString conteo(double v) { return FormatFloat(mascaras::Conteo, v); }
QString pct(double v) { return FormatFloat(mascaras::Porcentaje, v); }

// vrn is vr parsed as a number; marker texts such as N.C. parse as 0.
FilaResultado fila(int ano, int municipio, double ln, double ve, const char* vr, double porcentaje) {
    return {ano, municipio, ln, ve, QString::fromLatin1(vr), porcentaje, QString::fromLatin1(vr).toDouble()};
}

}  // namespace

// Rows are indexed by municipality minus one, with the Total row last, 19 rows in all. Gobernador
// has 13 columns: the name plus four per year (L.N., V.E., V.R., %). Markers stay as text in their
// cells but add nothing to V.R. The totals are L.N. 1000+2000+500+1500=5000, V.E.
// 600+1000+400+1000=3000, V.R. 300+200=500, and % is 500/3000 of 100, about 16.67.
TEST(LogicaComparativo, TotalDejaFueraLosMarcadoresPeroSumaListaYEmitidos) {
    const QVector<FilaResultado> filas{
        fila(1997, 1, 1000, 600, "300", 50.0),
        fila(1997, 2, 2000, 1000, "N.C.", 0.0),
        fila(1997, 3, 500, 400, "S.R.", 0.0),
        fila(1997, 18, 1500, 1000, "200", 20.0),
    };
    const auto rejilla = comparativo::calcular(Eleccion::Gobernador, filas);
    ASSERT_EQ(rejilla.size(), 19);
    ASSERT_EQ(rejilla.at(0).size(), 13);
    EXPECT_EQ(rejilla.at(1).at(3), QStringLiteral("N.C."));
    EXPECT_EQ(rejilla.at(2).at(3), QStringLiteral("S.R."));
    EXPECT_EQ(rejilla.at(0).at(4), pct(50.0));
    EXPECT_EQ(rejilla.at(17).at(0), catalogos::municipio(18));
    const QStringList& total = rejilla.at(18);
    EXPECT_EQ(total.at(0), QStringLiteral("Total"));
    EXPECT_EQ(total.at(1), conteo(5000));
    EXPECT_EQ(total.at(2), conteo(3000));
    EXPECT_EQ(total.at(3), conteo(500));
    EXPECT_EQ(total.at(4), pct(100.0 * 500 / 3000));
}

// Diputados has 25 columns, six year blocks of four: 1997 at 1-4, 2000 at 5-8, 2003 at 9-12, and
// so on to 2012 at 21-24. In the Total row, 2012's % is 100 of 500, which is 20.
TEST(LogicaComparativo, CadaAnoCaeEnSuBloqueAunqueFalteUnAno) {
    // No rows for 2000: 2003 must stay in its own block, not move to 2000's.
    const QVector<FilaResultado> filas{
        fila(1997, 5, 100, 80, "40", 50.0),
        fila(2003, 5, 300, 200, "20", 10.0),
        fila(2012, 5, 700, 500, "100", 20.0),
    };
    const auto rejilla = comparativo::calcular(Eleccion::Diputados, filas);
    ASSERT_EQ(rejilla.at(4).size(), 25);
    const QStringList& m5 = rejilla.at(4);
    EXPECT_EQ(m5.at(1), conteo(100));
    for (int c = 5; c <= 8; ++c) EXPECT_TRUE(m5.at(c).isEmpty()) << c;       // 2000
    EXPECT_EQ(m5.at(9), conteo(300));                                        // 2003
    EXPECT_EQ(m5.at(21), conteo(700));                                       // 2012
    EXPECT_TRUE(rejilla.at(18).at(5).isEmpty());
    EXPECT_EQ(rejilla.at(18).at(11), conteo(20));
    EXPECT_EQ(rejilla.at(18).at(24), pct(20.0));
}

// With no rows, only the municipality names are filled. With V.E. at zero, % is formatted as 0
// instead of dividing. Column 9 starts 2009, Gobernador's third year, where L.N. is 900+100=1000.
TEST(LogicaComparativo, SinFilasOVotosEmitidosCeroNoDividenEntreCero) {
    const auto vacia = comparativo::calcular(Eleccion::Ayuntamientos, {});
    ASSERT_EQ(vacia.size(), 19);
    EXPECT_EQ(vacia.at(13).at(0), catalogos::municipio(14));
    for (const QStringList& f : vacia)
        for (int c = 1; c < f.size(); ++c) EXPECT_TRUE(f.at(c).isEmpty());

    const auto cero = comparativo::calcular(Eleccion::Gobernador,
                                            {fila(2009, 1, 900, 0, "0", 0.0), fila(2009, 2, 100, 0, "0", 0.0)});
    EXPECT_EQ(cero.at(18).at(9), conteo(1000));
    EXPECT_EQ(cero.at(18).at(12), pct(0.0));
}

TEST(LogicaComparativo, FilasFueraDeLaRejillaSeIgnoran) {
    // A year the kind does not hold and a municipality outside 1-18 have no cell.
    const auto rejilla = comparativo::calcular(
        Eleccion::Gobernador, {fila(2000, 1, 10, 10, "1", 10.0), fila(1997, 19, 10, 10, "1", 10.0),
                               fila(1997, 0, 10, 10, "1", 10.0)});
    for (const QStringList& f : rejilla)
        for (int c = 1; c < f.size(); ++c) EXPECT_TRUE(f.at(c).isEmpty());
}

// A force's index in fuerzas picks a two-digit party code in the statement, and the code depends
// on the kind: PT is 06 for Diputados but 05 for Gobernador. The full statement reads one party's
// Total rows, sorted by year and municipality.
TEST(LogicaComparativo, CodigoDePartidoConCeroYPosicionEnLaLista) {
    struct Caso {
        Eleccion eleccion;
        QString fuerza;
        QString codigo;
    };
    const Caso casos[] = {
        {Eleccion::Diputados, QStringLiteral("PT"), QStringLiteral("partido='06'")},
        {Eleccion::Ayuntamientos, QStringLiteral("PVEM"), QStringLiteral("partido='07'")},
        {Eleccion::Gobernador, QStringLiteral("PT"), QStringLiteral("partido='05'")},
        {Eleccion::Gobernador, QStringLiteral("PVEM"), QStringLiteral("partido='06'")},
    };
    for (const Caso& c : casos) {
        const int indice = int(comparativo::fuerzas(c.eleccion).indexOf(c.fuerza));
        EXPECT_TRUE(comparativo::sqlComparativo(c.eleccion, indice).contains(c.codigo)) << c.codigo.toStdString();
    }
    EXPECT_EQ(comparativo::sqlComparativo(Eleccion::Gobernador, 0),
              QStringLiteral("SELECT ano,municipio,ln,ve,vr,porcentaje,vrn FROM gobernador where "
                             "partido='01' and seccion='Total' order by ano,municipio"));
}

// Gobernador gets three year groups and chart image 2 under gobernador. Ayuntamientos gets six
// groups, with its images under dipayun and a different margin.
TEST(LogicaComparativo, EncabezadoDelReporteSegunLaEleccion) {
    const QStringList g = comparativo::encabezadoReporte(Eleccion::Gobernador, 2);
    EXPECT_TRUE(g.at(2).contains(QStringLiteral("margin-top:-38px\" src=\"../images/comparativo/gobernador/2.jpg\"")));
    EXPECT_EQ(g.filter(QStringLiteral("colspan=\"4\"")).size(), 3);
    EXPECT_EQ(g.filter(QStringLiteral("<th>L.N.</th>")).size(), 3);
    EXPECT_EQ(g.last(), QStringLiteral("  \t\t\t   </tr>"));

    const QStringList a = comparativo::encabezadoReporte(Eleccion::Ayuntamientos, 6);
    EXPECT_EQ(a.at(1), QStringLiteral("          <br>Elecci&oacute;n de Ayuntamientos"));
    EXPECT_TRUE(a.at(2).contains(QStringLiteral("-45px\" src=\"../images/comparativo/dipayun/6.jpg\"")));
    EXPECT_EQ(a.filter(QStringLiteral("width=\"15%\" colspan=\"4\"")).size(), 6);
    EXPECT_EQ(a.filter(QStringLiteral("<th>%</th>")).size(), 6);
}

// One value per Gobernador year (1997, 2003, 2009), taken from vrn of the chosen municipality's
// rows. Rows of other municipalities are ignored, and a municipality with no rows gives zeros.
TEST(LogicaComparativo, GraficaConLosVotosDelMunicipioPorAno) {
    QVector<FilaResultado> filas{fila(1997, 3, 1, 1, "10", 1), fila(2003, 3, 1, 1, "N.C.", 0),
                                 fila(2009, 3, 1, 1, "30", 1), fila(2009, 4, 1, 1, "99", 1)};
    filas[1].vrn = 0;
    EXPECT_EQ(comparativo::valoresGrafica(Eleccion::Gobernador, filas, 3), (QVector<double>{10, 0, 30}));
    EXPECT_EQ(comparativo::valoresGrafica(Eleccion::Gobernador, filas, 19), (QVector<double>{0, 0, 0}));
}

// The grid formats with the default locale, here German with grouping dots, yet the workbook must
// store real numbers. Municipality 5 sits on row 7, so B7 is its 1997 L.N. and E7 its % as the
// fraction 0.5401. The locale is set back to C before reading, so later tests format normally.
TEST(LogicaComparativo, LibroGuardaNumerosAunqueLaRejillaUseSeparadoresDeOtroLocal) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QVector<FilaResultado> filas{fila(1997, 5, 12345, 8000, "4321", 54.01)};
    const auto rejilla = comparativo::calcular(Eleccion::Diputados, filas);
    ASSERT_EQ(rejilla.at(4).at(1), QStringLiteral("12.345"));  // the grid shows the user's separators
    LibroExcel libro;
    comparativo::llenarLibro(libro, Eleccion::Diputados, QStringLiteral("PAN"), rejilla);
    QLocale::setDefault(QLocale::c());
    QTemporaryDir carpeta;
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Comparativo")));
    EXPECT_EQ(leido.valor(0, QStringLiteral("B7")).toDouble(), 12345.0);  // municipality 5, L.N. of 1997
    EXPECT_EQ(leido.tipo(0, QStringLiteral("B7")), QStringLiteral("n"));
    EXPECT_EQ(leido.valor(0, QStringLiteral("D7")).toDouble(), 4321.0);
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("E7")).toDouble(), 0.5401);  // "54,01%" stored as a percentage
    EXPECT_EQ(leido.valor(0, QStringLiteral("A7")).toString(), rejilla.at(4).at(0));
}
