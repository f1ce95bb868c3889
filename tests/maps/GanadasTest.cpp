// Sections won and lost: the difference bands and their rounding, the areas
// with their filters and map documents, the summaries, the won/lost data
// file byte for byte, the printed page's body, and the two statements of an
// analysis against the section-by-section reading they replace.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "maps/Ganadas.h"
#include "services/Formato.h"
#include "services/Programa.h"
#include "support/Soporte.h"

using namespace ganadas;
using catalogos::Eleccion;

namespace {

// Every case's other party has ln "1500" and participation "61.25", so each row must carry both
// through, the participation with "%" appended.
OtroPartido otro(double votos, const char* partido = "2") {
    OtroPartido o;
    o.hay = true;
    o.votos = votos;
    o.ln = QStringLiteral("1500");
    o.participacion = QStringLiteral("61.25");
    o.partido = QString::fromLatin1(partido);
    return o;
}

TEST(Ganadas, DiferenciaRedondeadaABandas) {
    // One row's input, and its expected texts and band.
    struct Caso {
        bool ganada;
        double propios, otros;
        const char* difVotos;
        const char* difPorcentaje;
        int banda;
    };
    // Won rows measure own minus other votes as a share of own votes: 1000 against 895 gives
    // 105/1000 = 10.50 %. Lost rows take 100 − 100 × own / winner's, so 150 against 200 gives
    // 25.00 % with a vote difference of 50. The integer part picks the band, and each band keeps
    // its top value: 10 is band 0, 11 band 1, 50 band 4 and 51 band 5, while a negative difference
    // gets -1. Percentages keep two integer digits, as in 05.50 %, while the zero cases write 0.00
    // %.
    const Caso casos[] = {
        {true, 1000, 895, "105", "10.50%", 0},       // d = 10
        {true, 100000, 89001, "10999", "11.00%", 1},  // 10.999 rounds to 11.00 before the integer part
        {true, 3, 2, "1", "33.33%", 3},
        {true, 200, 150, "50", "25.00%", 2},
        {true, 1000, 945, "55", "05.50%", 0},          // two integer digits at least
        {true, 100, 49, "51", "51.00%", 5},
        {true, 1000, 500, "500", "50.00%", 4},
        {true, 0, 0, "0", "0.00%", 0},                 // the winner's votes guard the division
        {true, 100, 120, "20", "-20.00%", -1},         // the flag, not the votes, made it the winner
        {false, 150, 200, "50", "25.00%", 2},          // lost: 100 - 100 x own / winner's
        {false, 0, 300, "300", "0.00%", 0},            // no votes of its own: first band
        {false, 40, 0, "40", "0.00%", -1},             // a winner without votes: no difference to tell
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ganada << " " << c.propios << " / " << c.otros);
        // Each row is built from the section, its own votes and the other party.
        const FilaSeccion f = c.ganada ? filaGanada(QStringLiteral("0123"), c.propios, otro(c.otros))
                                       : filaPerdida(QStringLiteral("0123"), c.propios, otro(c.otros));
        EXPECT_EQ(f.difVotos, QLatin1String(c.difVotos));
        EXPECT_EQ(f.difPorcentaje, QLatin1String(c.difPorcentaje));
        EXPECT_EQ(f.banda, c.banda);
        EXPECT_EQ(f.ln, QStringLiteral("1500"));
        EXPECT_EQ(f.participacion, QStringLiteral("61.25%"));
        EXPECT_EQ(f.partido, QStringLiteral("2"));
    }
    EXPECT_EQ(etiquetaBanda(0), QStringLiteral("0% a 10%"));
    EXPECT_EQ(etiquetaBanda(1), QStringLiteral("10% a 20%"));
    EXPECT_EQ(etiquetaBanda(3), QStringLiteral("30% a 40%"));
    EXPECT_EQ(etiquetaBanda(5), QStringLiteral("Más de 50%"));
    // marcaBanda writes band 2 of a won section as "3" and band 5 of a lost one as "F".
    EXPECT_EQ(marcaBanda(2, true), QStringLiteral("3"));
    EXPECT_EQ(marcaBanda(5, false), QStringLiteral("F"));
    // Differences outside 0 to 100 have no band.
    for (int d : {-1, 101}) EXPECT_EQ(banda(d), -1) << d;
}

