// The party profitability list: its statements on stated scores, its
// ordering, and its page and workbook read back as a browser and a
// spreadsheet program read them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "data/TDatos.h"
#include "profitability/RentabilidadPartidaria.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

using namespace rentabilidad;

namespace {

// Builds a grid row: the section in column 0 and "0.00" in every other column, then rg1 in column
// 1, rd2 in column 8 and ra7 in column 20, all with two decimals. For example, fila("0002", 5.5,
// 12, 0) puts "5.50" at 1 and "12.00" at 8.
QStringList fila(const QString& seccion, double rg1, double rd2, double ra7) {
    QStringList f{seccion};
    for (int c = 1; c < kColumnasRejilla; ++c) f << QStringLiteral("0.00");
    f[1] = QString::number(rg1, 'f', 2);
    f[8] = QString::number(rd2, 'f', 2);
    f[20] = QString::number(ra7, 'f', 2);
    return f;
}

// The first cell of each row in row order, which makes order checks simple to read.
QStringList secciones(const Filas& filas) {
    QStringList s;
    for (const QStringList& f : filas) s << f.first();
    return s;
}

TEST(RentabilidadPartidaria, ColumnasDeLaRejilla) {
    const QStringList t = titulosRejilla();
    ASSERT_EQ(t.size(), kColumnasRejilla);
    // The first seven titles are the section and the six governor parties; "NA" sits at 11 and at
    // 18, inside the deputies and councils groups.
    EXPECT_EQ(t.mid(0, 7), (QStringList{QStringLiteral("Sección"), QStringLiteral("PAN"), QStringLiteral("PRI"),
                                         QStringLiteral("PRD"), QStringLiteral("C"), QStringLiteral("PT"),
                                         QStringLiteral("PVEM")}));
    EXPECT_EQ(t.at(11), QStringLiteral("NA"));
    EXPECT_EQ(t.at(18), QStringLiteral("NA"));
    // Column 6 belongs to the governor, 7 to the deputies and 14 to the councils.
    EXPECT_EQ(eleccionDeColumna(6), catalogos::Eleccion::Gobernador);
    EXPECT_EQ(eleccionDeColumna(7), catalogos::Eleccion::Diputados);
    EXPECT_EQ(eleccionDeColumna(14), catalogos::Eleccion::Ayuntamientos);
}

TEST(RentabilidadPartidaria, PuntajesSeOrdenanComoNumerosYLaSeccionComoTexto) {
    Filas filas{fila(QStringLiteral("0002"), 5.5, 12, 0), fila(QStringLiteral("0010"), 12, 9.75, 0),
                fila(QStringLiteral("0001"), 100, 9.75, 0)};
    // Ascending by column 1 must compare numbers: 5.50 < 12.00 < 100.00 gives 0002, 0010, 0001,
    // while a text compare would put "100.00" first.
    ordenarFilas(filas, 1, true);
    EXPECT_EQ(secciones(filas), (QStringList{QStringLiteral("0002"), QStringLiteral("0010"), QStringLiteral("0001")}));
    // Descending by column 8: 12.00 comes first, and 0010 and 0001 both hold 9.75, so they must
    // stay in their current order.
    ordenarFilas(filas, 8, false);  // ties keep their order
    EXPECT_EQ(secciones(filas), (QStringList{QStringLiteral("0002"), QStringLiteral("0010"), QStringLiteral("0001")}));
    // Column 0 sorts as text, so the zero-padded sections come out 0001, 0002, 0010.
    ordenarFilas(filas, 0, true);
    EXPECT_EQ(secciones(filas), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0010")}));
}

// Stated scores of three sections of the test state; the others have no row.
class ListaRentabilidadTest : public ::testing::Test {
protected:
    // The test table replaces analisis with the three rows below for the test connection while the
    // object lives. Columns not listed here (rd1, ra1, ...) are expected to read as 0.00 in the
    // grid.
    void SetUp() override {
        REQUIERE_BASE();
        analisis_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("analisis"));
        analisis_->agregar(QStringLiteral("seccion,rg1,rd2,ra7"),
                           {{QStringLiteral("0040"), 1.5, 20, 7.25},
                            {QStringLiteral("0001"), 12.25, 0, 3},
                            {QStringLiteral("0039"), 0, 99.99, 0}});
    }
    // The table is released first so the real analisis rows are back even when only some files
    // were written.
    void TearDown() override {
        analisis_.reset();
        if (!pagina_.isEmpty()) QFile::remove(pagina_);
        if (!libro_.isEmpty()) QFile::remove(libro_);
    }
    // Runs the list statement for a municipality, -1 being the whole state, binds the values on
    // the test data's query and turns the result into grid rows.
    Filas leer(int municipio, const QVariantList& valores) {
        return filasRentabilidad(prueba::datosDePrueba().QConsultas->abrir(sqlRentabilidadPartidaria(municipio), valores));
    }

    std::unique_ptr<prueba::TablaDePrueba> analisis_;
    QString pagina_, libro_;
};

TEST_F(ListaRentabilidadTest, TodoElEstadoPorMunicipioYSeccionYUnaZonaDeLaCapital) {
    // Sections with no analisis row are left out, and the rows come back ordered by section.
    const Filas estado = leer(-1, {});
    // 0001 lies in municipality 1, 0039 and 0040 in the capital (14).
    EXPECT_EQ(secciones(estado), (QStringList{QStringLiteral("0001"), QStringLiteral("0039"), QStringLiteral("0040")}));
    ASSERT_EQ(estado.first().size(), kColumnasRejilla);
    EXPECT_EQ(estado.first().at(1), QStringLiteral("12.25"));
    EXPECT_EQ(estado.first().at(8), QStringLiteral("0.00"));
    EXPECT_EQ(estado.last().at(20), QStringLiteral("7.25"));

    // A section's district, read from the 2009 deputies results of party 1.
    const auto distrito = [](const char* seccion) {
        return prueba::datosDePrueba()
            .QGeneral->abrir(QStringLiteral("select distrito from diputados where ano=2009 and partido=1 and seccion=?"),
                             {QLatin1String(seccion)})
            .FieldByName(QStringLiteral("distrito"))
            .AsString();
    };
    // A zone of the capital lists only the sections of its own district.
    const QString d40 = distrito("0040");
    // The expected list depends on whether 0039 shares 0040's district, so the test holds
    // whichever way the demo data places it.
    const QStringList delDistrito = distrito("0039") == d40
                                        ? QStringList{QStringLiteral("0039"), QStringLiteral("0040")}
                                        : QStringList{QStringLiteral("0040")};
    // The zone query binds the district first and the municipality second; the district is printed
    // on failure.
    EXPECT_EQ(secciones(leer(14, {d40, 14})), delDistrito) << d40.toStdString();
    // District 15 must hold none of the three sections of the capital, so the list is empty.
    EXPECT_TRUE(leer(14, {QStringLiteral("15"), 14}).isEmpty());
}

TEST_F(ListaRentabilidadTest, PaginaConSusDosFilasDeTitulosYUnaPorSeccion) {
    const Filas filas = leer(-1, {});
    {
        // The report lives only inside this block, so it is saved and destroyed before the file is
        // read back.
        Reporte reporte(plantillaReporte(), QStringLiteral("html\\Rentabilidad_prueba.html"));
        pagina_ = reporte.rutaSalida();
        escribirReporte(reporte, QStringLiteral("SELECCIONE..."), filas);
        reporte.guardar();
    }
    // The page is checked as raw lines first, for exact markup, and then parsed as a table.
    const QStringList lineas = lectura::lineasArchivo(pagina_);
    EXPECT_TRUE(lineas.contains(QStringLiteral(
        "<p align=\"center\"><span class=\"style2\">Rentabilidad Partidaria<br><b>SELECCIONE...</b></span></p>")));
    // The councils headings of PAN and NA end with a blank, those of C and PT do not.
    EXPECT_TRUE(lineas.contains(QStringLiteral("   <th align=\"center\" width=\"5%\" bgcolor=\"#FFFFFF\" scope=\"col\">"
                                               "<span class=\"style1\">NA</span></th> ")));
    // The file must end with these three lines and nothing after them.
    EXPECT_EQ(lineas.mid(lineas.size() - 3), (QStringList{QStringLiteral(" </table>"), QStringLiteral("</body>"),
                                                          QStringLiteral("</html>")}));

    const QList<lectura::FilaPagina> tabla = lectura::filasPagina(pagina_);
    // Two heading rows followed by one row for each of the three sections.
    ASSERT_EQ(tabla.size(), 2 + 3);
    QStringList grupos;
    for (const lectura::Celda& c : tabla.at(0)) grupos << c.texto;
    // The first heading row has an empty cell above the section column, then one group per
    // election.
    EXPECT_EQ(grupos, (QStringList{QString(), QStringLiteral("GOBERNADOR"), QStringLiteral("DIPUTADOS"),
                                   QStringLiteral("AYUNTAMIENTOS")}));
    ASSERT_EQ(tabla.at(1).size(), kColumnasRejilla);
    EXPECT_EQ(tabla.at(1).first().texto, QStringLiteral("Sección"));
    EXPECT_EQ(tabla.at(1).at(5).texto, QStringLiteral("PT"));
    EXPECT_EQ(tabla.at(1).at(11).texto, QStringLiteral("NA"));
    // Every body cell must show exactly the grid text, for example "12.25" and "0.00" for section
    // 0001.
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(tabla.at(2 + r).size(), kColumnasRejilla);
        for (int c = 0; c < kColumnasRejilla; ++c) EXPECT_EQ(tabla.at(2 + r).at(c).texto, filas.at(r).at(c));
    }
}

