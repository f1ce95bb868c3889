// The results-by-section window driven offscreen the way a user works it,
// against the test-size demo state: election, party, municipality, execute,
// tab change, row selection, party click, chart, print, export, close.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include "results/AnalisisSeccion.h"
#include "results/ConsultaResultados.h"
#include "results/ReporteResultados.h"
#include "results/ui/TFrmResultados.h"
#include "services/Formato.h"
#include "services/ui/GraficaBarras.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/TFrmGrafica.h"
#include "support/Soporte.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

using catalogos::Eleccion;
using namespace resultados;

namespace {

// Runs the SQL on the general query of the shared test data and returns that query, open on its
// first row, for the caller to read.
TQuery& consultar(const QString& sql) { return prueba::datosDePrueba().QGeneral->abrir(sql); }

// Reads the first field of the first row as an integer, so it is meant for single-value queries
// such as count(*).
qint64 contar(const QString& sql) { return consultar(sql).Fields(0).AsInteger(); }

// Collects the first field of every row in query order, so tests can compare it with a window list
// as a whole.
QStringList columna(const QString& sql) {
    QStringList valores;
    TQuery& q = consultar(sql);
    for (q.First(); !q.Eof(); q.Next()) valores << q.Fields(0).AsString();
    return valores;
}

// Each test starts with a window built by the fixture base; tests that change the default locale
// or the tables call nuevaVentana() so the window is built again under the new settings.
class TFrmResultadosTest : public prueba::PruebaVentana<TFrmResultados> {
protected:
    // The default locale goes back to C after each test, so a German or US locale set by one test
    // cannot change the number formats expected by the next.
    void TearDown() override {
        PruebaVentana::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    template <typename T>
    T* hijo(const char* nombre) const { return control<T>(nombre); }
    RejillaDatos* grid(const char* nombre) const { return hijo<RejillaDatos>(nombre); }
    // The user picks an item of a drop-down list.
    void elegir(const char* combo, int indice) {
        // setCurrentIndex alone does not emit activated, which Qt only emits for user choices, so
        // the signal is emitted by hand to reach the window's handler as a real pick would.
        QComboBox* c = hijo<QComboBox>(combo);
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    void pulsar(const char* boton) { hijo<QToolButton>(boton)->click(); }
    // Reads one column of the NGASFP table top to bottom; the tests compare column 0 with party
    // codes, column 1 with vrn and column 2 with percentages.
    QStringList textosNGASFP(int columna) const {
        QTableWidget* t = hijo<QTableWidget>("NGASFP");
        QStringList r;
        for (int f = 0; f < t->rowCount(); ++f) r << t->item(f, columna)->text();
        return r;
    }
    // The texts of the message boxes recorded during the test; an empty list after an action means
    // the window showed no message.
    QStringList cajas() const { return prueba::mensajesGrabados().textos(); }
    // The strip as shown, and as a screen reader names its four panels
    // ("a | b | c | d").
    std::string tira() const {
        QStringList t;
        for (const char* pt : {"PT1", "PT2", "PT3", "PT4"}) t << hijo<QLabel>(pt)->text();
        return t.join(QStringLiteral(" | ")).toStdString();
    }
    std::string tiraAccesible() const {
        QStringList t;
        for (const char* pt : {"PT1", "PT2", "PT3", "PT4"})
            t << QAccessible::queryAccessibleInterface(hijo<QLabel>(pt))->text(QAccessible::Name);
        return t.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(TFrmResultadosTest, DiputadosDeTodasLasFuerzasYMunicipios) {
    // As opened: nothing to print or export, no pie, the stored party list.
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton4")->isEnabled());
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton3")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>("PAS")->isVisible());
    QComboBox* fuerzas = hijo<QComboBox>("FCBFuerzas");
    EXPECT_EQ(fuerzas->itemText(0), QStringLiteral("TODAS"));
    // Seven entries before any election is chosen, with TODAS at index 0.
    EXPECT_EQ(fuerzas->count(), 7);
    for (const char* pc : {"PCGobernador", "PCDiputados", "PCAyuntamientos"}) EXPECT_FALSE(hijo<QWidget>(pc)->isVisible());

    // Index 1 is the deputies' election; its party list has eight entries, with NA at index 5, and
    // the choice resets to TODAS.
    elegir("FCBEleccion", 1);
    EXPECT_EQ(fuerzas->count(), 8);
    EXPECT_EQ(fuerzas->itemText(5), QStringLiteral("NA"));
    EXPECT_EQ(fuerzas->currentIndex(), 0);
    // Runs the query; the assertion's message prints any boxes so a failure shows their text.
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();

    EXPECT_TRUE(hijo<QWidget>("PCDiputados")->isVisible());
    EXPECT_FALSE(hijo<QWidget>("PCGobernador")->isVisible());
    EXPECT_EQ(hijo<QTabWidget>("PCDiputados")->currentIndex(), 0);
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton3")->isEnabled());
    EXPECT_TRUE(hijo<QWidget>("PAS")->isVisible());
    // After a run the first tab is current, so the current election is deputies and the year is
    // 1997, the first tab's year.
    EXPECT_EQ(ventana->tablaActual(), Eleccion::Diputados);
    EXPECT_EQ(ventana->anoActual(), 1997);

    // Every year grid holds that year's sections and parties, without totals.
    for (const RejillaAno& r : rejillas(Eleccion::Diputados)) {
        // Rows with section 'Total' hold group totals and are expected to stay out of the year
        // grid.
        const qint64 esperadas = contar(
            QStringLiteral("select count(*) from diputados where ano=%1 and seccion<>'Total'").arg(r.ano));
        ASSERT_GT(esperadas, 0);
        // The grid's object name is the year grid's name, converted to Latin-1 because the lookup
        // takes a const char*.
        EXPECT_EQ(grid(r.nombre.toLatin1().constData())->RowCount(), esperadas) << r.nombre.toStdString();
    }

    // The first row is analysed.
    RejillaDatos* g1997 = grid("NGD1997");
    EXPECT_EQ(g1997->SelectedRow(), 0);
    const QString seccion = g1997->Cells(0, 0);
    // Column 5 of the grid holds the municipality number and column 7 the party number, as the
    // later queries on municipio and partido show.
    const int municipio = g1997->Cells(5, 0).toInt();
    const int partido = g1997->Cells(7, 0).toInt();
    EXPECT_EQ(ventana->seccionActual(), seccion);
    EXPECT_EQ(hijo<QLabel>("STD1")->text(), nombreMunicipio(municipio));
    EXPECT_EQ(hijo<QLabel>("STD6")->text(), nombreMunicipio(municipio));
    EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption(),
              QStringLiteral("ANÁLISIS DE LA SECCIÓN ") + seccion + QStringLiteral(" EN EL AÑO 1997"));
    // The ranking lists only parties whose vr is neither N.C. nor S.R., most votes first, ties
    // ordered by party number.
    EXPECT_EQ(textosNGASFP(0),
              columna(QStringLiteral("select partido from diputados where seccion='%1' and ano=1997 and vr not in "
                                     "('N.C.','S.R.') order by vrn desc,partido").arg(seccion)));
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(),
              columna(QStringLiteral("select nombre from localidades where seccion='%1' order by nombre").arg(seccion))
                  .join(QStringLiteral(", ")));
    // The strip shows the 'Total' row of the selected row's party and municipality, not the
    // section's own figures.
    TQuery& grupo = consultar(QStringLiteral("select ln, porcentaje from diputados where ano=1997 and partido=%1 and "
                                             "municipio=%2 and seccion='Total'").arg(partido).arg(municipio));
    const double lnTotal = grupo.Fields(0).AsFloat(), porcentajeTotal = grupo.Fields(1).AsFloat();
    EXPECT_GT(lnTotal, 0);
    EXPECT_EQ(hijo<QLabel>("PT1")->text(), FormatFloat(mascaras::Conteo, lnTotal));
    EXPECT_EQ(hijo<QLabel>("PT4")->text(), FormatFloat(mascaras::Decimal, porcentajeTotal));
    QPieSeries* pastel = qobject_cast<QPieSeries*>(hijo<QChartView>("PAS")->chart()->series().value(0));
    ASSERT_NE(pastel, nullptr);
    ASSERT_EQ(pastel->count(), 2);
    TQuery& votos = consultar(QStringLiteral("select ve, ln from diputados where seccion='%1' and ano=1997 and partido=%2")
                                  .arg(seccion).arg(partido));
    // The first slice is the abstention share: for ve 600 and ln 1000 it is 100 - 100 * 600 / 1000
    // = 40.
    const double abstencion = 100.0 - 100.0 * votos.Fields(0).AsFloat() / votos.Fields(1).AsFloat();
    EXPECT_NEAR(pastel->slices().at(0)->value(), abstencion, 0.006);  // shown to two decimals
    EXPECT_EQ(pastel->slices().at(0)->color(), QColor(Qt::black));

    // Tab change: 2012, with the 2012 logos.
    hijo<QTabWidget>("PCDiputados")->setCurrentIndex(5);
    EXPECT_EQ(ventana->anoActual(), 2012);
    EXPECT_TRUE(hijo<PanelPlegable>("NxFlipPanel2")->caption().endsWith(QStringLiteral(" EN EL AÑO 2012")));

    // Row selection in the 2012 grid: a section of another municipality.
    RejillaDatos* g2012 = grid("NGD2012");
    // The last row is taken because it lies in a different municipality from row 0, which lets the
    // test see STD2 and municipioActual follow the selection.
    const int otra = g2012->RowCount() - 1;
    g2012->SelectRow(otra);
    const QString seccion2 = g2012->Cells(0, otra);
    const int municipio2 = g2012->Cells(5, otra).toInt();
    EXPECT_EQ(ventana->seccionActual(), seccion2);
    EXPECT_EQ(ventana->municipioActual(), municipio2);
    EXPECT_EQ(hijo<QLabel>("STD2")->text(), nombreMunicipio(municipio2));

    // Party click: the sections of that municipality the party won in 2012.
    QTableWidget* fp = hijo<QTableWidget>("NGASFP");
    ASSERT_GT(fp->rowCount(), 0);
    const QString ganador = fp->item(0, 0)->text();
    // Selecting a cell of ranking row 0, the party with most votes, fills NGSwin with that party's
    // winning sections.
    fp->setCurrentCell(0, 1);
    const QStringList ganadas = columna(QStringLiteral("select seccion from diputados where partido=%1 and ano=2012 and "
                                                       "municipio=%2 and gano=1 and seccion<>'Total' order by seccion")
                                            .arg(ganador).arg(municipio2));
    QTableWidget* swin = hijo<QTableWidget>("NGSwin");
    ASSERT_EQ(swin->rowCount(), ganadas.size());
    for (int i = 0; i < ganadas.size(); ++i) EXPECT_EQ(swin->item(i, 0)->text(), ganadas.at(i));
    EXPECT_TRUE(ganadas.contains(seccion2)) << "the party with most votes won the section";
    const qint64 total = contar(QStringLiteral("select count(seccion) from diputados where partido=%1 and ano=2012 and "
                                               "municipio=%2 and seccion<>'Total'").arg(ganador).arg(municipio2));
    // The label starts with the number of won sections, then "de" and the number of sections where
    // the party has a row, followed by a bracketed share.
    EXPECT_TRUE(hijo<QLabel>("PSWin")->text().startsWith(QStringLiteral("%1 de %2 - (").arg(ganadas.size()).arg(total)))
        << hijo<QLabel>("PSWin")->text().toStdString();

    // The section's history chart.
    prueba::conVentanaModal([&] { pulsar("tfXPButton3"); }, [&](QWidget* w) {
        auto* grafica = qobject_cast<TFrmGrafica*>(w);
        ASSERT_NE(grafica, nullptr);
        EXPECT_TRUE(grafica->Chartd->isVisible());
        EXPECT_FALSE(grafica->ChartG->isVisible());
        EXPECT_FALSE(grafica->ChartA->isVisible());
        EXPECT_EQ(grafica->Chartd->titulo(), QStringLiteral("Elección de Diputados - Sección Electoral ") + seccion2);
        // Six points, one per year, so point 5 is 2012.
        EXPECT_EQ(grafica->Chartd->PointCount(0), 6);
        TQuery& h = consultar(QStringLiteral("select ln, vrn from diputados where seccion='%1' and ano=2012 and partido=%2")
                                  .arg(seccion2, ganador));
        EXPECT_DOUBLE_EQ(grafica->Chartd->valor(0, 5), h.Fields(0).AsFloat());
        // Series 0 holds ln, so a party's vrn series is found at the party number plus one.
        EXPECT_DOUBLE_EQ(grafica->Chartd->valor(ganador.toInt() + 1, 5), h.Fields(1).AsFloat());
    });

    // Print: the 2012 tab, one table and one "Total" per municipality and party.
    pulsar("tfXPButton2");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // Printing writes one page and opens it, and no progress bar is left showing afterwards.
    ASSERT_EQ(prueba::archivosAbiertos().size(), 1);
    const QString pagina = prueba::archivosAbiertos().first();
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("html/RE_RXS.html")));
    EXPECT_FALSE(hijo<QProgressBar>("FPBar")->isVisible());
    // One report table and one 'Total' line per distinct municipality and party of 2012, for
    // example three parties in two municipalities give six tables.
    const qint64 grupos = contar(QStringLiteral("select count(distinct municipio, partido) from diputados where ano=2012 "
                                                "and seccion<>'Total'"));
    const lectura::Pagina leida = lectura::leerPagina(pagina);
    EXPECT_EQ(leida.tablasDeClase(QStringLiteral("reporte")), grupos);
    EXPECT_EQ(leida.encabezados(QStringLiteral("Total")), grupos);
    EXPECT_EQ(leida.filasDeDatos().size(), g2012->RowCount());
    // The first title is the election and year followed directly by the first group's municipality
    // name, with no separator.
    EXPECT_EQ(leida.titulos.value(0), QStringLiteral("Elección de Diputados 2012") + nombreMunicipio(1));
    // Printing walks every group but leaves the user's selected row as it was.
    EXPECT_EQ(g2012->SelectedRow(), otra);

