// "Concentrado de Resultados" driven as a user would, on the test-size demo
// state: grids against their tables, the page of the visible tab and the
// workbook of every year, read back.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QProgressBar>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "comparisons/Concentrado.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "services/Programa.h"
#include "support/Lectura.h"
#include "support/Soporte.h"
#include "support/Ventanas.h"

using catalogos::Eleccion;

namespace {

// Fixture that opens a TFrmConcentrado. Unlike the comparison fixture, its ejecutar checks no
// message boxes, so each test checks them itself.
class ConcentradoTest : public prueba::PruebaVentana<TFrmConcentrado> {
protected:
    // Runs one election. The combo index is the enum's integer value, and no party is chosen
    // before tfXPButton1 is pressed.
    void ejecutar(Eleccion e) {
        control<QComboBox>("FCBEleccion")->setCurrentIndex(int(e));
        control<QToolButton>("tfXPButton1")->click();
    }
    // The table's rows as the database gives them, the fields of the grid in order.
    concentrado::Filas filasTabla(const concentrado::TablaConcentrado& t) {
        // Selects the table's fields joined in order, sorted by id, and turns every value into its
        // string, so rows and cells compare directly with the grid's text.
        concentrado::Filas filas;
        for (const QVariantList& fila : prueba::consultar(QStringLiteral("select ") + t.campos.join(QLatin1Char(',')) +
                                                          QStringLiteral(" from ") + t.tabla +
                                                          QStringLiteral(" order by id"))) {
            QStringList f;
            for (const QVariant& v : fila) f << v.toString();
            filas << f;
        }
        return filas;
    }
    // Presses the workbook button, adds the exported path to libros and returns that path for
    // lectura::Libro.
    QString exportar() {
        control<QToolButton>("tfXPButton4")->click();
        libros << ventana->libroExportado();
        return ventana->libroExportado();
    }

};

}  // namespace

