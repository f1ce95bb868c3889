// "Comparativo de Resultados" driven as a user would on the test-size demo
// state: party lists, the 19-row grid against the municipal totals, the
// page, the workbook and the chart of the selected municipality.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "comparisons/Comparativo.h"
#include "comparisons/ui/TFrmComparativo.h"
#include "services/Formato.h"
#include "services/Programa.h"
#include "services/ui/TFrmGrafica2.h"
#include "support/Soporte.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

using catalogos::Eleccion;

namespace {

// Fixture that opens a TFrmComparativo through PruebaVentana. Its tests reach widgets with the
// inherited control<T>(name), the window through ventana and the exported workbook paths through
// libros.
class ComparativoTest : public prueba::PruebaVentana<TFrmComparativo> {
protected:
    // Two tests switch the default locale to English (United States) so that thousands separators
    // are commas. Putting the system locale back here keeps that formatting out of the tests that
    // run afterwards.
    void TearDown() override {
        PruebaVentana::TearDown();
        QLocale::setDefault(QLocale::system());
    }
    // Runs one comparison as a user would. The election combo is set by the enum's integer value,
    // so the enum order must match the combo's items. The election is chosen before the party
    // because choosing it refills the party list (see the first test), and a party picked earlier
    // would be lost.
    void ejecutar(Eleccion e, const QString& fuerza) {
        control<QComboBox>("FCBEleccion")->setCurrentIndex(int(e));
        auto* fuerzas = control<QComboBox>("FCBFuerzas");
        fuerzas->setCurrentIndex(fuerzas->findText(fuerza));
        // findText gives -1 for a party that is not in the refilled list, which would leave
        // nothing selected. The assertion stops the helper there, before any query runs.
        ASSERT_GE(fuerzas->currentIndex(), 0);
        // tfXPButton1 starts the query. Any message box recorded during the run counts as a
        // failure, and its texts are joined into the failure message.
        control<QToolButton>("tfXPButton1")->click();
        ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty())
            << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    }
};

}  // namespace

TEST_F(ComparativoTest, ListasDeFuerzasSegunLaEleccion) {
    auto* fuerzas = control<QComboBox>("FCBFuerzas");
    EXPECT_EQ(fuerzas->itemText(3), QStringLiteral("CONVERGENCIA"));
    EXPECT_EQ(fuerzas->count(), 6);
    // Index 2 is the list that ejecutar(Eleccion::Diputados, "MC antes C") relies on in the next
    // test. It has one entry more than the default list, with "MC antes C" where CONVERGENCIA was.
    control<QComboBox>("FCBEleccion")->setCurrentIndex(2);
    EXPECT_EQ(fuerzas->count(), 7);
    EXPECT_EQ(fuerzas->itemText(3), QStringLiteral("MC antes C"));
    // Refilling the list moves the selection back to its first entry instead of keeping an index
    // that may now name another party.
    EXPECT_EQ(fuerzas->currentIndex(), 0);
    control<QComboBox>("FCBEleccion")->setCurrentIndex(0);
    EXPECT_EQ(fuerzas->itemText(3), QStringLiteral("C"));
    // tfXPButton2, 3 and 4 (page, chart and workbook, as the later tests press them) stay disabled
    // until a comparison has run.
    for (const char* boton : {"tfXPButton2", "tfXPButton3", "tfXPButton4"})
        EXPECT_FALSE(control<QToolButton>(boton)->isEnabled()) << boton;
}