    // Export: six sheets, each with its rows and a "Total" row per group.
    pulsar("tfXPButton4");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    const QString libro = ventana->libroExportado();
    ASSERT_FALSE(libro.isEmpty());
    // The workbook is the last file opened, after the printed page, and exporting leaves the 2012
    // tab current.
    EXPECT_EQ(prueba::archivosAbiertos().last(), libro);
    EXPECT_EQ(hijo<QTabWidget>("PCDiputados")->currentIndex(), 5);
    const lectura::Libro leido(libro);
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                                            QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")}));
    // Each sheet has one header row, one row per grid row and one 'Total' row per group.
    EXPECT_EQ(leido.filas(5), 1 + g2012->RowCount() + grupos);
    // Row 2 is the first data row after the header, and its column C holds the section of grid row
    // 0.
    EXPECT_EQ(leido.valor(5, QStringLiteral("C2")).toString(), g2012->Cells(0, 0));

    // Closing leaves no query of the window open.
    pulsar("tfXPButton5");
    TDatos& d = prueba::datosDePrueba();
    // Each query the window used, the general ones and one per year, must be closed once the
    // window closes.
    for (TQuery* q : {d.Qgob, d.QConsultas, d.Q97, d.Q00, d.Q03, d.Q06, d.Q09, d.Q12})
        EXPECT_FALSE(q->Active()) << q->objectName().toStdString();
}

TEST_F(TFrmResultadosTest, GobernadorDeUnaFuerzaYUnMunicipioConElLocalDelUsuario) {
    // German uses '.' for thousands and ',' for decimals, so the expected texts below tell the
    // formats apart from the C locale.
    QLocale::setDefault(QLocale(QLocale::German));
    // Rebuilds the window so it is created under the German default locale.
    nuevaVentana();

    elegir("FCBEleccion", 0);
    elegir("FCBFuerzas", 2);     // PRI
    elegir("FCBMunicipios", 14); // the capital
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hijo<QWidget>("PCGobernador")->isVisible());
    // Only 1997, 2003 and 2009 have governor tabs.
    EXPECT_EQ(hijo<QTabWidget>("PCGobernador")->count(), 3);
    for (const char* nombre : {"NGG1997", "NGG2003", "NGG2009"}) {
        RejillaDatos* g = grid(nombre);
        ASSERT_GT(g->RowCount(), 0) << nombre;
        for (int f = 0; f < g->RowCount(); ++f) {
            // With one party and one municipality chosen, every row of every year grid has party 2
            // and municipality 14.
            EXPECT_EQ(g->Cells(7, f), QStringLiteral("2"));
            EXPECT_EQ(g->Cells(5, f), QStringLiteral("14"));
        }
    }
    // German separators in the grid and the strip.
    TQuery& mayor = consultar(QStringLiteral("select ln, porcentaje from gobernador where ano=1997 and partido=2 and municipio=14 "
                                             "and seccion='Total'"));
    // The expected text is built with an explicit German locale, so it matches only if the window
    // formats with the default locale.
    EXPECT_EQ(hijo<QLabel>("PT1")->text(), FormatFloat(mascaras::Conteo, mayor.Fields(0).AsFloat(), QLocale(QLocale::German)));
    EXPECT_TRUE(hijo<QLabel>("PT1")->text().contains(QLatin1Char('.'))) << "a capital has thousands of voters";
    EXPECT_TRUE(hijo<QLabel>("PT4")->text().contains(QLatin1Char(',')));
    // Column 4 of the grid is a percentage and shows a decimal comma.
    EXPECT_TRUE(grid("NGG1997")->Cells(4, 0).contains(QLatin1Char(',')));