TEST(Ganadas, GanadaSinSegundoLugar) {
    // A default OtroPartido means no second place: the copied texts stay empty, and the whole 350
    // votes, 100.00 %, are the difference.
    const FilaSeccion f = filaGanada(QStringLiteral("0042"), 350, OtroPartido());
    EXPECT_EQ(f.ln, QString());
    EXPECT_EQ(f.partido, QString());
    EXPECT_EQ(f.participacion, QString());
    EXPECT_EQ(f.difVotos, QStringLiteral("350"));
    EXPECT_EQ(f.difPorcentaje, QStringLiteral("100.00%"));
    EXPECT_EQ(etiquetaBanda(f.banda), QStringLiteral("Más de 50%"));
}

TEST(Ganadas, AreasConSuFiltroYSuMapa) {
    const QStringList lista = areas();
    // One title per area, kAreas of them.
    ASSERT_EQ(lista.size(), kAreas);
    struct Caso {
        int area;
        const char* titulo;
        const char* filtro;
        const char* mapa;
    };
    // Filters begin with a space and pick a municipality or a district. In these cases area 12 is
    // municipality 13 and area 13 is district 1, while area 19 jumps to municipality 15 and areas
    // 20–21 to districts 9–10.
    const Caso casos[] = {
        {0, "ALMENARA", " municipio=1", "swf\\wal\\Almenara.swf"},
        {2, "CASTAÑARES", " municipio=3", "swf\\wal\\Castanares.swf"},
        {12, "RÍO VERDE", " municipio=13", "swf\\wal\\Rio Verde.swf"},
        {13, "VALDORIA I", " distrito=1", "swf\\wal\\Distrito I.swf"},
        {14, "VALDORIA II", " distrito=2", "swf\\wal\\Distrito II.swf"},
        {18, "VALDORIA VI", " distrito=6", "swf\\wal\\Distrito VI.swf"},
        {19, "SAN ANDRÉS", " municipio=15", "swf\\wal\\San Andres.swf"},
        {20, "SANTA LUCÍA IX", " distrito=9", "swf\\wal\\Distrito IX.swf"},
        {21, "SANTA LUCÍA X", " distrito=10", "swf\\wal\\Distrito X.swf"},
        {22, "TORREALTA", " municipio=17", "swf\\wal\\Torrealta.swf"},
        {23, "ZARZALEJO", " municipio=18", "swf\\wal\\Zarzalejo.swf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(lista.at(c.area), QString::fromUtf8(c.titulo));
        EXPECT_EQ(filtroArea(c.area), QLatin1String(c.filtro));
        EXPECT_EQ(peliculaArea(c.area), QLatin1String(c.mapa));
    }
    // Every area has its document beside the program.
    for (int a = 0; a < kAreas; ++a) {
        // The map names end in ".swf"; chopped(4) removes it, so the test looks for the ".svg" of
        // the same name.
        const QString svg = rutaPrograma(peliculaArea(a)).chopped(4) + QStringLiteral(".svg");
        EXPECT_TRUE(QFileInfo::exists(svg)) << svg.toStdString();
    }
    // An area past the last has no filter.
    EXPECT_EQ(filtroArea(24), QString());
}

TEST(Ganadas, ResumenesYTotales) {
    Analisis a;
    a.cuentaGanadas = {5, 4, 3, 0, 0, 0};
    a.cuentaPerdidas = {10, 10, 5, 5, 0, 0};
    // Won summaries have one row per band, six in all; lost ones add a seventh, empty row. The
    // totals add the counts: 5+4+3 = 12 won and 10+10+5+5 = 30 lost.
    const QVector<QStringList> g = resumenGanadas(a);
    const QVector<QStringList> p = resumenPerdidas(a);
    ASSERT_EQ(g.size(), 6);
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(g.first(), QStringList({QStringLiteral("0% a 10%"), QStringLiteral("5")}));
    EXPECT_EQ(p.at(5), QStringList({QStringLiteral("Más de 50%"), QStringLiteral("0")}));
    EXPECT_EQ(p.last(), QStringList({QString(), QString()}));
    EXPECT_EQ(textoTotales(a), QStringLiteral("  Total de Secciones Ganadas: 12 | Secciones Perdidas: 30"));
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened reads as empty, which fails the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Ganadas, ArchivoDeDatosByteAByte) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("xml/datos.xml"));
    ArchivoDatosMapa datos;
    PrepararDatosMapa(datos, QStringLiteral("GOBERNADOR"), QStringLiteral("PAN"), QStringLiteral("CASTAÑARES & CO"));
    agregarSecciones(datos, {QStringLiteral("0007-A"), QStringLiteral("1234-6")});
    datos.SaveToFile(ruta);
    // Lines end in CR LF. PAN's six colours come first, then the election with the party, then the
    // area name in Latin-1, with Ñ as the byte D1 and "&" left as it is. The map's title follows,
    // then one element per section: "0007-A" becomes <s7>A</s7>, the number without leading zeros
    // and the mark after the dash as text.
    EXPECT_EQ(leer(ruta), QByteArray("<datos>\r\n<c1>0xdfdfff</c1>\r\n<c2>0xa4a4ff</c2>\r\n<c3>0x00ccff</c3>\r\n"
                                     "<c4>0x2424AF</c4>\r\n<c5>0x0000A6</c5>\r\n<c6>0x000071</c6>\r\n"
                                     "<eleccion>GOBERNADOR PAN</eleccion>\r\n<municipio>CASTA\xD1"
                                     "ARES & CO</municipio>\r\n<mapa>Secciones Ganadas y Perdidas</mapa>\r\n"
                                     "<s7>A</s7>\r\n<s1234>6</s1234>\r\n</datos>\r\n"));

    // Other parties than PAN, PRI and PRD name no colours; PRI its six reds.
    PrepararDatosMapa(datos, QStringLiteral("DIPUTADOS"), QStringLiteral("PT"), QStringLiteral("VALDORIA II"));
    // Preparing the same object again starts it afresh, and an empty section list adds no
    // elements.
    agregarSecciones(datos, {});
    EXPECT_EQ(datos.lineas(), QStringList({QStringLiteral("<datos>"), QStringLiteral("<eleccion>DIPUTADOS PT</eleccion>"),
                                           QStringLiteral("<municipio>VALDORIA II</municipio>"),
                                           QStringLiteral("<mapa>Secciones Ganadas y Perdidas</mapa>"),
                                           QStringLiteral("</datos>")}));
    EXPECT_EQ(colores(QStringLiteral("PRI")),
              QStringList({QStringLiteral("0xffdddd"), QStringLiteral("0xffa4a4"), QStringLiteral("0xff5b5b"),
                           QStringLiteral("0xff2b2b"), QStringLiteral("0xcc0000"), QStringLiteral("0x9b0000")}));
    for (const char* p : {"C", "NA", "PVEM"}) EXPECT_TRUE(colores(QLatin1String(p)).isEmpty()) << p;
}