// Only party 4's municipal "Total" rows may reach the grid. The section row and the other party's
// row share 1997 and municipality 3 and carry 7777 and 9999, so letting either through would
// change the 1997 totals checked below.
TEST_F(ComparativoTest, RejillaConLosTotalesMunicipalesYElTotalSinMarcadores) {
    // The "Total" rows of party 4 that the grid shows, among rows it leaves out.
    prueba::TablaDePrueba diputados(QStringLiteral("diputados"));
    diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr,porcentaje"),
                      {{1997, 3, 1, QStringLiteral("Total"), 4, 1500, 900, QStringLiteral("N.C."), 0.0},
                       {1997, 5, 2, QStringLiteral("Total"), 4, 12345, 4321, QStringLiteral("2100"), 48.6},
                       {2003, 1, 1, QStringLiteral("Total"), 4, 800, 400, QStringLiteral("S.R."), 0.0},
                       {2012, 18, 15, QStringLiteral("Total"), 4, 1234567, 654321, QStringLiteral("333333"), 50.94},
                       {1997, 3, 1, QStringLiteral("Total"), 2, 9999, 9999, QStringLiteral("9999"), 99.0},  // another party
                       {1997, 3, 1, QStringLiteral("0301"), 4, 7777, 7777, QStringLiteral("7777"), 77.0}});   // a section
    // English (United States) fixes the separators the expected strings use: a comma for thousands
    // and a point for decimals, as in "1,234,567" and "48.60%".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ejecutar(Eleccion::Diputados, QStringLiteral("MC antes C"));
    auto* rejilla = control<QTableWidget>("NGD");
    // Each election has its own grid: the diputados run shows NGD, while NGG, used by the governor
    // test, stays hidden.
    ASSERT_FALSE(rejilla->isHidden());
    EXPECT_TRUE(control<QTableWidget>("NGG")->isHidden());
    // The 19 rows are municipalities 1 to 18 in order plus the state "Total". The 25 columns are
    // the name plus six years, each with four cells: ln, ve, vr and porcentaje.
    ASSERT_EQ(rejilla->rowCount(), 19);
    ASSERT_EQ(rejilla->columnCount(), 25);
    EXPECT_EQ(rejilla->item(0, 0)->text(), catalogos::municipio(1));
    EXPECT_EQ(rejilla->item(18, 0)->text(), QStringLiteral("Total"));
    // The year captions above the blocks are separate labels. For diputados LA2012 is shown and
    // LA2000 reads its own year, and the window's image has a pixmap.
    EXPECT_FALSE(control<QLabel>("LA2012")->isHidden());
    EXPECT_EQ(control<QLabel>("LA2000")->text(), QStringLiteral("2000"));
    EXPECT_FALSE(control<QLabel>("Image1")->pixmap().isNull());

    // A block of four columns per year: 1997 from column 1, 2000 from 5, ..., 2012 from 21.
    const auto bloque = [&](int fila, int columna) {
        QStringList textos;
        for (int c = columna; c < columna + 4; ++c) textos << rejilla->item(fila, c)->text();
        return textos;
    };
    // Builds the expected list from Latin-1 literals, so each expectation reads as a plain list of
    // strings.
    const auto textos = [](std::initializer_list<const char*> l) {
        QStringList t;
        for (const char* x : l) t << QString::fromLatin1(x);
        return t;
    };
    // A vr that isn't a number, "N.C." here and "S.R." below, is shown as stored. Its porcentaje
    // of 0.0 still gets two decimals and a percent sign.
    EXPECT_EQ(bloque(2, 1), textos({"1,500", "900", "N.C.", "0.00%"}));
    EXPECT_EQ(bloque(4, 1), textos({"12,345", "4,321", "2,100", "48.60%"}));
    // Column 9 starts the 2003 block (1 + 2 × 4), and row 0 is municipality 1.
    EXPECT_EQ(bloque(0, 9), textos({"800", "400", "S.R.", "0.00%"}));
    EXPECT_EQ(bloque(17, 21), textos({"1,234,567", "654,321", "333,333", "50.94%"}));
    EXPECT_EQ(bloque(2, 5), textos({"", "", "", ""}));  // no row that year
    // The state's total adds every roll and vote cast, but only counted votes.
    EXPECT_EQ(bloque(18, 1), textos({"13,845", "5,221", "2,100", "40.22%"}));
    // In 2003 the only row holds "S.R.", so the counted votes add to 0 and 0 / 400 gives 0.00%.
    // The marker text itself never reaches the Total row.
    EXPECT_EQ(bloque(18, 9), textos({"800", "400", "0", "0.00%"}));
    // A year with one row gives a Total equal to that row: 333333 / 654321 rounds to the same
    // 50.94%.
    EXPECT_EQ(bloque(18, 21), textos({"1,234,567", "654,321", "333,333", "50.94%"}));
    // A year with no rows leaves the Total block blank rather than filled with zeros.
    EXPECT_EQ(bloque(18, 5), textos({"", "", "", ""}));

    // The bold "Total" row is read whole (no column cuts its leading digits),
    // and the year captions stay over their blocks when the grid scrolls sideways.
    for (int c = 1; c < rejilla->columnCount(); ++c) {
        const QTableWidgetItem* celda = rejilla->item(18, c);
        EXPECT_LT(QFontMetrics(celda->font()).horizontalAdvance(QStringLiteral("9,999,999")), rejilla->columnWidth(c))
            << "column " << c;
    }
    // Scrolling to the far right brings the 2012 block (column 21) into view. Its left edge is
    // mapped to window coordinates so it can be compared with the LA2012 label, which sits outside
    // the grid.
    rejilla->horizontalScrollBar()->setValue(rejilla->horizontalScrollBar()->maximum());
    const int inicio2012 = rejilla->viewport()->mapTo(ventana.get(), QPoint(rejilla->columnViewportPosition(21), 0)).x();
    // Two pixels of tolerance allow for frame and border offsets between the label and the column.
    EXPECT_NEAR(control<QLabel>("LA2012")->mapTo(ventana.get(), QPoint(0, 0)).x(), inicio2012, 2);
}