    // Choosing another election without running the query changes nothing
    // shown: the page and the workbook are still the governor's.
    elegir("FCBEleccion", 2);
    pulsar("tfXPButton2");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    const lectura::Pagina pagina = lectura::leerPagina(prueba::archivosAbiertos().last());
    // One party in one municipality makes a single group, so the page has one report table.
    EXPECT_EQ(pagina.tablasDeClase(QStringLiteral("reporte")), 1);
    EXPECT_EQ(pagina.titulos.value(0), QStringLiteral("Elección de Gobernador 1997") + nombreMunicipio(14));

    // The governor's workbook has three sheets.
    pulsar("tfXPButton4");
    const lectura::Libro leido(ventana->libroExportado());
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    // One group per sheet: its rows and one "Total".
    EXPECT_EQ(leido.filas(0), 1 + grid("NGG1997")->RowCount() + 1);
    // Column A of the first data row holds the party name.
    EXPECT_EQ(leido.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("PRI"));
    // The window is closed directly here instead of with its close button, and the year queries
    // still end up closed.
    ventana->close();
    TDatos& d = prueba::datosDePrueba();
    for (TQuery* q : {d.Q97, d.Q03, d.Q09}) EXPECT_FALSE(q->Active());
}

TEST_F(TFrmResultadosTest, SeccionesSinVotosOSinLocalidadesYUnAnoVacio) {
    // Index 2 is the councils' election; its year queries, such as Q97, are read directly below.
    elegir("FCBEleccion", 2);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    TQuery& q97 = *prueba::datosDePrueba().Q97;
    // Finds a section's row by scanning Q97, which relies on the grid showing the query's rows in
    // the same order; it returns -1 when the section is absent.
    auto filaDe = [&q97](const QString& seccion) {
        for (int f = 0; f < q97.RecordCount(); ++f)
            if (q97.valor(f, q97.columna(QStringLiteral("seccion"))).toString() == seccion) return f;
        return -1;
    };

    // A section where no party has votes that year: no ranking, municipality 0.
    const QStringList sinVotos = columna(QStringLiteral(
        "select seccion from ayuntamientos where ano=1997 and seccion<>'Total' group by seccion "
        "having sum(vr not in ('N.C.','S.R.'))=0 order by seccion limit 1"));
    // When the state has no such section, the test records a failure instead of silently skipping
    // the case.
    if (!sinVotos.isEmpty()) {
        grid("NGA1997")->SelectRow(filaDe(sinVotos.first()));
        EXPECT_EQ(ventana->seccionActual(), sinVotos.first());
        EXPECT_EQ(hijo<QTableWidget>("NGASFP")->rowCount(), 0);
        // With no ranked party, the municipality reported for the section is 0.
        EXPECT_EQ(ventana->municipioActual(), 0);
    } else {
        ADD_FAILURE() << "the test state has a section without votes in councils 1997";
    }

    // A section without localities: one empty line.
    const QStringList sinLocalidades = columna(QStringLiteral(
        "select distinct a.seccion from ayuntamientos a left join localidades l on l.seccion=a.seccion "
        "where a.ano=1997 and a.seccion<>'Total' and l.seccion is null order by a.seccion limit 1"));
    ASSERT_FALSE(sinLocalidades.isEmpty()) << "the test state has a section without localities";
    grid("NGA1997")->SelectRow(filaDe(sinLocalidades.first()));
    EXPECT_EQ(ventana->seccionActual(), sinLocalidades.first());
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(), QString());

    // A year without rows: the tab shows nothing to analyse, and the page
    // and the workbook still come out.
    TQuery& q03 = *prueba::datosDePrueba().Q03;
    // Reopening Q03 with a year the state lacks empties the 2003 query before its tab, index 2, is
    // shown.
    q03.abrir(sentenciaAno(Eleccion::Ayuntamientos, 1903, 0, 0));
    hijo<QTabWidget>("PCAyuntamientos")->setCurrentIndex(2);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hijo<QTableWidget>("NGASFP")->rowCount(), 0);
    // With no rows to select, no section is current and no message is shown.
    EXPECT_TRUE(ventana->seccionActual().isEmpty());
    pulsar("tfXPButton2");
    pulsar("tfXPButton4");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(prueba::archivosAbiertos().size(), 2);
    // Two files were opened, the page first and then the workbook; the empty 2003 tab gives a page
    // with no report tables.
    EXPECT_EQ(lectura::leerPagina(prueba::archivosAbiertos().first()).tablasDeClase(QStringLiteral("reporte")), 0);
    const lectura::Libro leido(ventana->libroExportado());
    ASSERT_TRUE(leido.valido());
    // Sheet 2, for 2003, holds only its header row, while sheet 3, for 2006, still has data.
    EXPECT_EQ(leido.filas(2), 1);
    EXPECT_GT(leido.filas(3), 1);

    // The search window opens from here.
    prueba::conVentanaModal([&] { pulsar("tfXPButton6"); },
                    [](QWidget* w) { EXPECT_EQ(w->objectName(), QStringLiteral("TFrmBusqueda")); });
}