TEST(Ganadas, SeccionQueNoEsDeCuatroCifrasNoSeEscribe) {
    // Each item breaks the section's shape of four digits, a dash and the mark: a letter among the
    // digits, three or five digits, no mark, no dash, or a leading space.
    for (const char* item : {"12a4-1", "123-4", "01234-5", "0123-", "0123x4", " 123-4"}) {
        SCOPED_TRACE(item);
        ArchivoDatosMapa datos;
        PrepararDatosMapa(datos, QStringLiteral("GOBERNADOR"), QStringLiteral("PRI"), QStringLiteral("ALMENARA"));
        try {
            agregarSecciones(datos, {QStringLiteral("0001-1"), QLatin1String(item)});
            // The call must throw even though the valid "0001-1" comes first in it.
            ADD_FAILURE() << "accepted";
        } catch (const ErrorDatosMapa& e) {
            EXPECT_TRUE(e.mensaje().contains(QStringLiteral("no se escribió"))) << e.mensaje().toStdString();
        }
    }
}

TEST(Ganadas, LineasDeLaPagina) {
    // The won section's 200 against 150 gives 50 votes and 25.00 %; the lost section's 150 to
    // party 1's 200 gives the same figures.
    FilaSeccion ganada = filaGanada(QStringLiteral("0101"), 200, otro(150));
    FilaSeccion perdida = filaPerdida(QStringLiteral("0102"), 150, otro(200, "1"));
    // Colonies are looked up by the section's own key; only 0101 has any.
    const QHash<QString, QString> colonias{{QStringLiteral("0101"), QStringLiteral("Centro, Los Pinos & Anexas")}};
    const QStringList l = lineasPagina({ganada}, {perdida}, colonias);
    const QString celda = QStringLiteral("<td align=\"center\"><span class=\"style3\">%1</td>");
    // The won row takes eight lines: the section, its colonies with "&" escaped as "&amp;", the
    // other party's ln and participation, then the vote and percentage differences.
    EXPECT_EQ(l.mid(0, 8), QStringList({QStringLiteral("<tr>"), celda.arg(QStringLiteral("0101")),
                                        QStringLiteral("<td><span class=\"style3\">Centro, Los Pinos &amp; Anexas</td>"),
                                        celda.arg(QStringLiteral("1500")), celda.arg(QStringLiteral("61.25%")),
                                        celda.arg(QStringLiteral("50")), celda.arg(QStringLiteral("25.00%")),
                                        QStringLiteral("</tr>")}));
    // The won table then closes, the lost table's heading and column headers follow, and the lost
    // rows begin at index 21.
    EXPECT_EQ(l.at(8), QStringLiteral(" </table>"));
    EXPECT_TRUE(l.at(11).contains(QStringLiteral("SECCIONES PERDIDAS")));
    EXPECT_TRUE(l.at(19).contains(QStringLiteral(">% Vol.<")));
    EXPECT_EQ(l.at(20), QStringLiteral(" </tr>"));
    // A section without colonies: an empty cell.
    EXPECT_EQ(l.mid(21, 3), QStringList({QStringLiteral("<tr>"), celda.arg(QStringLiteral("0102")),
                                         QStringLiteral("<td><span class=\"style3\"></td>")}));
    // The page ends after the last row with the closing body and html tags.
    EXPECT_EQ(l.mid(l.size() - 3), QStringList({QStringLiteral("</tr>"), QStringLiteral("</body>"), QStringLiteral("</html>")}));
}