TEST_F(ComparativoTest, AlDesplazarseHasta2012CadaFilaConservaSuMunicipio) {
    ejecutar(Eleccion::Diputados, QStringLiteral("PRI"));
    auto* rejilla = control<QTableWidget>("NGD");
    // Pending events are handled before the scroll bar is read, so its maximum matches the
    // laid-out grid.
    QCoreApplication::processEvents();
    QScrollBar* lateral = rejilla->horizontalScrollBar();
    lateral->setValue(lateral->maximum());
    // After scrolling, the grid's own column 0 lies left of its viewport, so any names seen at the
    // left edge later are not drawn by that column. The assertion also rules out a window wide
    // enough to pass without scrolling at all.
    ASSERT_LT(rejilla->columnViewportPosition(0) + rejilla->columnWidth(0), 0)
        << "the window should be too narrow for all 25 columns";
    // Sideways by whole columns: the one beside the names and the last one are seen whole.
    const auto columnaJuntoALosNombres = [&] {
        for (int c = 1; c < rejilla->columnCount(); ++c)
            if (rejilla->columnViewportPosition(c) == rejilla->columnWidth(0)) return c;
        return -1;
    };
    EXPECT_GT(columnaJuntoALosNombres(), 0);
    // At the maximum, the last column (24) ends inside the viewport, so the 2012 percentage is not
    // cut off.
    EXPECT_LE(rejilla->columnViewportPosition(24) + rejilla->columnWidth(24), rejilla->viewport()->width());
    const int alFinal = columnaJuntoALosNombres();
    // One single step left or right moves exactly one column, so stepping back and then forth
    // returns to the same column.
    lateral->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(columnaJuntoALosNombres(), alFinal - 1);
    lateral->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(columnaJuntoALosNombres(), alFinal);

    // What the user sees at the grid's left edge, row by row and in the header.
    QWidget* w = ventana.get();
    // childAt gives the deepest widget at the point, normally an item view's viewport, so its
    // parent is taken as the view. The result is null when nothing, or no item view, is there;
    // this finds whichever view is actually shown at that spot.
    const auto vistaEn = [w](const QPoint& punto) {
        QWidget* hijo = w->childAt(punto);
        return hijo ? qobject_cast<QAbstractItemView*>(hijo->parentWidget()) : nullptr;
    };
    // A point 4 pixels in from the viewport's left edge and halfway down the given row, in window
    // coordinates.
    const auto puntoFila = [&](int fila) {
        return rejilla->viewport()->mapTo(w, QPoint(4, rejilla->rowViewportPosition(fila) + rejilla->rowHeight(fila) / 2));
    };
    for (int fila = 0; fila < rejilla->rowCount(); ++fila) {
        // Each row must lie wholly inside the viewport, or its midpoint could fall on the
        // horizontal scroll bar or outside the grid.
        ASSERT_LT(rejilla->rowViewportPosition(fila) + rejilla->rowHeight(fila), rejilla->viewport()->height());
        const QPoint punto = puntoFila(fila);
        QAbstractItemView* vista = vistaEn(punto);
        ASSERT_NE(vista, nullptr) << fila;
        // The window point is mapped into the found view's own viewport before indexAt, because
        // that view need not share the grid's coordinates.
        const QModelIndex celda = vista->indexAt(vista->viewport()->mapFrom(w, punto));
        // Rows 0 to 17 must show municipalities 1 to 18 in order and row 18 must show "Total",
        // matching the scrolled grid's rows.
        EXPECT_EQ(celda.data().toString(), fila < 18 ? catalogos::municipio(fila + 1) : QStringLiteral("Total"));
    }
    // The same check for the header: the widget 4 pixels into the header must belong to a
    // QHeaderView whose section at that point is titled "Municipio".
    const QPoint cabecera = rejilla->horizontalHeader()->mapTo(w, QPoint(4, rejilla->horizontalHeader()->height() / 2));
    auto* titulo = qobject_cast<QHeaderView*>(vistaEn(cabecera));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->model()->headerData(titulo->logicalIndexAt(titulo->viewport()->mapFrom(w, cabecera)), Qt::Horizontal).toString(),
              QStringLiteral("Municipio"));
    // No year caption lies over the names.
    const int finNombres = rejilla->viewport()->mapTo(w, QPoint(rejilla->columnWidth(0), 0)).x();
    for (const char* ano : {"LA1997", "LA2000", "LA2003", "LA2006", "LA2009", "LA2012"}) {
        const QLabel* l = control<QLabel>(ano);
        // A caption with an empty geometry counts as not shown; any other caption must start at or
        // to the right of the name band.
        EXPECT_TRUE(l->geometry().isEmpty() || l->mapTo(w, QPoint(0, 0)).x() >= finNombres) << ano;
    }

    // Choosing a name chooses its row, for the chart.
    QWidget* nombres = w->childAt(puntoFila(4));
    const QPoint enNombres = nombres->mapFrom(w, puntoFila(4));
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(tipo, enNombres, nombres->mapToGlobal(enNombres), Qt::LeftButton,
                         tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(nombres, &clic);
    }
    EXPECT_EQ(rejilla->currentRow(), 4);
}