TEST_F(TFrmResultadosTest, LaTiraConservaLaFilaDelUsuarioAlImprimirYExportar) {
    elegir("FCBEleccion", 2);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // The user's row: the first group of 2003, neither the last group of the
    // page (2003) nor of the workbook (2012).
    hijo<QTabWidget>("PCAyuntamientos")->setCurrentIndex(2);
    RejillaDatos* g2003 = grid("NGA2003");
    g2003->SelectRow(1);
    // A snapshot of the strip for the user's row, taken before printing and exporting run through
    // the other groups.
    const std::string delUsuario = tira();
    // The strip holds the totals of the row's group, read straight from the table.
    const double lnDelGrupo = consultar(QStringLiteral("select ln from ayuntamientos where ano=2003 and seccion='Total' "
                                                       "and partido=%1 and municipio=%2")
                                            .arg(g2003->Cells(7, 1), g2003->Cells(5, 1)))
                                  .Fields(0)
                                  .AsFloat();
    ASSERT_GT(lnDelGrupo, 0) << "the row's group has its \"Total\" row";
    ASSERT_EQ(hijo<QLabel>("PT1")->text(), FormatFloat(mascaras::Conteo, lnDelGrupo));
    // Screen readers hear each panel's caption and its value.
    QStringList nombresPaneles;
    // Each accessible name is expected to be its caption followed by the shown value, for example
    // "Total %: " and the PT4 text.
    const char* titulos[] = {"Total Lista Nominal: ", "Total Votos Emitidos: ", "Total Votos Recibidos: ", "Total %: "};
    const char* paneles[] = {"PT1", "PT2", "PT3", "PT4"};
    for (int k = 0; k < 4; ++k) nombresPaneles << QString::fromUtf8(titulos[k]) + hijo<QLabel>(paneles[k])->text();
    const std::string nombres = nombresPaneles.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(tiraAccesible(), nombres);

    // Both printing and exporting must leave the tab, the selected row and the strip, as shown and
    // as named, exactly as the user left them.
    for (const char* boton : {"tfXPButton2", "tfXPButton4"}) {
        pulsar(boton);
        ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(hijo<QTabWidget>("PCAyuntamientos")->currentIndex(), 2) << boton;
        EXPECT_EQ(g2003->SelectedRow(), 1) << boton;
        EXPECT_EQ(tira(), delUsuario) << boton;
        EXPECT_EQ(tiraAccesible(), nombres) << boton;
    }
    // One page from printing and one workbook from exporting.
    EXPECT_EQ(prueba::archivosAbiertos().size(), 2);
}

