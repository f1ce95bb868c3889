// The printed page and the workbook of the results by section, built from a
// year query of literal rows on the real server (three groups: two parties
// of municipality 1, one of municipality 2; a "N.C." vote; a section whose
// zeros must stay).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include "results/ConsultaResultados.h"
#include "results/LibroResultados.h"
#include "results/ReporteResultados.h"
#include "services/Formato.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "support/Soporte.h"
#include "support/Lectura.h"

using catalogos::Eleccion;
using namespace resultados;

namespace {

// Four rows in three groups, in this order. Municipality 1, party 1 has sections 0101 (votes
// "300") and 0102 ("N.C.", percentage 0). Municipality 1, party 4 has section 0101, and
// municipality 2, party 4 has section 0201. The first select names the columns, and the others
// give values in the same order.
const char* const kFilas =
    "select '0101' as seccion, 1234 as ln, 617 as ve, '300' as vr, cast(48.62 as double) as porcentaje,"
    " 1 as municipio, 8 as distrito, 1 as partido"
    " union all select '0102', 1500, 900, 'N.C.', 0, 1, 8, 1"
    " union all select '0101', 1234, 617, '2000', 32.41, 1, 8, 4"
    " union all select '0201', 800, 400, '150', 37.5, 2, 15, 4";

// The width, in the widths' unit (digits "0" of the workbook's Calibri 11),
// that a bold heading needs to show whole in a spreadsheet program.
double anchoNecesario(const QString& encabezado) {
    QFont normal(QStringLiteral("Calibri"));
    normal.setPointSize(11);
    QFont negrita = normal;
    negrita.setBold(true);
    // Divides the bold heading's advance by the advance of a normal "0", the unit of column widths
    // in a spreadsheet. For example, a heading 84 pixels wide in bold, against a "0" 7 pixels
    // wide, needs a width of 12.
    return QFontMetricsF(negrita).horizontalAdvance(encabezado) / QFontMetricsF(normal).horizontalAdvance(QLatin1Char('0'));
}

class ReporteLibroTest : public ::testing::Test {
protected:
    // Every test starts with QGeneral open on the four rows. Tests that need fewer rows reopen it
    // on a select of them with a where clause.
    void SetUp() override {
        REQUIERE_BASE();
        q = prueba::datosDePrueba().QGeneral;
        q->abrir(QString::fromLatin1(kFilas));
    }
    // Totals that name their group, and the order in which groups asked.
    BuscarTotales totales() {
        // ln encodes the group as municipality x 10000 + party, so a total in the output names its
        // group: municipality 1, party 1 gives 10001 and municipality 2, party 4 gives 20004. vr
        // is 0 for party 1 and 1234567 for any other party, and the percentage is always 45.678.
        return [this](int ano, int partido, int municipio) {
            pedidos << QStringLiteral("%1/%2/%3").arg(ano).arg(partido).arg(municipio);
            return TotalesGrupo{municipio * 10000.0 + partido, 5000, partido == 1 ? 0.0 : 1234567, 45.678};
        };
    }
    // The body lines, after the template's.
    QStringList cuerpo(Eleccion e, int ano, const QLocale& local) {
        // The template's lines are counted first, so only the lines the body adds are returned.
        Reporte reporte(QStringLiteral("html\\header.txt"), QStringLiteral("html\\RE_RXS.html"));
        const int plantilla = int(reporte.lineas().size());
        escribirCuerpoReporte(reporte, *q, e, ano, totales(), local);
        return reporte.lineas().mid(plantilla);
    }