TEST_F(ComparativoTest, ReporteLibroYGraficaDescribenLaUltimaEjecucion) {
    ejecutar(Eleccion::Ayuntamientos, QStringLiteral("PT"));  // code 06
    // The council run fills NGA. Its texts are copied before the combos change, because the page,
    // the workbook and the chart are all checked against this run.
    auto* rejilla = control<QTableWidget>("NGA");
    const concentrado::Filas enRejilla = [&] {
        concentrado::Filas f;
        for (int r = 0; r < rejilla->rowCount(); ++r) {
            QStringList fila;
            for (int c = 0; c < rejilla->columnCount(); ++c) fila << rejilla->item(r, c)->text();
            f << fila;
        }
        return f;
    }();
    // The lists change after the execution; nothing below may follow them.
    control<QComboBox>("FCBEleccion")->setCurrentIndex(0);
    control<QComboBox>("FCBFuerzas")->setCurrentIndex(1);

    // The page button writes html\RE_COMP.html under the program path and opens only that file.
    control<QToolButton>("tfXPButton2")->click();
    const QString pagina = rutaPrograma(QStringLiteral("html\\RE_COMP.html"));
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QStringList lineas = lectura::lineasArchivo(pagina);
    // The heading names the executed election, written with an HTML entity, although the combo now
    // shows another election.
    EXPECT_TRUE(lineas.contains(QStringLiteral("          <br>Elecci&oacute;n de Ayuntamientos")));
    const auto filas = lectura::filasPagina(pagina);
    // Two heading rows come before the 19 data rows. The first heading row holds "Municipio" and
    // six year cells; the second holds the 24 field captions, ending in "%".
    ASSERT_EQ(filas.size(), 2 + 19);
    EXPECT_EQ(filas.at(0).size(), 7);  // "Municipio" and six years
    EXPECT_EQ(filas.at(1).size(), 24);
    EXPECT_EQ(filas.at(1).at(23).texto, QStringLiteral("%"));
    // Every data row has 25 cells matching the grid's text. Rows alternate class: even rows are
    // "blanca" and odd rows "resaltada".
    for (int r = 0; r < 19; ++r) {
        ASSERT_EQ(filas.at(r + 2).size(), 25);
        for (int c = 0; c < 25; ++c) {
            EXPECT_EQ(filas.at(r + 2).at(c).texto, enRejilla.at(r).at(c));
            EXPECT_EQ(filas.at(r + 2).at(c).clase, r % 2 == 0 ? QStringLiteral("blanca") : QStringLiteral("resaltada"));
        }
    }
    bool logo = false;
    // Some line of the page must reference the image at this relative path.
    for (const QString& l : lineas) logo |= l.contains(QStringLiteral("../images/comparativo/dipayun/5.jpg"));
    EXPECT_TRUE(logo);

    // The workbook button exports without any message box. The path is added to libros and read
    // back through lectura::Libro.
    control<QToolButton>("tfXPButton4")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
    libros << ventana->libroExportado();
    const lectura::Libro libro(ventana->libroExportado());
    // There is one sheet, named after the executed party, not the party chosen afterwards.
    ASSERT_EQ(libro.nombres(), QStringList{QStringLiteral("PT")});
    // Each year caption merges the four columns of its block in row 1, from B to E for 1997 up to
    // V to Y for 2012, and the year is stored as a number.
    EXPECT_EQ(libro.combinados(0), (QStringList{QStringLiteral("B1:E1"), QStringLiteral("F1:I1"), QStringLiteral("J1:M1"),
                                                QStringLiteral("N1:Q1"), QStringLiteral("R1:U1"), QStringLiteral("V1:Y1")}));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B1")).toDouble(), 1997);
    EXPECT_EQ(libro.valor(0, QStringLiteral("V1")).toDouble(), 2012);
    // Row 2 holds the field captions, each block's last one being "%". Data start at row 3, so the
    // nineteenth data row, "Total", is row 21.
    EXPECT_EQ(libro.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("Municipio"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("E2")).toString(), QStringLiteral("%"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("Y2")).toString(), QStringLiteral("%"));
    EXPECT_TRUE(libro.negrita(0, QStringLiteral("Y2")));
    EXPECT_EQ(libro.horizontal(0, QStringLiteral("A2")), QStringLiteral("center"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")).toString(), catalogos::municipio(1));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A21")).toString(), QStringLiteral("Total"));
    // Sheet cells hold numbers, not the grid's formatted text. B21 is a double, and E21 is the
    // percentage as a fraction rounded to four places: "40.22%" is chopped to 40.22, divided by
    // 100 and formatted as 0.4022.
    EXPECT_TRUE(libro.valor(0, QStringLiteral("B21")).isDouble());
    EXPECT_NEAR(libro.valor(0, QStringLiteral("E21")).toDouble(),
                FormatFloat(QStringLiteral("0.0000"), enRejilla.at(18).at(4).chopped(1).toDouble() / 100).toDouble(), 1e-9);
    // Cell Y22 uses Arial Narrow. Column A is about 18 wide and column Y about 9, each within 1.
    EXPECT_EQ(libro.fuente(0, QStringLiteral("Y22")), QStringLiteral("Arial Narrow"));
    EXPECT_NEAR(libro.ancho(0, QStringLiteral("A")), 18, 1);
    EXPECT_NEAR(libro.ancho(0, QStringLiteral("Y")), 9, 1);

    // The chart of the selected municipality: one bar per year with its votes.
    QVector<QVector<double>> barras;
    // Checks the modal chart window: only ChartA is shown, and it is titled with the executed
    // election and party. For each series it records the first bar's value, or -1 when the series
    // has no points.
    const auto revisarGrafica = [&](QWidget* w) {
        auto* grafica = qobject_cast<TFrmGrafica2*>(w);
        ASSERT_NE(grafica, nullptr);
        EXPECT_TRUE(grafica->ChartG->isHidden());
        EXPECT_TRUE(grafica->Chartd->isHidden());
        GraficaBarras* a = grafica->ChartA;
        EXPECT_FALSE(a->isHidden());
        EXPECT_EQ(a->titulo(), QStringLiteral("Elección de Ayuntamientos - PT"));
        QVector<double> valores;
        for (int s = 0; s < a->SeriesCount(); ++s) valores << (a->PointCount(s) ? a->valor(s, 0) : -1);
        barras << valores;
    };
    // Row 2 is municipality 3, whose expected bars come from the database query below; row 18 is
    // "Total".
    rejilla->selectRow(2);
    // conVentanaModal presses the chart button and hands the window it opens to revisarGrafica.
    prueba::conVentanaModal([&] { control<QToolButton>("tfXPButton3")->click(); }, revisarGrafica);
    rejilla->selectRow(18);
    prueba::conVentanaModal([&] { control<QToolButton>("tfXPButton3")->click(); }, revisarGrafica);
    ASSERT_EQ(barras.size(), 2);
    QVector<double> esperadas;
    // The expected bars are the vrn of party 6 in municipality 3's Total rows, one per year in
    // year order, so the series order is the year order.
    for (const QVariantList& f : prueba::consultar(QStringLiteral(
             "select vrn from ayuntamientos where partido=6 and seccion='Total' and municipio=3 order by ano")))
        esperadas << f.at(0).toDouble();
    EXPECT_EQ(barras.at(0), esperadas);
    EXPECT_EQ(barras.at(1), QVector<double>(6, -1));  // "Total": series without bars
}

