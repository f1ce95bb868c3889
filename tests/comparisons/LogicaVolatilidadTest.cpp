// Vote volatility without its window: the classes of the index, the header
// sorting, the zone's statement, the data file byte for byte and the page rows.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "comparisons/Volatilidad.h"
#include "services/ArchivoDatosMapa.h"
#include "services/Zonas.h"
#include "support/Soporte.h"

using namespace volatilidad;

namespace {

// Classes run 1 to 6 over 0 to 100, with inclusive upper bounds 10, 20, 30, 40, 50 and 100. So 10
// is class 1 but 10.01 is class 2. Values below 0 or above 100 give an empty class.
TEST(LogicaVolatilidad, ClasesDelIndice) {
    const struct {
        double indice;
        const char* clase;
    } casos[] = {{0, "1"},     {10, "1"},    {10.01, "2"},  {10.99, "2"}, {11, "2"},   {20, "2"},
                 {21, "3"},    {30, "3"},    {30.60, "4"},  {31, "4"},    {40, "4"},   {41, "5"},
                 {50, "5"},    {50.01, "6"}, {50.5, "6"},   {50.87, "6"}, {51, "6"},   {100, "6"},
                 {-0.01, ""},  {-5, ""},     {100.01, ""},  {250, ""}};
    for (const auto& c : casos) EXPECT_EQ(clase(c.indice), QLatin1String(c.clase)) << c.indice;
}

// Orden keeps one direction per column. Each call on a column flips only that column's direction,
// starting from ascending, and appends order by with the given field. Column 1 goes desc on its
// second call even when given another field name.
TEST(LogicaVolatilidad, CadaEncabezadoAlternaSuPropiaDireccion) {
    const QString base = consultaBase(14, 3);
    Orden orden;
    EXPECT_EQ(ordenar(0, orden, base, QStringLiteral("volatilidadd")), base + QStringLiteral(" order by seccion asc"));
    EXPECT_EQ(ordenar(0, orden, base, QStringLiteral("volatilidadd")), base + QStringLiteral(" order by seccion desc"));
    // The index column starts ascending: the section's direction is its own.
    EXPECT_EQ(ordenar(1, orden, base, QStringLiteral("volatilidadd")), base + QStringLiteral(" order by volatilidadd asc"));
    EXPECT_EQ(ordenar(0, orden, base, QStringLiteral("volatilidadd")), base + QStringLiteral(" order by seccion asc"));
    EXPECT_EQ(ordenar(1, orden, base, QStringLiteral("volatilidadg")), base + QStringLiteral(" order by volatilidadg desc"));
    EXPECT_FALSE(base.contains(QStringLiteral("order by")));
    EXPECT_TRUE(base.contains(QStringLiteral("d.distrito=3 and d.municipio=14 group by")));
}

// Each section becomes an s element named by its code without leading zeros and holding its class.
// 100.5 has no class, so it gets no line. The file uses CRLF endings, six fixed colour entries and
// the name in its declared encoding. Zone 0 throws ErrorDatosMapa.
TEST(LogicaVolatilidad, ArchivoDeDatosByteAByte) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("xml/datosVOLG.xml"));
    ArchivoDatosMapa datos;
    escribirDatos(datos, 1, QStringLiteral("CASTAÑARES"),
                  {{QStringLiteral("0123"), 31, QStringLiteral("31")},
                   {QStringLiteral("0007"), 10, QStringLiteral("10")},
                   {QStringLiteral("0008"), 30.6, QStringLiteral("30.6")},
                   {QStringLiteral("0009"), 50.87, QStringLiteral("50.87")},
                   {QStringLiteral("0124"), 100.5, QStringLiteral("100.5")},  // no data: no line
                   {QStringLiteral("1000"), 100, QStringLiteral("100")}});
    datos.SaveToFile(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<datos>\r\n"
                                      "<c1>0xD8FFD8</c1>\r\n<c2>0x2EFF2E</c2>\r\n<c3>0x00A800</c3>\r\n"
                                      "<c4>0xFF7979</c4>\r\n<c5>0xFF2727</c5>\r\n<c6>0xCC0000</c6>\r\n"
                                      "<eleccion>Volatilidad Diputados</eleccion>\r\n<municipio>CASTA\xD1"
                                      "ARES</municipio>\r\n<s123>4</s123>\r\n<s7>1</s7>\r\n<s8>4</s8>\r\n<s9>6</s9>\r\n"
                                      "<s1000>6</s1000>\r\n"
                                      "</datos>\r\n"));
    EXPECT_THROW(escribirDatos(datos, 0, QStringLiteral("ALMENARA"), {{QStringLiteral("12"), 5, QStringLiteral("5")}}),
                 ErrorDatosMapa);
}