using prueba::consultar;

// The analysis as first designed, section by section: the party's winning
// (or losing) rows, then for each one the other party's row. Equal votes go
// to the lower party code, as the statements decide them.
Analisis analisisSeccionPorSeccion(Eleccion e, int partido, int area) {
    const QString tabla = catalogos::tablaResultados(e);
    const QString f = filtroArea(area);
    Analisis a;
    // Won sections first, then lost ones, each in section order and for year 2009 only.
    for (const bool ganadas : {true, false}) {
        const QVector<QVariantList> filas = consultar(
            QStringLiteral("SELECT seccion,vrn FROM ") + tabla + QStringLiteral(" where partido=") +
            QString::number(partido) + QStringLiteral(" and ") + f + QStringLiteral(" and gano=") +
            (ganadas ? QStringLiteral("1") : QStringLiteral("0")) +
            QStringLiteral(" and seccion<>'Total' and ano=2009 order by seccion"));
        for (const QVariantList& fila : filas) {
            const QString s = fila.at(0).toString();
            // Reads the other side of the same section: the losing rows for a won section, the
            // winning row for a lost one. Ordering by votes and then party code makes the first
            // row the strongest, with ties going to the lower code. The database computes
            // participation as ve × 100 / ln, rounded to two places.
            const QVector<QVariantList> otros = consultar(
                QStringLiteral("SELECT seccion,ln,vrn,partido,(round(((ve*100)/ln),2))as part from ") + tabla +
                QStringLiteral(" where gano=") + (ganadas ? QStringLiteral("0") : QStringLiteral("1")) +
                QStringLiteral(" and ") + f + QStringLiteral(" and ano=2009 and seccion='") + s +
                QStringLiteral("' order by vrn desc, partido"));
            OtroPartido o;
            if (!otros.isEmpty()) {
                o.hay = true;
                o.ln = TField(QString(), otros.first().at(1)).AsString();
                o.votos = otros.first().at(2).toDouble();
                o.partido = TField(QString(), otros.first().at(3)).AsString();
                // A NULL participation leaves the text empty.
                if (!otros.first().at(4).isNull())
                    o.participacion = FormatFloat(QStringLiteral("##0.00"), otros.first().at(4).toDouble());
            }
            const FilaSeccion r = ganadas ? filaGanada(s, fila.at(1).toDouble(), o) : filaPerdida(s, fila.at(1).toDouble(), o);
            (ganadas ? a.ganadas : a.perdidas).append(r);
            // Only sections with a band go into the list, as "section-mark"; a won section in band
            // 2 gives, for example, "0101-3".
            if (r.banda >= 0) a.lista << s + QLatin1Char('-') + marcaBanda(r.banda, ganadas);
        }
    }
    // Sorted so it compares with the analysis's list entry by entry.
    std::sort(a.lista.begin(), a.lista.end());
    return a;
}