TEST_F(TFrmResultadosTest, LosVotosRecibidosSeMuestranComoSeGuardaron) {
    // In a locale whose thousands separator is "." a count mask would make
    // "1275" read "1.275"; the other counts keep their mask.
    QLocale::setDefault(QLocale(QLocale::German));
    nuevaVentana();
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    TQuery& q97 = *prueba::datosDePrueba().Q97;
    // Q97 is replaced with four rows: vr is text, including the N.C. and S.R. markers, while ln
    // and ve are numbers.
    q97.abrir(QStringLiteral(
        "select '0001' as seccion, 1998 as ln, 1500 as ve, '1275' as vr, 85.0 as porcentaje, 1 as municipio,"
        " 1 as distrito, 2 as partido"
        " union all select '0001', 1998, 1500, '94', 6.27, 1, 1, 1"
        " union all select '0002', 1200, 800, 'N.C.', 0, 1, 1, 4"
        " union all select '0003', 1200, 800, 'S.R.', 0, 1, 1, 5"));
    RejillaDatos* g = grid("NGG1997");
    ASSERT_EQ(g->RowCount(), 4);
    const QStringList almacenados{QStringLiteral("1275"), QStringLiteral("94"), QStringLiteral("N.C."),
                                  QStringLiteral("S.R.")};
    // Column 3 shows vr exactly as stored, so "1275" stays "1275" under German.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(g->Cells(3, f).toStdString(), almacenados.at(f).toStdString()) << f;
    // Columns 1 and 2 keep the count mask: 1998 shows as "1.998" and 1500 as "1.500".
    EXPECT_EQ(g->Cells(1, 0).toStdString(), "1.998");
    EXPECT_EQ(g->Cells(2, 0).toStdString(), "1.500");
}