    TQuery* q = nullptr;
    QStringList pedidos;
};

TEST_F(ReporteLibroTest, ElReporteAgrupaPorMunicipioYPartidoConUnTotalCadaUno) {
    const QStringList l = cuerpo(Eleccion::Ayuntamientos, 2012, QLocale(QLocale::English));
    // Totals are asked for once per group, in the order the rows run, as year/party/municipality.
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("2012/1/1"), QStringLiteral("2012/4/1"), QStringLiteral("2012/4/2")}));
    EXPECT_EQ(l.count(QStringLiteral(" <div id=\"title\">")), 3);
    EXPECT_EQ(l.count(QStringLiteral("   <th>Total</th>")), 3);

    // Heading of the first group, with its logo and the header row.
    const QString municipio1 = catalogos::municipio(1).toUpper();
    // The title names the election, the year and the municipality in capitals. The logo's file
    // name carries the year and the party code, DA01 for council party 1.
    EXPECT_EQ(l.mid(0, 3), (QStringList{QStringLiteral(" <div id=\"title\">"),
                                        QStringLiteral("\t\tElecci&oacute;n de Ayuntamientos 2012<br>") + municipio1,
                                        QStringLiteral("\t\t<div id=\"logo\"><img style=\"float:left;margin-top:-45px\" "
                                                       "src=\"images/rxs/2012/DA01.jpg\"></div>")}));
    EXPECT_EQ(l.at(12), QStringLiteral("\t\t\t</tr>"));

    // First row: class "blanca"; counts with separators; the marker as text.
    EXPECT_EQ(l.mid(13, 7), (QStringList{QStringLiteral("<tr>"),
                                         QStringLiteral(" <td width=\"20%\" class=\"blanca\">0101</td>"),
                                         QStringLiteral(" <td width=\"20%\" class=\"blanca\">1,234</td>"),
                                         QStringLiteral(" <td width=\"20%\" class=\"blanca\">617</td>"),
                                         QStringLiteral(" <td width=\"20%\" class=\"blanca\">300</td>"),
                                         QStringLiteral(" <td width=\"20%\" class=\"blanca\">48.62</td>"),
                                         QStringLiteral("</tr>")}));
    EXPECT_EQ(l.at(24), QStringLiteral(" <td width=\"20%\" class=\"resaltada\">N.C.</td>"));

    // The first group's total closes its table; the next heading names the
    // second party of the same municipality.
    const int total = int(l.indexOf(QStringLiteral("   <th>Total</th>")));
    // 10,001 is municipality 1 x 10000 + party 1. The vr total for party 1 is 0, and 45.678 shows
    // as "45.68%". The group's table closes before the next heading.
    EXPECT_EQ(l.mid(total - 1, 10),
              (QStringList{QStringLiteral("<tr>"), QStringLiteral("   <th>Total</th>"), QStringLiteral("   <th>10,001</th>"),
                           QStringLiteral("   <th>5,000</th>"), QStringLiteral("   <th>0</th>"),
                           QStringLiteral("   <th>45.68%</th>"), QStringLiteral(" </tr>"), QStringLiteral("</table>"),
                           QStringLiteral("</div>"), QStringLiteral(" <div id=\"title\">")}));
    // Nine lines after the first total comes the next title, still for municipality 1, followed by
    // its logo for party 4.
    EXPECT_TRUE(l.at(total + 9).endsWith(municipio1));
    EXPECT_TRUE(l.at(total + 10).contains(QStringLiteral("images/rxs/2012/DA04.jpg")));
    // The row classes run on across groups: the third row is "blanca" again.
    EXPECT_TRUE(l.at(total + 22).contains(QStringLiteral("class=\"blanca\">0101")));

    EXPECT_TRUE(l.contains(QStringLiteral("\t\tElecci&oacute;n de Ayuntamientos 2012<br>") +
                           catalogos::municipio(2).toUpper()));
    // 1,234,567 is the vr total of the party-4 groups.
    EXPECT_TRUE(l.contains(QStringLiteral("   <th>1,234,567</th>")));
    // The last group ends with " </table>" and " </div>" with a leading space, unlike the
    // "</table>" between groups, followed by the end of the page.
    EXPECT_EQ(l.mid(l.size() - 5), (QStringList{QStringLiteral(" </tr>"), QStringLiteral(" </table>"),
                                                QStringLiteral(" </div>"), QStringLiteral("</body>"),
                                                QStringLiteral("</html>")}));
}

