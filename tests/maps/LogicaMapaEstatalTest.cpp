// The state results map without widgets: its lists, colour scales and
// document numbers, the data file it writes and the printed rows.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "services/ArchivoDatosMapa.h"
#include "maps/MapaEstatal.h"

using namespace mapa_estatal;

namespace {

// Turns UTF-8 literals into a QStringList, so the expected lists can hold accented names.
QStringList lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

TEST(MapaEstatal, AnosColoresYNumeroDeDocumentoPorPartido) {
    // One party in one election: what anos, colores and numeroPelicula must return for it.
    struct Caso {
        // The election index passed to partidos, anos and numeroPelicula.
        int eleccion;
        // The party's text as it appears in partidos(eleccion); the ASSERT below checks it is
        // there.
        const char* partido;
        // The year position passed to numeroPelicula, with the party's index in the list.
        int indiceAno;
        QStringList anos;
        QString primerColor;  // empty: no colour lines
        // The expected document number, compared as text.
        const char* numero;
    };
    const QStringList todos = lista({"1997", "2000", "2003", "2006", "2009", "2012"});
    // The same party can give different numbers in different elections, for example "MC antes C"
    // gives 3 at year 3 of election 1 and 7 at year 4 of election 2.
    const Caso casos[] = {
        {0, "PAN", 0, lista({"1997", "2003", "2009"}), QStringLiteral("0x84BBFF"), "0"},
        {0, "C", 0, lista({"2003", "2009"}), QString(), "4"},
        {0, "PT", 1, lista({"1997", "2003", "2009"}), QStringLiteral("0xFFB9B9"), "5"},
        {0, "PVEM", 2, lista({"1997", "2003", "2009"}), QStringLiteral("0x92EBC5"), "5"},
        {1, "PRI", 5, todos, QStringLiteral("0x92EBC5"), "1"},
        {1, "MC antes C", 3, lista({"2000", "2003", "2006", "2009", "2012"}), QStringLiteral("0xFFC993"), "3"},
        {2, "MC antes C", 4, lista({"2000", "2003", "2006", "2009", "2012"}), QStringLiteral("0xFFC993"), "7"},
        {1, "NA", 0, lista({"2006", "2009", "2012"}), QStringLiteral("0xCCE7EA"), "4"},
        {1, "NA", 2, lista({"2006", "2009", "2012"}), QStringLiteral("0xCCE7EA"), "8"},
        {2, "PT", 4, todos, QStringLiteral("0xFFB9B9"), "5"},
        {1, "PVEM", 5, todos, QStringLiteral("0x92EBC5"), "6"},
    };
    for (const Caso& c : casos) {
        const QString partido = QString::fromUtf8(c.partido);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.eleccion).arg(partido).arg(c.indiceAno).toStdString());
        // indexOf gives -1 for a party missing from the election's list; ASSERT_GE then ends the
        // whole test, not just this case.
        const int indice = int(partidos(c.eleccion).indexOf(partido));
        ASSERT_GE(indice, 0);
        EXPECT_EQ(anos(c.eleccion, partido), c.anos);
        // value(0) yields an empty string when colores returns no lines, which is how the "C" case
        // is checked.
        EXPECT_EQ(colores(partido).value(0), c.primerColor);
        EXPECT_EQ(numeroPelicula(c.eleccion, indice, c.indiceAno), QString::fromLatin1(c.numero));
    }
    // PVEM draws with the same three-step scale as PRI.
    EXPECT_EQ(colores(QStringLiteral("PVEM")), colores(QStringLiteral("PRI")));
    EXPECT_EQ(colores(QStringLiteral("PRI")), lista({"0x92EBC5", "0x21B677", "0x178053"}));
}

TEST(MapaEstatal, ArchivoDeDatosEnLatin1ConCrLfYTextosSinEscapar) {
    QTemporaryDir dir;
    ArchivoDatosMapa datos;
    // A single municipality and value pair, plus a title and a document number; the expected file
    // shows the pair written as an m5 element and the number given a ".swf" suffix.
    escribirDatos(datos, QStringLiteral("C"), {{QStringLiteral("5"), QStringLiteral("23.41")}},
                  QStringLiteral("Gobernador 2003"), QStringLiteral("4"));
    // Add puts the text in as it is: the &, the < and the accented letter reach the file
    // unescaped.
    datos.Add(QStringLiteral("<municipio>RÍO & VERDE <sur></municipio>"));
    const QString ruta = dir.filePath(QStringLiteral("xml/datos.xml"));  // the folder is made as needed
    // The xml subfolder does not exist yet, so SaveToFile must create it.
    datos.SaveToFile(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, and Í is written as the single Latin-1 byte 0xCD, not as UTF-8.
    EXPECT_EQ(f.readAll(), QByteArray("<datos>\r\n<m5>23.41</m5>\r\n<titulo>Gobernador 2003</titulo>\r\n"
                                      "<archivo>4.swf</archivo>\r\n</datos>\r\n<municipio>R\xCD"
                                      "O & VERDE <sur></municipio>\r\n"));
}

TEST(MapaEstatal, FilasImpresasAlternanEstiloDesdeBlanca) {
    QVector<FilaMapa> filas;
    // Eighteen municipalities numbered 1 to 18, each with a value such as "1.50".
    for (int m = 1; m <= 18; ++m) filas.append({QString::number(m), QStringLiteral("%1.50").arg(m)});
    filas.append({QStringLiteral("19"), QStringLiteral("1.00")});  // outside the list: no name cell
    // Each listed municipality takes four lines: tr, name cell, value cell, /tr.
    const QStringList l = lineasImpresion(filas);
    // The first row takes the "blanca" class, its name is looked up from the number, and "%" is
    // added to the value; the value cell has two spaces before class.
    EXPECT_EQ(l.mid(0, 4), lista({"<tr>", "<td class=\"blanca\">Almenara</td>", "<td  class=\"blanca\">1.50%</td>",
                                  "</tr>"}));
    // 17*4+1 = 69 is the name cell of the eighteenth row (index 17), an odd index, so it takes
    // "resaltada".
    EXPECT_EQ(l.at(17 * 4 + 1), QStringLiteral("<td class=\"resaltada\">Zarzalejo</td>"));
    // Row 19 starts at 18*4 = 72 and has only three lines, since a number outside the list prints
    // no name cell; index 18 is even, so it is "blanca" again.
    EXPECT_EQ(l.mid(18 * 4, 3), lista({"<tr>", "<td  class=\"blanca\">1.00%</td>", "</tr>"}));
    // The page closes with the table, then the div, body and html.
    EXPECT_EQ(l.mid(l.size() - 4), lista({"        </table>", "\t\t\t\t</div>", "  </body>", "</html>"}));
}

}  // namespace