TEST_F(TFrmResultadosTest, A1600Por900ElAnalisisCabeYElPastelSeVeEntero) {
    // Out of the offscreen screen's maximised state (800 x 800) first.
    ventana->showNormal();
    // Events are processed so the window leaves its maximised state before it is resized.
    QApplication::processEvents();
    ventana->resize(1600, 900);
    elegir("FCBEleccion", 1);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // A section where all seven parties ran.
    hijo<QTabWidget>("PCDiputados")->setCurrentIndex(5);
    QTableWidget* fp = hijo<QTableWidget>("NGASFP");
    RejillaDatos* g2012 = grid("NGD2012");
    // Selects rows one after another until a section ranks seven parties, stopping at the grid's
    // end.
    for (int f = 0; f < g2012->RowCount() && fp->rowCount() < 7; ++f) g2012->SelectRow(f);
    ASSERT_EQ(fp->rowCount(), 7);
    QApplication::processEvents();
    // Selecting rows must not make the window grow past the set size.
    ASSERT_EQ(ventana->size(), QSize(1600, 900));

    // Each panel about its designed height, not twice it.
    const std::pair<const char*, int> paneles[] = {{"NxFlipPanel2", 293}, {"NxFlipPanel1", 111}, {"NxFlipPanel3", 274}};
    // Each panel's height must lie between its designed height and that height plus a tenth, by
    // integer division: for 293 this is 293 to 322.
    for (const auto& [nombre, alto] : paneles) {
        const int real = hijo<QWidget>(nombre)->height();
        EXPECT_GE(real, alto) << nombre;
        EXPECT_LE(real, alto + alto / 10) << nombre;
    }
    // Every party of the section in view, and the whole pie without scrolling.
    EXPECT_EQ(fp->verticalScrollBar()->maximum(), 0);
    auto* contenedor = hijo<QScrollArea>("NxFlipContainer1");
    EXPECT_EQ(contenedor->verticalScrollBar()->value(), 0);
    QWidget* pastel = hijo<QWidget>("PAS");
    // The pie's rectangle is mapped into the scroll area's viewport coordinates, so containment
    // means it is fully visible at scroll position 0.
    const QRect enVista(pastel->mapTo(contenedor->viewport(), QPoint(0, 0)), pastel->size());
    EXPECT_TRUE(contenedor->viewport()->rect().contains(enVista))
        << enVista.y() << "+" << enVista.height() << " in " << contenedor->viewport()->height();
}