void esperarIguales(const QVector<FilaSeccion>& a, const QVector<FilaSeccion>& b) {
    // A size mismatch ends only this helper; the caller goes on to its next comparison.
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].seccion.toStdString());
        EXPECT_EQ(a[i].seccion, b[i].seccion);
        EXPECT_EQ(a[i].ln, b[i].ln);
        EXPECT_EQ(a[i].participacion, b[i].participacion);
        EXPECT_EQ(a[i].difVotos, b[i].difVotos);
        EXPECT_EQ(a[i].difPorcentaje, b[i].difPorcentaje);
        EXPECT_EQ(a[i].partido, b[i].partido);
        EXPECT_EQ(a[i].banda, b[i].banda);
    }
}

TEST(Ganadas, AnalisisIgualAlDeSeccionPorSeccion) {
    REQUIERE_BASE();
    TQuery& q = *prueba::datosDePrueba().QGeneral;
    struct Caso {
        Eleccion eleccion;
        int partido;
        int area;
    };
    // The cases cover the three elections, several parties, and areas drawn from both
    // municipalities and districts.
    const Caso casos[] = {{Eleccion::Gobernador, 1, 0},  {Eleccion::Gobernador, 2, 13},  {Eleccion::Diputados, 2, 15},
                          {Eleccion::Diputados, 3, 20}, {Eleccion::Ayuntamientos, 2, 21}, {Eleccion::Ayuntamientos, 1, 4},
                          {Eleccion::Diputados, 5, 23}};
    int ganadas = 0, perdidas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.eleccion) << " partido " << c.partido << " área " << c.area);
        const Analisis a = analizar(q, c.eleccion, c.partido, c.area);
        const Analisis r = analisisSeccionPorSeccion(c.eleccion, c.partido, c.area);
        esperarIguales(a.ganadas, r.ganadas);
        esperarIguales(a.perdidas, r.perdidas);
        EXPECT_EQ(a.lista, r.lista);
        // The two totals together must count exactly the sections listed.
        EXPECT_EQ(a.totalGanadas() + a.totalPerdidas(), a.lista.size());
        ganadas += a.ganadas.size();
        perdidas += a.perdidas.size();
    }
    // The cases see both kinds of section.
    EXPECT_GT(ganadas, 0);
    EXPECT_GT(perdidas, 0);
}

}  // namespace
