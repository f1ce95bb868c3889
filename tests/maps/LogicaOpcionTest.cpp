// Winner codes, statements and page lines of the winning option, and its page
// and workbook built from literal rows that hold the edge cases (a section
// 0012, the "N.D." code, a code outside the list, 100 sections), without widgets.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "maps/OpcionPolitica.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

// Codes outside the named range, here 21 and -1, give an empty name instead of failing.
TEST(LogicaOpcion, NombresDeLosCodigosDeGanador) {
    EXPECT_EQ(opcion::nombreGanador(0), QStringLiteral("PAN"));
    // The name carries a leading apostrophe, while the workbook test below expects plain "C" in
    // the cell for code 3.
    EXPECT_EQ(opcion::nombreGanador(3), QStringLiteral("'C"));
    EXPECT_EQ(opcion::nombreGanador(opcion::kSinDatos), QStringLiteral("N.D."));
    EXPECT_EQ(opcion::nombreGanador(20), QStringLiteral("PAN-NA"));
    EXPECT_TRUE(opcion::nombreGanador(21).isEmpty());
    EXPECT_TRUE(opcion::nombreGanador(-1).isEmpty());
}

// Municipality 0 stands for the whole state: the where clause is left out and only the ordering is
// added.
TEST(LogicaOpcion, ConsultaDeUnMunicipioODelEstado) {
    const QString campos = QStringLiteral(
        " select seccion,g1997,g2003,g2009,d1997,d2000,d2003,d2006,d2009,d2012,a1997,a2000,a2003,a2006,a2009,a2012 "
        "from opc_politica");
    EXPECT_EQ(opcion::sqlOpciones(7), campos + QStringLiteral(" where municipio=7 order by municipio,seccion"));
    EXPECT_EQ(opcion::sqlOpciones(0), campos + QStringLiteral(" order by municipio,seccion"));
}

TEST(LogicaOpcion, FilaDelReporteConSeccionYQuinceImagenes) {
    QStringList codigos;
    // The codes 6 to 20 fill the fifteen image cells.
    for (int i = 0; i < 15; ++i) codigos << QString::number(i + 6);
    const QStringList l = opcion::lineasFila(QStringLiteral("0012"), codigos, false);
    // 18 lines: the tr line, the section cell, fifteen image cells and the closing line.
    ASSERT_EQ(l.size(), 18);
    // The section is printed as text, so "0012" keeps its leading zeros.
    EXPECT_EQ(l.at(1), QStringLiteral("  <td class=\"blanca\">0012</td>"));
    EXPECT_EQ(l.at(16), QStringLiteral("  <td class=\"blanca\"><img src=\"images/opg/20.jpg\"></td>"));
    EXPECT_EQ(opcion::lineasFila(QStringLiteral("0013"), codigos, true).at(2),
              QStringLiteral("  <td class=\"resaltada\"><img src=\"images/opg/6.jpg\"></td>"));
}

namespace {

// The page and the workbook over rows given as literals on the test database.
class LogicaOpcionBase : public ::testing::Test {
protected:
    // Every test of this fixture needs the test database.
    void SetUp() override { REQUIERE_BASE(); }
    // Runs the query on the shared query object, fills a workbook from it and saves it in the
    // temporary folder, returning the saved file's path.
    QString libroDe(const QString& sql) {
        q.abrir(sql);
        LibroExcel libro;
        opcion::llenarLibro(libro, q);
        return libro.guardarEn(libros.path(), QStringLiteral("opcion-prueba"));
    }
    // A query of literal rows shaped as the window's: seccion then 15 codes.
    static QString filas(const QList<QPair<QString, QList<int>>>& secciones) {
        // Each section becomes one select of literals, joined with union all, so the database
        // returns exactly these rows.
        QStringList selects;
        for (const auto& s : secciones) {
            // The section is quoted as a string literal, so the workbook receives text and keeps
            // the leading zeros.
            QStringList campos{QStringLiteral("'%1' as seccion").arg(s.first)};
            for (int i = 0; i < 15; ++i)
                campos << QStringLiteral("%1 as %2").arg(s.second.value(i, 0)).arg(opcion::camposGanador().at(i));
            selects << QStringLiteral("select ") + campos.join(QLatin1Char(','));
        }
        return selects.join(QStringLiteral(" union all "));
    }