// A few stated rows of one municipality and the figures the window must give
// for them: the strip, the pie, the ranking, the localities, the won sections
// and the page.
TEST_F(TFrmResultadosTest, FilasDadasDanSusCifras) {
    // Loads these six rows as the diputados table for this test: two sections and two parties in
    // municipality 2, plus the 'Total' row of each party.
    prueba::TablaDePrueba diputados(QStringLiteral("diputados"));
    diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr,vrn,porcentaje,gano"),
                      {{1997, 2, 1, QStringLiteral("0201"), 1, 1000, 600, QStringLiteral("250"), 250, 41.67, 0},
                       {1997, 2, 1, QStringLiteral("0201"), 2, 1000, 600, QStringLiteral("350"), 350, 58.33, 1},
                       {1997, 2, 1, QStringLiteral("0202"), 1, 800, 400, QStringLiteral("300"), 300, 75.0, 1},
                       {1997, 2, 1, QStringLiteral("0202"), 2, 800, 400, QStringLiteral("N.C."), 0, 0.0, 0},
                       {1997, 2, 1, QStringLiteral("Total"), 1, 1800, 1000, QStringLiteral("550"), 550, 55.0, 0},
                       {1997, 2, 1, QStringLiteral("Total"), 2, 1800, 1000, QStringLiteral("350"), 350, 35.0, 0}});
    prueba::TablaDePrueba localidades(QStringLiteral("localidades"));
    localidades.agregar(QStringLiteral("seccion,nombre"),
                        {{QStringLiteral("0201"), QStringLiteral("La Loma")}, {QStringLiteral("0201"), QStringLiteral("El Rancho")}});
    // The US English locale gives "1,800" and "55.00", so separators are checked against fixed
    // texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The window is built only after the tables and the locale are in place.
    nuevaVentana();

    elegir("FCBEleccion", 1);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    RejillaDatos* g1997 = grid("NGD1997");
    ASSERT_EQ(g1997->RowCount(), 4);
    // The stated rows have no year 2000, so that grid is empty.
    EXPECT_EQ(grid("NGD2000")->RowCount(), 0);
    // The grid sorts by party before section: rows are (party 1, 0201), (party 1, 0202), (party 2,
    // 0201), (party 2, 0202), so row 1 is 0202 and row 2 has vr "350".
    EXPECT_EQ(g1997->Cells(0, 1), QStringLiteral("0202"));  // by municipality, party and section
    EXPECT_EQ(g1997->Cells(3, 2), QStringLiteral("350"));

    // The first row: section 0201, party 1.
    EXPECT_EQ(hijo<QLabel>("STD1")->text(), QStringLiteral("BENAVIDES"));
    EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption(), QStringLiteral("ANÁLISIS DE LA SECCIÓN 0201 EN EL AÑO 1997"));
    // Row 0 is party 1, so the strip shows party 1's 'Total' row: ln 1800, ve 1000, vr 550 and
    // 55.0.
    EXPECT_EQ((QStringList{hijo<QLabel>("PT1")->text(), hijo<QLabel>("PT2")->text(), hijo<QLabel>("PT3")->text(),
                           hijo<QLabel>("PT4")->text()}),
              (QStringList{QStringLiteral("1,800"), QStringLiteral("1,000"), QStringLiteral("550"), QStringLiteral("55.00")}));
    QPieSeries* pastel = qobject_cast<QPieSeries*>(hijo<QChartView>("PAS")->chart()->series().value(0));
    ASSERT_NE(pastel, nullptr);
    // Section 0201 has ln 1000 and ve 600: abstention is 100 - 60 = 40, and the other slice is 60.
    EXPECT_FLOAT_EQ(float(pastel->slices().at(0)->value()), 40.0f);
    EXPECT_FLOAT_EQ(float(pastel->slices().at(1)->value()), 60.0f);
    // Ranked by vrn, highest first: party 2 with 350, then party 1 with 250.
    EXPECT_EQ(textosNGASFP(0), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(textosNGASFP(1), (QStringList{QStringLiteral("350"), QStringLiteral("250")}));
    EXPECT_EQ(textosNGASFP(2), (QStringList{QStringLiteral("58.33"), QStringLiteral("41.67")}));
    // Localities are listed by name and joined with ", ", so El Rancho comes before La Loma.
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(), QStringLiteral("El Rancho, La Loma"));
    EXPECT_EQ(ventana->municipioActual(), 2);

    // Party 2 won one of its two sections.
    hijo<QTableWidget>("NGASFP")->setCurrentCell(0, 1);
    QTableWidget* swin = hijo<QTableWidget>("NGSwin");
    ASSERT_EQ(swin->rowCount(), 1);
    EXPECT_EQ(swin->item(0, 0)->text(), QStringLiteral("0201"));
    // Party 2 has rows in 0201 (gano 1) and 0202 (gano 0): one won of two, which is 50.00%.
    EXPECT_EQ(hijo<QLabel>("PSWin")->text(), QStringLiteral("1 de 2 - (50.00%)"));

    // Section 0202: no localities, and a party without counted votes is left out of the ranking.
    g1997->SelectRow(1);
    EXPECT_EQ(ventana->seccionActual(), QStringLiteral("0202"));
    // Party 2 has N.C. in 0202, so only party 1 is ranked.
    EXPECT_EQ(textosNGASFP(0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(), QString());
    // Section 0202 has ln 800 and ve 400, giving 100 - 50 = 50; the same series object is
    // refreshed, not replaced.
    EXPECT_FLOAT_EQ(float(pastel->slices().at(0)->value()), 50.0f);

    // The page: one table per party, each closed by its municipality's totals.
    pulsar("tfXPButton2");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    const lectura::Pagina pagina = lectura::leerPagina(prueba::archivosAbiertos().last());
    // One report table per party of municipality 2, and one data line per grid row.
    EXPECT_EQ(pagina.tablasDeClase(QStringLiteral("reporte")), 2);
    EXPECT_EQ(pagina.filasDeDatos().size(), 4);
    EXPECT_EQ(pagina.titulos.value(0), QStringLiteral("Elección de Diputados 1997BENAVIDES"));
    QStringList totales;
    for (const lectura::FilaPagina& f : pagina.filas)
        if (!f.isEmpty() && f.first().texto == QLatin1String("Total"))
            totales << QStringList{f.value(1).texto, f.value(2).texto, f.value(3).texto, f.value(4).texto}.join(QLatin1Char(' '));
    // Each 'Total' line shows ln, ve, vr and the percentage with a '%' sign, in the order the
    // parties were printed.
    EXPECT_EQ(totales, (QStringList{QStringLiteral("1,800 1,000 550 55.00%"), QStringLiteral("1,800 1,000 350 35.00%")}));
}

}  // namespace