TEST_F(ConcentradoTest, CadaRejillaCopiaSuTablaYSoloSeVeLaEleccionEjecutada) {
    // Before any run, the page and workbook buttons are disabled and the diputados tabs are
    // hidden.
    EXPECT_FALSE(control<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("tfXPButton4")->isEnabled());
    EXPECT_TRUE(control<QTabWidget>("PCDiputados")->isHidden());

    ejecutar(Eleccion::Diputados);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(control<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_FALSE(control<QTabWidget>("PCDiputados")->isHidden());
    EXPECT_TRUE(control<QTabWidget>("PCGobernador")->isHidden());
    EXPECT_TRUE(control<QTabWidget>("PCAyuntamientos")->isHidden());
    // The diputados tabs open on their first tab, and Qgob from the test data stays inactive, so a
    // diputados run leaves the governor query closed.
    EXPECT_EQ(control<QTabWidget>("PCDiputados")->currentIndex(), 0);
    EXPECT_FALSE(prueba::datosDePrueba().Qgob->Active());

    // Each diputados table has a grid named "NGD" plus its year, which must hold the same rows in
    // id order and the same fields in the same order, cell by cell.
    for (const auto& tabla : concentrado::tablas(Eleccion::Diputados)) {
        auto* rejilla = control<QTableWidget>(("NGD" + std::to_string(tabla.ano)).c_str());
        ASSERT_NE(rejilla, nullptr);
        const concentrado::Filas esperadas = filasTabla(tabla);
        // A table with no rows would make the cell-by-cell comparison pass without checking
        // anything.
        ASSERT_GT(esperadas.size(), 0);
        ASSERT_EQ(rejilla->rowCount(), esperadas.size()) << tabla.tabla.toStdString();
        ASSERT_EQ(rejilla->columnCount(), tabla.campos.size());
        for (int r = 0; r < esperadas.size(); ++r)
            for (int c = 0; c < tabla.campos.size(); ++c)
                EXPECT_EQ(rejilla->item(r, c)->text(), esperadas.at(r).at(c)) << tabla.tabla.toStdString() << r << c;
        EXPECT_EQ(rejilla->horizontalHeaderItem(0)->text(), QStringLiteral("Distrito"));
        // Column 1's header carries "PAN" in its accessible-text role, checked apart from its
        // displayed text. The last header is "Total".
        EXPECT_EQ(rejilla->horizontalHeaderItem(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("PAN"));
        EXPECT_EQ(rejilla->horizontalHeaderItem(int(tabla.campos.size()) - 1)->text(), QStringLiteral("Total"));
    }
    // The 1997 grid starts with its first row current.
    EXPECT_EQ(control<QTableWidget>("NGD1997")->currentRow(), 0);
}

TEST_F(ConcentradoTest, ImprimeLaPestanaVisibleDeLaUltimaEjecucion) {
    ejecutar(Eleccion::Ayuntamientos);
    control<QTabWidget>("PCAyuntamientos")->setCurrentIndex(5);  // 2012: 12 columns
    // Another kind chosen but not executed: the page still shows councils 2012.
    control<QComboBox>("FCBEleccion")->setCurrentIndex(0);
    // The page is printed with nothing new executed since the council run.
    control<QToolButton>("tfXPButton2")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();

    // The page goes to html\RC.html under the program path, and it is the only file opened.
    const QString pagina = rutaPrograma(QStringLiteral("html\\RC.html"));
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    // The page must begin, line for line, with this template file. The template must not be empty,
    // or the prefix check would pass with nothing to compare.
    const QStringList plantilla = lectura::lineasArchivo(rutaPrograma(QStringLiteral("html\\headerConcentradoa2012.txt")));
    const QStringList lineas = lectura::lineasArchivo(pagina);
    ASSERT_GT(plantilla.size(), 0);
    EXPECT_EQ(lineas.mid(0, plantilla.size()), plantilla);
    // The page ends with exactly these four closing lines, leading tabs and spaces included.
    EXPECT_EQ(lineas.mid(lineas.size() - 4),
              (QStringList{QStringLiteral("\t\t\t     </table>"), QStringLiteral("\t\t\t\t</div>"),
                           QStringLiteral("  </body>"), QStringLiteral("</html>")}));

    // Data rows match NGA2012, the grid of the visible tab: 12 cells each with the same text, and
    // classes alternating between "blanca" on even rows and "resaltada" on odd rows.
    auto* rejilla = control<QTableWidget>("NGA2012");
    const QList<lectura::FilaPagina> filas = lectura::leerPagina(pagina).filasDeDatos();
    ASSERT_EQ(filas.size(), rejilla->rowCount());
    for (int r = 0; r < filas.size(); ++r) {
        ASSERT_EQ(filas.at(r).size(), 12);
        for (int c = 0; c < 12; ++c) {
            EXPECT_EQ(filas.at(r).at(c).texto, rejilla->item(r, c)->text());
            EXPECT_EQ(filas.at(r).at(c).clase, r % 2 == 0 ? QStringLiteral("blanca") : QStringLiteral("resaltada"));
        }
    }
    // The progress bar is hidden once the page has been written.
    EXPECT_TRUE(control<QProgressBar>("FPBar")->isHidden());
}

TEST_F(ConcentradoTest, LibroConUnaHojaPorAnoEncabezadosAnchosYFuentes) {
    // One case per election: the sheet names expected in the workbook and the title expected in
    // cell A1.
    struct Caso {
        Eleccion eleccion;
        QStringList hojas;
        QString primerTitulo;
    };
    const Caso casos[] = {
        {Eleccion::Gobernador, {QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")},
         QStringLiteral("Municipio")},
        {Eleccion::Diputados,
         {QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"), QStringLiteral("2006"),
          QStringLiteral("2009"), QStringLiteral("2012")},
         QStringLiteral("Distrito")},
    };
    for (const Caso& caso : casos) {
        // The sheet count identifies which case a failure comes from.
        SCOPED_TRACE(caso.hojas.size());
        ejecutar(caso.eleccion);
        // Whatever tab is on view, every year goes to the workbook.
        auto* paginas = control<QTabWidget>(caso.eleccion == Eleccion::Gobernador ? "PCGobernador" : "PCDiputados");
        paginas->setCurrentIndex(paginas->count() - 1);
        const lectura::Libro libro(exportar());
        ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        // The workbook is the last file opened.
        EXPECT_EQ(prueba::archivosAbiertos().last(), ventana->libroExportado());
        // Sheets are named by year in the order of concentrado::tablas. The loop relies on that
        // order when it pairs sheet h with tablas.at(h).
        ASSERT_EQ(libro.nombres(), caso.hojas);

        const auto& tablas = concentrado::tablas(caso.eleccion);
        for (int h = 0; h < libro.hojas(); ++h) {
            const concentrado::Filas esperadas = filasTabla(tablas.at(h));
            // Row 1 holds the titles, bold and centred. Data start at row 2, so a table of n rows
            // ends at row n + 1.
            EXPECT_EQ(libro.valor(h, QStringLiteral("A1")).toString(), caso.primerTitulo);
            EXPECT_TRUE(libro.negrita(h, QStringLiteral("B1")));
            EXPECT_EQ(libro.horizontal(h, QStringLiteral("A1")), QStringLiteral("center"));
            // The last title's column letter is 'A' plus the heading count minus one; for example,
            // 13 headings give M1. This single-letter arithmetic holds only for up to 26 headings.
            const QString ultimoTitulo = QString(QChar(char16_t(u'A' + tablas.at(h).encabezados.size() - 1))) +
                                         QStringLiteral("1");
            EXPECT_EQ(libro.valor(h, ultimoTitulo).toString(), QStringLiteral("Total"));
            EXPECT_EQ(libro.valor(h, QStringLiteral("A") + QString::number(esperadas.size() + 1)).toString(),
                      esperadas.last().at(0));
            EXPECT_EQ(libro.valor(h, QStringLiteral("A2")).toString(), esperadas.at(0).at(0));
            // Votes become numbers of the sheet.
            EXPECT_EQ(libro.valor(h, QStringLiteral("B2")).toDouble(), esperadas.at(0).at(1).toDouble());
            EXPECT_FALSE(libro.negrita(h, QStringLiteral("B2")));
            // Row n + 2, one past the data, still uses Arial Narrow in column M, and A2 is centred
            // vertically.
            const QString ultima = QString::number(esperadas.size() + 2);
            EXPECT_EQ(libro.fuente(h, QStringLiteral("M") + ultima), QStringLiteral("Arial Narrow"));
            EXPECT_EQ(libro.vertical(h, QStringLiteral("A2")), QStringLiteral("center"));
            // Column A is about 18 wide, and columns C and M about 10, each within 1.
            EXPECT_NEAR(libro.ancho(h, QStringLiteral("A")), 18, 1);
            EXPECT_NEAR(libro.ancho(h, QStringLiteral("C")), 10, 1);
            EXPECT_NEAR(libro.ancho(h, QStringLiteral("M")), 10, 1);
            EXPECT_EQ(libro.ancho(h, QStringLiteral("B")), 0.0);  // the sheet's default
        }
    }
}