    // A reference to the query object of the shared test data, so every test here reuses the same
    // query.
    TQuery& q = *prueba::datosDePrueba().QGeneral;
    // The workbooks are written here and go away with the fixture.
    QTemporaryDir libros;
    prueba::CarpetaEnPrograma carpeta{QStringLiteral("prueba_opcion")};
};

TEST_F(LogicaOpcionBase, LibroConservaLaSeccionComoTextoYNombraLosCodigos) {
    // The first section's codes put the edge cases in columns B to H (11, 21, 3, 0, 20, 16, -1),
    // and the rest default to 0.
    const lectura::Libro libro(libroDe(filas({{QStringLiteral("0012"), {11, 21, 3, 0, 20, 16, -1}},
                                              {QStringLiteral("0100"), {1, 2}}})));
    // Rows 1 and 2 are headings, so A3 is the first section; the value is still a string.
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")), QJsonValue(QStringLiteral("0012")));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B3")).toString(), QStringLiteral("N.D."));
    // A code without a name leaves its cell empty instead of writing an empty string.
    EXPECT_TRUE(libro.valor(0, QStringLiteral("C3")).isNull());  // 21: no name
    EXPECT_EQ(libro.valor(0, QStringLiteral("D3")).toString(), QStringLiteral("C"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("E3")).toString(), QStringLiteral("PAN"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("F3")).toString(), QStringLiteral("PAN-NA"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("G3")).toString(), QStringLiteral("CPV (PRI-PVEM-NA)"));
    EXPECT_TRUE(libro.valor(0, QStringLiteral("H3")).isNull());  // -1
    EXPECT_EQ(libro.valor(0, QStringLiteral("A4")), QJsonValue(QStringLiteral("0100")));

    // Column A is the section, and the merged headings cover the fifteen codes: three for
    // Gobernador (B-D), six for Diputados (E-J) and six for Ayuntamientos (K-P).
    EXPECT_EQ(libro.combinados(0), (QStringList{QStringLiteral("B1:D1"), QStringLiteral("E1:J1"), QStringLiteral("K1:P1")}));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B1")).toString(), QStringLiteral("Gobernador"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("E1")).toString(), QStringLiteral("Diputados"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("K1")).toString(), QStringLiteral("Ayuntamientos"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("Sección"));
    // The year headings are stored as numbers, not text.
    EXPECT_EQ(libro.valor(0, QStringLiteral("P2")).toDouble(), 2012);
    EXPECT_TRUE(libro.negrita(0, QStringLiteral("P2")));
    EXPECT_FALSE(libro.negrita(0, QStringLiteral("A3")));
    // Column width is checked within 1 of 10.
    EXPECT_NEAR(libro.ancho(0, QStringLiteral("P")), 10, 1);
}

TEST_F(LogicaOpcionBase, CienSeccionesFormateanA1P106) {
    // lpad pads each sequence number to four digits, giving sections 0001 to 0100; only a2012 (4)
    // and the Gobernador columns vary.
    const lectura::Libro libro(libroDe(QStringLiteral(
        "select lpad(seq,4,'0') as seccion,0 as g1997,1 as g2003,2 as g2009,0 as d1997,0 as d2000,0 as d2003,"
        "0 as d2006,0 as d2009,0 as d2012,0 as a1997,0 as a2000,0 as a2003,0 as a2006,0 as a2009,4 as a2012"
        " from seq_1_to_100")));
    // 100 sections after the 2 heading rows put the last one on row 102.
    EXPECT_EQ(libro.valor(0, QStringLiteral("A102")).toString(), QStringLiteral("0100"));
    // Code 4 in the a2012 column names PVEM.
    EXPECT_EQ(libro.valor(0, QStringLiteral("P102")).toString(), QStringLiteral("PVEM"));
    // Formatting reaches row 106, four rows past the last section; filas below confirms 106 rows
    // in all.
    EXPECT_EQ(libro.fuente(0, QStringLiteral("P106")), QStringLiteral("Arial Narrow"));
    EXPECT_EQ(libro.horizontal(0, QStringLiteral("A50")), QStringLiteral("center"));
    EXPECT_EQ(libro.filas(0), 106);
}

TEST_F(LogicaOpcionBase, PaginaConLasImagenesDeCadaCodigo) {
    // Three sections: 0014 passes no codes, so all fifteen are 0.
    q.abrir(filas({{QStringLiteral("0012"), {11, 21}}, {QStringLiteral("0013"), {0}}, {QStringLiteral("0014"), {}}}));
    QString ruta;
    {
        Reporte reporte(opcion::plantillaReporte(), carpeta.relativa() + QStringLiteral("RE_OPG.html"));
        opcion::escribirReporte(reporte, q);
        ruta = reporte.guardar();
    }
    const QStringList lineas = lectura::lineasArchivo(ruta);
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              (QStringList{QStringLiteral("        </table>"), QStringLiteral("  </body>"), QStringLiteral("</html>")}));
    const QList<lectura::FilaPagina> filasDatos = lectura::leerPagina(ruta).filasDeDatos();
    // Only the three section rows count as data rows, not the heading rows of the template.
    ASSERT_EQ(filasDatos.size(), 3);
    EXPECT_EQ(filasDatos.at(0).at(0).texto, QStringLiteral("0012"));
    EXPECT_EQ(filasDatos.at(0).at(1).imagen, QStringLiteral("images/opg/11.jpg"));
    // Code 21 has no name, yet its cell still shows the picture numbered 21.
    EXPECT_EQ(filasDatos.at(0).at(2).imagen, QStringLiteral("images/opg/21.jpg"));
    EXPECT_EQ(filasDatos.at(0).at(0).clase, QStringLiteral("blanca"));
    // The second row takes "resaltada", so the rows alternate starting from "blanca".
    EXPECT_EQ(filasDatos.at(1).at(3).clase, QStringLiteral("resaltada"));
    // Cell 15 is the last image of the third row, which is "blanca" again.
    EXPECT_EQ(filasDatos.at(2).at(15).clase, QStringLiteral("blanca"));
    // The page's pictures are found beside it.
    EXPECT_TRUE(QFile::exists(rutaPrograma(QStringLiteral("html\\images\\opg\\11.jpg"))));
}

}  // namespace