TEST_F(ComparativoTest, UnaConsultaFallidaNoDejaNadaQueImprimir) {
    ejecutar(Eleccion::Diputados, QStringLiteral("PAN"));
    auto* rejilla = control<QTableWidget>("NGD");
    // The first run must fill cells, so the empty cells checked later were cleared by the failed
    // run rather than never written.
    ASSERT_FALSE(rejilla->item(0, 1)->text().isEmpty());
    // A table of the same name, on the screens' connection alone, makes the next query fail.
    prueba::ejecutar(QStringLiteral("create temporary table diputados (otra int)"));
    // The button is clicked directly instead of through ejecutar, whose assertion would reject the
    // error box this run is meant to raise.
    control<QComboBox>("FCBFuerzas")->setCurrentIndex(1);
    control<QToolButton>("tfXPButton1")->click();
    // The temporary table is dropped right after the click, so the later PRI run queries the real
    // table again.
    prueba::ejecutar(QStringLiteral("drop temporary table diputados"));
    // Exactly one box, of type "error", reports the failed query.
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
    // After the failure, the page, chart and workbook buttons are disabled and no data cell keeps
    // the PAN figures. Nothing from the earlier run can then be printed as if it came from this
    // one.
    for (const char* boton : {"tfXPButton2", "tfXPButton3", "tfXPButton4"})
        EXPECT_FALSE(control<QToolButton>(boton)->isEnabled()) << boton;
    for (int fila = 0; fila < rejilla->rowCount(); ++fila)
        for (int c = 1; c < rejilla->columnCount(); ++c)
            EXPECT_TRUE(!rejilla->item(fila, c) || rejilla->item(fila, c)->text().isEmpty()) << fila << "," << c;

    // The recorded boxes are cleared because ejecutar asserts there are none. The successful PRI
    // run then enables all three buttons again.
    prueba::mensajesGrabados().limpiar();
    ejecutar(Eleccion::Diputados, QStringLiteral("PRI"));
    for (const char* boton : {"tfXPButton2", "tfXPButton3", "tfXPButton4"})
        EXPECT_TRUE(control<QToolButton>(boton)->isEnabled()) << boton;
}