namespace {

// A row whose analysis cannot be read whole (its localities fail after its
// parties were listed) shows none of it, neither the previous row's, and its
// chart is off; the year grids stay printable, and the next row that reads
// well has its analysis and chart again (the localities are then the loaded
// state's: the broken table took the stated one's place).
TEST_F(TFrmResultadosTest, UnaFilaCuyoAnalisisFallaNoLoDejaAMedias) {
    // Only party 1 has a 'Total' row here, and each section has one locality.
    prueba::TablaDePrueba diputados(QStringLiteral("diputados"));
    diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr,vrn,porcentaje,gano"),
                      {{1997, 2, 1, QStringLiteral("0201"), 1, 1000, 600, QStringLiteral("250"), 250, 41.67, 0},
                       {1997, 2, 1, QStringLiteral("0201"), 2, 1000, 600, QStringLiteral("350"), 350, 58.33, 1},
                       {1997, 2, 1, QStringLiteral("0202"), 1, 800, 400, QStringLiteral("300"), 300, 75.0, 1},
                       {1997, 2, 1, QStringLiteral("Total"), 1, 1800, 1000, QStringLiteral("550"), 550, 55.0, 0}});
    prueba::TablaDePrueba localidades(QStringLiteral("localidades"));
    localidades.agregar(QStringLiteral("seccion,nombre"), {{QStringLiteral("0201"), QStringLiteral("La Loma")},
                                                          {QStringLiteral("0202"), QStringLiteral("El Rancho")}});
    nuevaVentana();
    elegir("FCBEleccion", 1);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    RejillaDatos* g1997 = grid("NGD1997");
    // Row 0 is section 0201, where both parties are ranked.
    ASSERT_EQ(textosNGASFP(0).size(), 2);
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton3")->isEnabled());

    {
        // The localities table fails only inside this block, so selecting row 1 hits the failure
        // after its parties were already read.
        prueba::TablaRota rota(QStringLiteral("localidades"));
        g1997->SelectRow(1);
    }
    // The failure is reported in exactly one message box.
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textosNGASFP(0).isEmpty());
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(), QString());
    EXPECT_EQ(hijo<QLabel>("PT1")->text(), QString());
    // The caption falls back to the bare title, with no section or year.
    EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption(), QStringLiteral("ANÁLISIS DE LA SECCIÓN"));
    EXPECT_TRUE(hijo<QChartView>("PAS")->isHidden());
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton3")->isEnabled());
    // Printing and exporting depend on the year grids, not on the row analysis, so they stay
    // enabled.
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton4")->isEnabled());

    // Selecting row 0 again reads fully and brings back the ranking, the caption and the chart
    // button.
    g1997->SelectRow(0);
    EXPECT_EQ(textosNGASFP(1), (QStringList{QStringLiteral("350"), QStringLiteral("250")}));
    EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption(), QStringLiteral("ANÁLISIS DE LA SECCIÓN 0201 EN EL AÑO 1997"));
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton3")->isEnabled());
}

}  // namespace