// Each result gives four lines. The section's name is looked up by code and HTML-escaped, an
// unknown code gets an empty name cell, and the value text gets a % sign. The closing table, body
// and html lines follow.
TEST(LogicaVolatilidad, LineasDeLaPagina) {
    const QStringList l = lineasPagina({{QStringLiteral("0123"), 23.5, QStringLiteral("23.5")},
                                        {QStringLiteral("0124"), 0, QStringLiteral("0")}},
                                       {{QStringLiteral("0123"), QStringLiteral("Centro, La <Loma>")}});
    EXPECT_EQ(l, QStringList({QStringLiteral("<tr>"), QStringLiteral("<td align=\"center\"><span class=\"style3\">0123</td>"),
                              QStringLiteral("<td><span class=\"style3\">Centro, La &lt;Loma&gt;</td>"),
                              QStringLiteral("<td><div align=\"right\"><span class=\"style3\">23.5%</td>"),
                              QStringLiteral("</tr>"), QStringLiteral("<tr>"),
                              QStringLiteral("<td align=\"center\"><span class=\"style3\">0124</td>"),
                              QStringLiteral("<td><span class=\"style3\"></td>"),
                              QStringLiteral("<td><div align=\"right\"><span class=\"style3\">0%</td>"),
                              QStringLiteral("</tr>"), QStringLiteral(" </table>"), QStringLiteral("</body>"),
                              QStringLiteral("</html>")}));
    // Kind 2 titles the page Ayuntamientos; the map file is the zone number followed by vol.swf.
    EXPECT_EQ(tituloPagina(2, QStringLiteral("VALDORIA III")), QStringLiteral("Volatilidad Ayuntamientos - VALDORIA III"));
    EXPECT_EQ(archivoMapa(16), QStringLiteral("16vol.swf"));
}

// The first column of a statement's rows on the test database.
QStringList primeraColumna(const QString& sql) {
    // Reads column 0 of every row and closes the shared query before returning.
    TQuery& q = prueba::datosDePrueba().QGeneral->abrir(sql);
    QStringList textos;
    for (int r = 0; r < q.RecordCount(); ++r) textos << q.valor(r, 0).toString();
    q.Close();
    return textos;
}

// Every zone's statement lists exactly the sections that the 2009 deputies
// results place in its district and municipality, once each, in order.
TEST(LogicaVolatilidad, LaConsultaDeCadaZonaDaSusSecciones) {
    REQUIERE_BASE();
    int total = 0;
    // Zones run from 1 to kZonas. Each zone's statement must return exactly the distinct 2009
    // deputies sections of its municipality and district, sorted.
    for (int zona = 1; zona <= zonas::kZonas; ++zona) {
        SCOPED_TRACE(zona);
        const int m = zonas::municipio(zona), d = zonas::distrito(zona);
        const QStringList esperadas = primeraColumna(
            QStringLiteral("select distinct seccion from diputados where ano=2009 and seccion<>'Total' and municipio=%1 "
                           "and distrito=%2 order by seccion").arg(m).arg(d));
        const QStringList halladas = primeraColumna(consulta(m, d));
        EXPECT_EQ(halladas, esperadas);
        EXPECT_FALSE(halladas.isEmpty());
        total += int(halladas.size());
    }
    // Taken together, the zones' sections must be as many as the rows of analisis.
    EXPECT_EQ(total, primeraColumna(QStringLiteral("select count(*) from analisis")).value(0).toInt());
}

}  // namespace