TEST_F(ComparativoTest, GobernadorConTresBloques) {
    prueba::TablaDePrueba gobernador(QStringLiteral("gobernador"));
    // Only the party-5 row may reach the grid. The party-4 row, with 8888 in every field, shares
    // its year and municipality.
    gobernador.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr"),
                       {{2009, 1, 1, QStringLiteral("Total"), 5, 4321, 2000, QStringLiteral("150")},
                        {2009, 1, 1, QStringLiteral("Total"), 4, 8888, 8888, QStringLiteral("8888")}});
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ejecutar(Eleccion::Gobernador, QStringLiteral("PT"));  // code 05 for governor
    auto* rejilla = control<QTableWidget>("NGG");
    // The governor election has three years, so the grid has 13 columns: the name plus three
    // blocks of four.
    ASSERT_EQ(rejilla->columnCount(), 13);
    // LA2006 is hidden, and the labels LA2000 and LA2003 are reused for the captions 2003 and
    // 2009, so here the label names don't match their years.
    EXPECT_TRUE(control<QLabel>("LA2006")->isHidden());
    EXPECT_EQ(control<QLabel>("LA2000")->text(), QStringLiteral("2003"));
    EXPECT_EQ(control<QLabel>("LA2003")->text(), QStringLiteral("2009"));
    EXPECT_EQ(rejilla->item(0, 9)->text(), QStringLiteral("4,321"));  // 2009, the third block

    // The workbook still has six merged ranges and puts 2009 at J1, the start of the third block
    // (B, F, J). Cells A2 and N2 are empty.
    control<QToolButton>("tfXPButton4")->click();
    libros << ventana->libroExportado();
    const lectura::Libro libro(ventana->libroExportado());
    EXPECT_TRUE(libro.valor(0, QStringLiteral("A2")).isNull());  // as designed for governor
    EXPECT_EQ(libro.valor(0, QStringLiteral("J1")).toDouble(), 2009);
    EXPECT_TRUE(libro.valor(0, QStringLiteral("N2")).isNull());
    EXPECT_EQ(libro.combinados(0).size(), 6);
}