TEST_F(ReporteLibroTest, ReporteDeUnGrupoYDeUnAnoVacio) {
    // With one group there is a single heading and a single total, no table is closed between
    // groups, and the logo is the governor's 1997 G01.
    q->abrir(QStringLiteral("select * from (") + QString::fromLatin1(kFilas) +
          QStringLiteral(") f where partido=1 and municipio=1"));
    const QStringList uno = cuerpo(Eleccion::Gobernador, 1997, QLocale(QLocale::English));
    EXPECT_EQ(uno.count(QStringLiteral(" <div id=\"title\">")), 1);
    EXPECT_EQ(uno.count(QStringLiteral("   <th>Total</th>")), 1);
    EXPECT_FALSE(uno.contains(QStringLiteral("</table>")));
    EXPECT_TRUE(uno.at(2).contains(QStringLiteral("src=\"images/rxs/1997/G01.jpg\"")));
    EXPECT_EQ(uno.mid(uno.size() - 4), (QStringList{QStringLiteral(" </table>"), QStringLiteral(" </div>"),
                                                    QStringLiteral("</body>"), QStringLiteral("</html>")}));

    // With no rows, the body is only the end of the page and no totals are asked for.
    q->abrir(QStringLiteral("select * from (") + QString::fromLatin1(kFilas) + QStringLiteral(") f where partido=9"));
    pedidos.clear();
    EXPECT_EQ(cuerpo(Eleccion::Gobernador, 1997, QLocale()), (QStringList{QStringLiteral("</body>"), QStringLiteral("</html>")}));
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(ReporteLibroTest, ElReporteUsaLosSeparadoresDelLocal) {
    // A German locale swaps the separators, giving "1.234" and "48,62".
    const QStringList l = cuerpo(Eleccion::Diputados, 2000, QLocale(QLocale::German));
    EXPECT_TRUE(l.contains(QStringLiteral(" <td width=\"20%\" class=\"blanca\">1.234</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral(" <td width=\"20%\" class=\"blanca\">48,62</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("   <th>45,68%</th>")));
}

TEST_F(ReporteLibroTest, TotalesDeUnMunicipioDesdeSuFilaTotal) {
    TQuery& c = *prueba::datosDePrueba().QConsultas;
    // leerTotales reads the group's "Total" row through QConsultas and leaves that query closed.
    const TotalesGrupo t = leerTotales(c, Eleccion::Diputados, 2006, 2, 1);
    EXPECT_GT(t.ln, 0) << "the demo state is loaded";
    EXPECT_FALSE(c.Active());
    // No "Total" row: every value 0.
    const TextosTotales cero = textosTotales(leerTotales(c, Eleccion::Diputados, 2006, 2, 77));
    EXPECT_EQ(cero.ln, QStringLiteral("0"));
    EXPECT_EQ(cero.vr, QStringLiteral("0"));
    EXPECT_EQ(textosTotales({1234567, 0, 0, 0.5}, QLocale(QLocale::English)).ln, QStringLiteral("1,234,567"));
    EXPECT_EQ(cero.porcentaje, FormatFloat(mascaras::Decimal, 0));

    // All totals of every year at once give what each group's own lookup gives.
    const TotalesDeAnos todos(c, Eleccion::Diputados);
    EXPECT_FALSE(c.Active());
    for (int ano : catalogos::anos(Eleccion::Diputados))
        for (int municipio : {1, 14, 18})
            for (int partido = 1; partido <= 7; ++partido) {
                const TotalesGrupo uno = leerTotales(c, Eleccion::Diputados, ano, partido, municipio);
                const TotalesGrupo grupo = todos(ano, partido, municipio);
                const std::string cual = std::to_string(ano) + "/" + std::to_string(municipio) + "/" + std::to_string(partido);
                EXPECT_EQ(grupo.ln, uno.ln) << cual;
                EXPECT_EQ(grupo.ve, uno.ve) << cual;
                EXPECT_EQ(grupo.vr, uno.vr) << cual;
                EXPECT_EQ(grupo.porcentaje, uno.porcentaje) << cual;
            }
    EXPECT_EQ(todos(2006, 2, 77).ln, 0);
    // A year with no election, such as 2008, answers 0, and so does a default-constructed
    // TotalesDeAnos.
    EXPECT_EQ(todos(2008, 2, 1).ln, 0) << "a year without an election";
    EXPECT_EQ(TotalesDeAnos()(2006, 2, 1).ln, 0);
}

TEST_F(ReporteLibroTest, ElLibroTieneUnaHojaPorAnoYTotalesEnNegrita) {
    QTemporaryDir carpeta;
    LibroExcel libro;
    PrepararLibro(libro, Eleccion::Ayuntamientos);
    // ExportarHoja returns the last row it wrote. For 2012, heading row 1, four data rows and
    // three total rows make 8.
    EXPECT_EQ(ExportarHoja(libro, *q, Eleccion::Ayuntamientos, 2012, 6, totales()), 8);
    // 2009 has the same rows: code 4 is "C" there.
    ExportarHoja(libro, *q, Eleccion::Ayuntamientos, 2009, 5, totales());
    q->abrir(QStringLiteral("select * from (") + QString::fromLatin1(kFilas) + QStringLiteral(") f where partido=9"));
    // For the empty year only the heading row is written, so the result is 1.
    EXPECT_EQ(ExportarHoja(libro, *q, Eleccion::Ayuntamientos, 1997, 1, totales()), 1);
    const QString ruta = libro.guardarEn(carpeta.path(), QStringLiteral("resultados"));

    ASSERT_TRUE(QFile::exists(ruta)) << ruta.toStdString();
    const lectura::Libro leido(ruta);
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    // The sheets come out in year order, although 2012, 2009 and 1997 were written in that order.
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                                            QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")}));
    // Headings on every sheet, the empty year included.
    for (int h = 0; h < 6; ++h) {
        EXPECT_EQ(leido.valor(h, QStringLiteral("A1")).toString(), QStringLiteral("Fuerza Política"));
        EXPECT_EQ(leido.valor(h, QStringLiteral("G1")).toString(), QStringLiteral("%"));
        EXPECT_TRUE(leido.negrita(h, QStringLiteral("H1")));
        EXPECT_EQ(leido.horizontal(h, QStringLiteral("C1")), QStringLiteral("center"));
        // Column B is set near 18 and column H near 10.
        EXPECT_NEAR(leido.ancho(h, QStringLiteral("B")), 18, 1);
        EXPECT_NEAR(leido.ancho(h, QStringLiteral("H")), 10, 1);
        // Every heading shows whole ("Fuerza Política" too, not "erza Políti").
        for (char columna = 'A'; columna <= 'G'; ++columna) {
            const QString letra(QLatin1Char{columna});
            const QString encabezado = leido.valor(h, letra + QLatin1Char('1')).toString();
            EXPECT_GE(leido.ancho(h, letra), anchoNecesario(encabezado)) << encabezado.toStdString();
        }
    }
    // The empty 1997 sheet ends at its heading row.
    EXPECT_EQ(leido.filas(0), 1);

    const int h2012 = 5;
    struct Fila { int fila; const char* partido; const char* seccion; bool total; };
    // Each group's rows are followed by its bold Total row. PAN has rows 2 and 3 with its total at
    // 4, municipality 1's MC is at 5 with its total at 6, and municipality 2's MC is at 7 with its
    // total at 8.
    const Fila filas[] = {{2, "PAN", "0101", false}, {3, "PAN", "0102", false}, {4, "PAN", "Total", true},
                          {5, "MC", "0101", false},  {6, "MC", "Total", true},  {7, "MC", "0201", false},
                          {8, "MC", "Total", true}};
    for (const Fila& f : filas) {
        const QString n = QString::number(f.fila);
        EXPECT_EQ(leido.valor(h2012, QStringLiteral("A") + n).toString(), QString::fromLatin1(f.partido)) << f.fila;
        EXPECT_EQ(leido.valor(h2012, QStringLiteral("C") + n).toString(), QString::fromLatin1(f.seccion)) << f.fila;
        EXPECT_EQ(leido.negrita(h2012, QStringLiteral("A") + n), f.total) << f.fila;
        EXPECT_EQ(leido.negrita(h2012, QStringLiteral("H") + n), f.total) << f.fila;
        EXPECT_EQ(leido.fuente(h2012, QStringLiteral("D") + n), QStringLiteral("Calibri")) << f.fila;
        EXPECT_EQ(leido.vertical(h2012, QStringLiteral("D") + n), QStringLiteral("center")) << f.fila;
    }
    EXPECT_EQ(leido.valor(h2012, QStringLiteral("B7")).toString(), catalogos::municipio(2).toUpper());
    // "N.C." stays text, while the counts and percentages are stored as numbers.
    EXPECT_EQ(leido.valor(h2012, QStringLiteral("F3")).toString(), QStringLiteral("N.C."));
    EXPECT_DOUBLE_EQ(leido.valor(h2012, QStringLiteral("D2")).toDouble(), 1234);
    EXPECT_DOUBLE_EQ(leido.valor(h2012, QStringLiteral("G2")).toDouble(), 48.62);
    // Totals: the strip's numbers, stored as numbers; the percentage as a fraction.
    EXPECT_DOUBLE_EQ(leido.valor(h2012, QStringLiteral("D8")).toDouble(), 20004);
    EXPECT_DOUBLE_EQ(leido.valor(h2012, QStringLiteral("F8")).toDouble(), 1234567);
    EXPECT_NEAR(leido.valor(h2012, QStringLiteral("G8")).toDouble(), 0.4568, 1e-9);
    // Sheet 4 is 2009, where row 5, the first party-4 row, names code 4 "C".
    EXPECT_EQ(leido.valor(4, QStringLiteral("A5")).toString(), QStringLiteral("C"));
}

TEST_F(ReporteLibroTest, ElLibroDeGobernadorTieneTresHojas) {
    LibroExcel libro;
    PrepararLibro(libro, Eleccion::Gobernador);
    // LibroExcel::hoja counts sheets from 1, so hoja(1) is 1997 and hoja(3) is 2009.
    // lectura::Libro counts from 0, so its sheet 1 below is 2003.
    ASSERT_EQ(libro.numeroHojas(), 3);
    EXPECT_EQ(libro.hoja(1).nombre(), QStringLiteral("1997"));
    EXPECT_EQ(libro.hoja(3).nombre(), QStringLiteral("2009"));
    ExportarHoja(libro, *q, Eleccion::Gobernador, 2003, 2, totales());
    QTemporaryDir carpeta;
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("resultados")));
    // On the 2003 governor sheet, code 4 is named "C" too, and row 7 holds municipality 2's
    // section 0201.
    EXPECT_EQ(leido.valor(1, QStringLiteral("A5")).toString(), QStringLiteral("C"));
    EXPECT_EQ(leido.valor(1, QStringLiteral("C7")).toString(), QStringLiteral("0201"));
}

}  // namespace