TEST_F(ListaRentabilidadTest, LibroDeTresHojasConLaSeccionComoTexto) {
    const Filas filas = leer(-1, {});
    LibroExcel libro;
    // Three sheets are prepared before the export, one per election.
    PrepararLibro(libro, 3);
    ExportarRentabilidad(libro, filas);
    libro_ = libro.guardarEn(QDir::tempPath(), QStringLiteral("prueba rentabilidad"));
    const lectura::Libro leido(libro_);
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                            QStringLiteral("Ayuntamientos")}));
    // Governor: seven headings (no "NA"); the others eight.
    EXPECT_EQ(leido.valor(0, QStringLiteral("E1")).toString(), QStringLiteral("CONVERGENCIA"));
    EXPECT_EQ(leido.valor(0, QStringLiteral("G1")).toString(), QStringLiteral("PVEM"));
    // The governor sheet has only seven headings (A to G), so H1 stays empty.
    EXPECT_TRUE(leido.valor(0, QStringLiteral("H1")).isNull());
    EXPECT_EQ(leido.valor(1, QStringLiteral("F1")).toString(), QStringLiteral("NA"));
    EXPECT_EQ(leido.valor(2, QStringLiteral("H1")).toString(), QStringLiteral("PVEM"));
    // Formatting, widths and row counts are the same on all three sheets.
    for (int h = 0; h < 3; ++h) {
        EXPECT_TRUE(leido.negrita(h, QStringLiteral("A1")));
        EXPECT_EQ(leido.horizontal(h, QStringLiteral("H1")), QStringLiteral("center"));
        // Columns C to H ten characters wide (the file adds the cell padding), E room for
        // "CONVERGENCIA"; B keeps the sheet's width.
        EXPECT_NEAR(leido.ancho(h, QStringLiteral("C")), 10, 1);
        EXPECT_NEAR(leido.ancho(h, QStringLiteral("H")), 10, 1);
        EXPECT_NEAR(leido.ancho(h, QStringLiteral("E")), 14, 1);
        EXPECT_EQ(leido.ancho(h, QStringLiteral("B")), 0.0);
        // One heading row plus one row per section.
        EXPECT_EQ(leido.filas(h), 1 + 3);
        EXPECT_EQ(leido.valor(h, QStringLiteral("A2")).toString(), QStringLiteral("0001"));
        // Type "s" means the section is stored as text, so its leading zeros survive ("0001"
        // rather than 1).
        EXPECT_EQ(leido.tipo(h, QStringLiteral("A2")), QStringLiteral("s"));
    }
    // Row 2 is section 0001 and row 4 is 0040. On the deputies sheet column C is the second party
    // (rd2), and on the councils sheet column H is the seventh (ra7).
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("B2")).toDouble(), 12.25);  // rg1
    EXPECT_DOUBLE_EQ(leido.valor(1, QStringLiteral("C4")).toDouble(), 20);     // rd2 of 0040
    EXPECT_DOUBLE_EQ(leido.valor(2, QStringLiteral("H4")).toDouble(), 7.25);   // ra7 of 0040
}

TEST_F(ListaRentabilidadTest, ListaVaciaSoloTitulosYUnaSolaFilaTambienSeEscribe) {
    // An empty list and a single row are the edge cases, and each must write cleanly to both
    // outputs.
    for (const Filas& filas : {Filas{}, Filas{fila(QStringLiteral("0001"), 1, 2, 3)}}) {
        LibroExcel libro;
        PrepararLibro(libro, 3);
        ExportarRentabilidad(libro, filas);
        const QString ruta = libro.guardarEn(QDir::tempPath(), QStringLiteral("prueba rentabilidad"));
        const lectura::Libro leido(ruta);
        for (int h = 0; h < 3; ++h) EXPECT_EQ(leido.filas(h), 1 + filas.size());
        QFile::remove(ruta);

        // This report is never saved; only its lines in memory are checked.
        Reporte reporte(plantillaReporte(), QStringLiteral("html\\no_se_guarda.html"));
        escribirReporte(reporte, QStringLiteral("ALMENARA"), filas);
        // Exactly one bare "<tr>" line per body row, so zero rows give zero such lines; the
        // heading rows must not write a bare "<tr>".
        EXPECT_EQ(reporte.lineas().count(QStringLiteral("<tr>")), filas.size());
    }
}

}  // namespace
