// The results-by-section window driven offscreen the way a user works it,
// against the test-size demo state: election, party, municipality, execute,
// tab change, row selection, party click, chart, print, export, close.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>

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

// Returns the query object that `prueba::abrir` yields for `sql`; the helpers below read its
// current record.
TQuery& consultar(const QString& sql) { return prueba::abrir(sql); }

// Reads the first field of the current record as an integer, which suits single-value `select
// count(...)` statements.
qint64 contar(const QString& sql) { return consultar(sql).Fields(0).AsInteger(); }

QStringList columna(const QString& sql) {
    QStringList valores;
    TQuery& q = consultar(sql);
    // Walks every record from `First` until `Eof` and collects the first field as text. An empty
    // result gives an empty list, and the tests use that to detect a missing case.
    for (q.First(); !q.Eof(); q.Next()) valores << q.Fields(0).AsString();
    return valores;
}

// What a browser would make of the page: its report tables, their rows and
// the "Total" cells (python3's own HTML parser).
QJsonObject leerPagina(const QString& ruta) {
    // A Python program, passed with `-c`, so the page path arrives as `sys.argv[1]`. It counts
    // tables of class `reporte`, row ends seen after a `td` cell, and `th` cells whose text is
    // exactly `Total`. It also collects the stripped text of each div with id `title`, and prints
    // all of these as one JSON object.
    static const char* const programa = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.tablas = 0; self.filas = 0; self.totales = 0; self.celda = None; self.titulos = []
        self.en_titulo = False; self.texto = ""
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table" and a.get("class") == "reporte": self.tablas += 1
        if tag == "td": self.celda = "td"
        if tag == "th": self.celda = "th"
        if tag == "div" and a.get("id") == "title": self.en_titulo = True; self.texto = ""
    def handle_endtag(self, tag):
        if tag == "tr" and self.celda == "td": self.filas += 1
        if tag in ("td", "th"): pass
        if tag == "div" and self.en_titulo: self.en_titulo = False; self.titulos.append(self.texto.strip())
    def handle_data(self, d):
        if self.celda == "th" and d.strip() == "Total": self.totales += 1
        if self.en_titulo: self.texto += d
p = P(); p.feed(open(sys.argv[1], encoding="utf-8").read())
print(json.dumps({"tablas": p.tablas, "filas": p.filas, "totales": p.totales, "titulos": p.titulos}))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), ruta});
    // Waits up to 60 seconds. If python3 is absent or slow, standard output is empty, `fromJson`
    // yields an empty object, and every count read from it becomes 0, so the expectations fail
    // instead of hanging.
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Runs `revisar` on the modal window that `accion` opens, then closes it.
void conVentanaModal(const std::function<void()>& accion, const std::function<void(QWidget*)>& revisar) {
    bool visto = false;
    // The zero-delay timer is queued before `accion` runs. A modal window's own event loop fires
    // it, so `activeModalWidget` is that window. If a gtest ASSERT in `revisar` fails, it returns
    // only from the lambda, and `close` still runs, which ends the nested loop and lets `accion`
    // return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        visto = modal != nullptr;
        if (modal) {
            revisar(modal);
            modal->close();
        }
    });
    accion();
    // `visto` is checked after `accion` returns. If `accion` opened no modal loop, the timer has
    // not fired yet and `visto` is still false.
    EXPECT_TRUE(visto) << "no modal window was opened";
}

// Each test gets a fresh `ventana` from the `PruebaVentana` fixture, built against the shared demo
// data in `prueba::datosDePrueba()`.
class TFrmResultadosTest : public prueba::PruebaVentana<TFrmResultados> {
protected:
    // The default locale is reset to C after the base teardown, so the German locale set by two
    // tests does not change number formats in later tests.
    void TearDown() override {
        PruebaVentana::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    template <typename T>
    T* hijo(const char* nombre) const { return control<T>(nombre); }
    // Shortcut for the year grids, which are named by election letter and year, such as NGD1997 or
    // NGA2003.
    RejillaDatos* grid(const char* nombre) const { return hijo<RejillaDatos>(nombre); }
    // The user picks an item of a drop-down list.
    void elegir(const char* combo, int indice) {
        QComboBox* c = hijo<QComboBox>(combo);
        c->setCurrentIndex(indice);
        // `setCurrentIndex` alone does not emit `activated`, since Qt sends that only for user
        // interaction. Emitting it here runs the same handler a user's pick would run.
        emit c->activated(indice);
    }
    void pulsar(const char* boton) { hijo<QToolButton>(boton)->click(); }
    QStringList textosNGASFP(int columna) const {
        QTableWidget* t = hijo<QTableWidget>("NGASFP");
        QStringList r;
        // Expects every cell of the column to hold an item, because `item` returns a null pointer
        // for an empty cell.
        for (int f = 0; f < t->rowCount(); ++f) r << t->item(f, columna)->text();
        return r;
    }
    // The text of every message box recorded so far. The tests assert it stays empty after each
    // action, so any error dialog becomes a failure that shows its text.
    QStringList cajas() const { return prueba::mensajesGrabados().textos(); }
    // The strip as shown, and as a screen reader names its four panels
    // ("a | b | c | d").
    std::string tira() const {
        QStringList t;
        // The four total labels joined with " | ", in the same shape `delUsuario` is built in the
        // strip test.
        for (const char* pt : {"PT1", "PT2", "PT3", "PT4"}) t << hijo<QLabel>(pt)->text();
        return t.join(QStringLiteral(" | ")).toStdString();
    }
    // Same four labels, but read as the accessible Name that a screen reader announces, so caption
    // and value can be checked together.
    std::string tiraAccesible() const {
        QStringList t;
        for (const char* pt : {"PT1", "PT2", "PT3", "PT4"})
            t << QAccessible::queryAccessibleInterface(hijo<QLabel>(pt))->text(QAccessible::Name);
        return t.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(TFrmResultadosTest, DeputiesForAllPartiesAndMunicipalities) {
    // As opened: nothing to print or export, no pie, the stored party list.
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton4")->isEnabled());
    EXPECT_FALSE(hijo<QToolButton>("tfXPButton3")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>("PAS")->isVisible());
    QComboBox* fuerzas = hijo<QComboBox>("FCBFuerzas");
    EXPECT_EQ(fuerzas->itemText(0), QStringLiteral("TODAS"));
    // Before any election is chosen, the party list has 7 entries with TODAS first. Choosing
    // election 1 below grows it to 8, with NA at index 5.
    EXPECT_EQ(fuerzas->count(), 7);
    for (const char* pc : {"PCGobernador", "PCDiputados", "PCAyuntamientos"}) EXPECT_FALSE(hijo<QWidget>(pc)->isVisible());

    // Index 1 of the election list is the deputies election, as the visible `PCDiputados` tab
    // widget and `tablaActual` "diputados" confirm.
    elegir("FCBEleccion", 1);
    EXPECT_EQ(fuerzas->count(), 8);
    EXPECT_EQ(fuerzas->itemText(5), QStringLiteral("NA"));
    // After the list is reloaded, the selection is back on TODAS, so the run covers all parties.
    EXPECT_EQ(fuerzas->currentIndex(), 0);
    pulsar("tfXPButton1");
    // ASSERT rather than EXPECT: if running the query raised a message box, none of the later
    // checks would be meaningful.
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();

    EXPECT_TRUE(hijo<QWidget>("PCDiputados")->isVisible());
    EXPECT_FALSE(hijo<QWidget>("PCGobernador")->isVisible());
    EXPECT_EQ(hijo<QTabWidget>("PCDiputados")->currentIndex(), 0);
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton2")->isEnabled());
    EXPECT_TRUE(hijo<QToolButton>("tfXPButton3")->isEnabled());
    EXPECT_TRUE(hijo<QWidget>("PAS")->isVisible());
    EXPECT_EQ(ventana->tablaActual(), QStringLiteral("diputados"));
    EXPECT_EQ(ventana->anoActual(), QStringLiteral("1997"));

    // Every year grid holds that year's sections and parties, without totals.
    for (const RejillaAno& r : rejillas(Eleccion::Diputados)) {
        // Rows whose `seccion` is 'Total' are the stored group totals. The grid must hold every
        // other row of that year, and `ASSERT_GT` guards against a comparison of 0 with 0.
        const qint64 esperadas = contar(
            QStringLiteral("select count(*) from diputados where ano=%1 and seccion<>'Total'").arg(r.ano));
        ASSERT_GT(esperadas, 0);
        // The grid's name is built from `r.nombre` through Latin-1 because `hijo` takes a `const
        // char*` object name.
        EXPECT_EQ(grid(r.nombre.toLatin1().constData())->RowCount(), esperadas) << r.nombre.toStdString();
    }

    // The first row is analysed.
    RejillaDatos* g1997 = grid("NGD1997");
    // Executing selects row 0 of the first year tab, and the analysis panels are filled from that
    // row.
    EXPECT_EQ(g1997->SelectedRow(), 0);
    const QString seccion = g1997->Cells(0, 0);
    // Column 5 of a year grid holds the municipality code and column 7 the party code; column 0 is
    // the section.
    const int municipio = g1997->Cells(5, 0).toInt();
    const int partido = g1997->Cells(7, 0).toInt();
    EXPECT_EQ(ventana->seccionActual(), seccion);
    EXPECT_EQ(hijo<QLabel>("STD1")->text(), nombreMunicipio(municipio));
    EXPECT_EQ(hijo<QLabel>("STD6")->text(), nombreMunicipio(municipio));
    EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption(),
              QStringLiteral("ANÁLISIS DE LA SECCIÓN ") + seccion + QStringLiteral(" EN EL AÑO 1997"));
    // The analysis ranking holds the section's parties with real votes, with N.C. and S.R. left
    // out, ordered by numeric votes descending and then by party code.
    EXPECT_EQ(textosNGASFP(0),
              columna(QStringLiteral("select partido from diputados where seccion='%1' and ano=1997 and vr not in "
                                     "('N.C.','S.R.') order by vrn desc,partido").arg(seccion)));
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(),
              textoLocalidades(columna(QStringLiteral("select nombre from localidades where seccion='%1' order by nombre")
                                           .arg(seccion))));
    // The strip must show the 'Total' row of the selected row's municipality and party group. `ln`
    // must be positive so that a missing total cannot pass as "0".
    const TotalesGrupo t = leerTotales(*prueba::datosDePrueba().QGeneral, QStringLiteral("diputados"), 1997, partido, municipio);
    EXPECT_GT(t.ln, 0);
    EXPECT_EQ(hijo<QLabel>("PT1")->text(), FormatFloat(mascaras::Conteo, t.ln));
    EXPECT_EQ(hijo<QLabel>("PT4")->text(), FormatFloat(mascaras::Decimal, t.porcentaje));
    QPieSeries* pastel = qobject_cast<QPieSeries*>(hijo<QChartView>("PAS")->chart()->series().value(0));
    ASSERT_NE(pastel, nullptr);
    // The pie always has two slices here; the first must carry the abstention share that
    // `calcularParticipacion` derives from the section's `ve` and `ln`, drawn in black.
    ASSERT_EQ(pastel->count(), 2);
    const Participacion p = calcularParticipacion(consultar(QStringLiteral("select ve from diputados where seccion='%1' and ano=1997 and partido=%2")
                                                                .arg(seccion).arg(partido)).Fields(0).AsFloat(),
                                                  consultar(QStringLiteral("select ln from diputados where seccion='%1' and ano=1997 and partido=%2")
                                                                .arg(seccion).arg(partido)).Fields(0).AsFloat());
    EXPECT_FLOAT_EQ(float(pastel->slices().at(0)->value()), p.abstencion);
    EXPECT_EQ(pastel->slices().at(0)->color(), QColor(Qt::black));

    // Tab change: 2012, with the 2012 logos.
    hijo<QTabWidget>("PCDiputados")->setCurrentIndex(5);
    // Tab index 5 is the sixth year, 2012. Changing tab alone must switch the current year and the
    // analysis caption, with no new execute.
    EXPECT_EQ(ventana->anoActual(), QStringLiteral("2012"));
    EXPECT_TRUE(hijo<PanelPlegable>("NxFlipPanel2")->caption().endsWith(QStringLiteral(" EN EL AÑO 2012")));

    // Row selection in the 2012 grid: a section of another municipality.
    RejillaDatos* g2012 = grid("NGD2012");
    // The last row of 2012 is chosen so that the selection moves to another section and, per the
    // check below, updates the current municipality.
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
    // Clicking any cell of row 0 picks the top-ranked party. The list below must then show exactly
    // the sections of the current municipality where that party has `gano=1` in 2012, in section
    // order.
    fp->setCurrentCell(0, 1);
    const QStringList ganadas = columna(QStringLiteral("select seccion from diputados where partido=%1 and ano=2012 and "
                                                       "municipio=%2 and gano=1 and seccion<>'Total' order by seccion")
                                            .arg(ganador).arg(municipio2));
    QTableWidget* swin = hijo<QTableWidget>("NGSwin");
    ASSERT_EQ(swin->rowCount(), ganadas.size());
    for (int i = 0; i < ganadas.size(); ++i) EXPECT_EQ(swin->item(i, 0)->text(), ganadas.at(i));
    // The ranking's top party should be the winner of the selected section, so that section must
    // be in its won list.
    EXPECT_TRUE(ganadas.contains(seccion2)) << "the party with most votes won the section";
    const qint64 total = contar(QStringLiteral("select count(seccion) from diputados where partido=%1 and ano=2012 and "
                                               "municipio=%2 and seccion<>'Total'").arg(ganador).arg(municipio2));
    // The label combines the won count with the party's total number of sections in that
    // municipality that year.
    EXPECT_EQ(hijo<QLabel>("PSWin")->text(), textoSeccionesGanadas(int(ganadas.size()), total));

    // The section's history chart.
    conVentanaModal([&] { pulsar("tfXPButton3"); }, [&](QWidget* w) {
        // `ASSERT_NE` returns only from this lambda; the modal is still closed by
        // `conVentanaModal`.
        auto* grafica = qobject_cast<TFrmGrafica*>(w);
        ASSERT_NE(grafica, nullptr);
        EXPECT_TRUE(grafica->Chartd->isVisible());
        EXPECT_FALSE(grafica->ChartG->isVisible());
        EXPECT_FALSE(grafica->ChartA->isVisible());
        EXPECT_EQ(grafica->Chartd->titulo(), QStringLiteral("Elección de Diputados - Sección Electoral ") + seccion2);
        // One point per deputies year, six in all, so index 5 is 2012. Series 0 is the nominal
        // list. The party's series sits at its code plus one, and at 2012 it must equal the stored
        // `vrn`.
        EXPECT_EQ(grafica->Chartd->PointCount(0), 6);
        TQuery& h = consultar(QStringLiteral("select ln, vrn from diputados where seccion='%1' and ano=2012 and partido=%2")
                                  .arg(seccion2, ganador));
        EXPECT_DOUBLE_EQ(grafica->Chartd->valor(0, 5), h.Fields(0).AsFloat());
        EXPECT_DOUBLE_EQ(grafica->Chartd->valor(ganador.toInt() + 1, 5), h.Fields(1).AsFloat());
    });

    // Print: the 2012 tab, one table and one "Total" per municipality and party.
    pulsar("tfXPButton2");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // Printing opens exactly one file. Its path ends in html/RE_RXS.html, and the progress bar is
    // hidden again once the page is written.
    ASSERT_EQ(prueba::archivosAbiertos().size(), 1);
    const QString pagina = prueba::archivosAbiertos().first();
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("html/RE_RXS.html")));
    EXPECT_FALSE(hijo<QProgressBar>("FPBar")->isVisible());
    // Print covers the current 2012 tab: one report table and one "Total" header per distinct
    // municipality-party group, and one data row per grid row.
    const qint64 grupos = contar(QStringLiteral("select count(distinct municipio, partido) from diputados where ano=2012 "
                                                "and seccion<>'Total'"));
    const QJsonObject leida = leerPagina(pagina);
    EXPECT_EQ(leida.value(QStringLiteral("tablas")).toInt(), grupos);
    EXPECT_EQ(leida.value(QStringLiteral("totales")).toInt(), grupos);
    EXPECT_EQ(leida.value(QStringLiteral("filas")).toInt(), g2012->RowCount());
    // The first title div joins the election and year with the first municipality's name and no
    // separator.
    EXPECT_EQ(leida.value(QStringLiteral("titulos")).toArray().first().toString(),
              QStringLiteral("Elección de Diputados 2012") + nombreMunicipio(1));
    // Printing walks the groups but must leave the user's selected row in place.
    EXPECT_EQ(g2012->SelectedRow(), otra);

    // Export: six sheets, each with its rows and a "Total" row per group.
    pulsar("tfXPButton4");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    const QString libro = ventana->libroExportado();
    ASSERT_FALSE(libro.isEmpty());
    // The workbook is the last opened file, and exporting leaves the 2012 tab current.
    EXPECT_EQ(prueba::archivosAbiertos().last(), libro);
    EXPECT_EQ(hijo<QTabWidget>("PCDiputados")->currentIndex(), 5);
    const lectura::Libro leido(libro);
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                                            QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")}));
    // Sheet 5 (2012) holds one header row, one row per grid row, and one "Total" row per group.
    // For example, 40 rows in 3 groups give 44 rows.
    EXPECT_EQ(leido.filas(5), 1 + g2012->RowCount() + grupos);
    // Cell C2 is the first data row under the header and holds the first grid row's section.
    EXPECT_EQ(leido.valor(5, QStringLiteral("C2")).toString(), g2012->Cells(0, 0));

    // Closing leaves no query of the window open.
    pulsar("tfXPButton5");
    TDatos& d = prueba::datosDePrueba();
    // Button 5 closes the window, and every query it used must be closed with it.
    for (TQuery* q : {d.Qgob, d.QConsultas, d.Q97, d.Q00, d.Q03, d.Q06, d.Q09, d.Q12})
        EXPECT_FALSE(q->Active()) << q->objectName().toStdString();
}

TEST_F(TFrmResultadosTest, GovernorForOnePartyAndMunicipalityInTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::German));
    // The window is rebuilt after the locale change so that it is created under German formatting.
    nuevaVentana();

    elegir("FCBEleccion", 0);
    // Party index 2 is PRI, whose code is 2, and municipality index 14 has code 14. The grid loop
    // checks both codes on every row.
    elegir("FCBFuerzas", 2);     // PRI
    elegir("FCBMunicipios", 14); // the capital
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hijo<QWidget>("PCGobernador")->isVisible());
    EXPECT_EQ(hijo<QTabWidget>("PCGobernador")->count(), 3);
    // The governor election has three tabs, 1997, 2003 and 2009, and every filtered row must
    // belong to party 2 and municipality 14.
    for (const char* nombre : {"NGG1997", "NGG2003", "NGG2009"}) {
        RejillaDatos* g = grid(nombre);
        ASSERT_GT(g->RowCount(), 0) << nombre;
        for (int f = 0; f < g->RowCount(); ++f) {
            EXPECT_EQ(g->Cells(7, f), QStringLiteral("2"));
            EXPECT_EQ(g->Cells(5, f), QStringLiteral("14"));
        }
    }
    // German separators in the grid and the strip.
    TQuery& mayor = consultar(QStringLiteral("select ln, porcentaje from gobernador where ano=1997 and partido=2 and municipio=14 "
                                             "and seccion='Total'"));
    // In German, grouping uses "." and decimals use ",". The nominal list of the capital's total
    // must therefore read with a dot, and percentages with a comma.
    EXPECT_EQ(hijo<QLabel>("PT1")->text(), FormatFloat(mascaras::Conteo, mayor.Fields(0).AsFloat(), QLocale(QLocale::German)));
    EXPECT_TRUE(hijo<QLabel>("PT1")->text().contains(QLatin1Char('.'))) << "a capital has thousands of voters";
    EXPECT_TRUE(hijo<QLabel>("PT4")->text().contains(QLatin1Char(',')));
    EXPECT_TRUE(grid("NGG1997")->Cells(4, 0).contains(QLatin1Char(',')));

    // Choosing another election without running the query changes nothing
    // shown: the page and the workbook are still the governor's.
    elegir("FCBEleccion", 2);
    // The election was changed but not executed, so printing still uses the governor's 1997 tab.
    // With one party and one municipality there is a single table.
    pulsar("tfXPButton2");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    const QJsonObject pagina = leerPagina(prueba::archivosAbiertos().last());
    EXPECT_EQ(pagina.value(QStringLiteral("tablas")).toInt(), 1);
    EXPECT_EQ(pagina.value(QStringLiteral("titulos")).toArray().first().toString(),
              QStringLiteral("Elección de Gobernador 1997") + nombreMunicipio(14));

    // The governor's workbook has three sheets.
    pulsar("tfXPButton4");
    const lectura::Libro leido(ventana->libroExportado());
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    // One group per sheet: its rows and one "Total".
    EXPECT_EQ(leido.filas(0), 1 + grid("NGG1997")->RowCount() + 1);
    EXPECT_EQ(leido.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("PRI"));
    // Closing directly, not by button 5, must also close the three governor year queries.
    ventana->close();
    TDatos& d = prueba::datosDePrueba();
    for (TQuery* q : {d.Q97, d.Q03, d.Q09}) EXPECT_FALSE(q->Active());
}

TEST_F(TFrmResultadosTest, SectionsWithoutVotesOrLocalitiesAndAnEmptyYear) {
    // Election index 2 is councils (`ayuntamientos`), whose year grids are named NGA.
    elegir("FCBEleccion", 2);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    TQuery& q97 = *prueba::datosDePrueba().Q97;
    // Maps a section to its row in the 1997 query by scanning `RecordCount` rows, or to -1 if it
    // is absent. This matches the grid's row order, so the row can be selected by index.
    auto filaDe = [&q97](const QString& seccion) {
        for (int f = 0; f < q97.RecordCount(); ++f)
            if (q97.valor(f, q97.FindField(QStringLiteral("seccion"))).toString() == seccion) return f;
        return -1;
    };

    // A section where no party has votes that year: no ranking, municipality 0.
    const QStringList sinVotos = columna(QStringLiteral(
        "select seccion from ayuntamientos where ano=1997 and seccion<>'Total' group by seccion "
        "having sum(vr not in ('N.C.','S.R.'))=0 order by seccion limit 1"));
    // Summing the boolean `vr not in (...)` counts rows with real votes, so a sum of 0 means every
    // party has N.C. or S.R. in that section. Such a section gives an empty ranking and
    // municipality 0.
    if (!sinVotos.isEmpty()) {
        grid("NGA1997")->SelectRow(filaDe(sinVotos.first()));
        EXPECT_EQ(ventana->seccionActual(), sinVotos.first());
        EXPECT_EQ(hijo<QTableWidget>("NGASFP")->rowCount(), 0);
        EXPECT_EQ(ventana->municipioActual(), 0);
    } else {
        // A non-fatal failure, so the locality and empty-year checks below still run.
        ADD_FAILURE() << "the test state has a section without votes in councils 1997";
    }

    // A section without localities: one empty line.
    const QStringList sinLocalidades = columna(QStringLiteral(
        "select distinct a.seccion from ayuntamientos a left join localidades l on l.seccion=a.seccion "
        "where a.ano=1997 and a.seccion<>'Total' and l.seccion is null order by a.seccion limit 1"));
    ASSERT_FALSE(sinLocalidades.isEmpty()) << "the test state has a section without localities";
    grid("NGA1997")->SelectRow(filaDe(sinLocalidades.first()));
    EXPECT_EQ(ventana->seccionActual(), sinLocalidades.first());
    // A section with no localities leaves the text box empty, with no placeholder text.
    EXPECT_EQ(hijo<QTextEdit>("RELOC")->toPlainText(), QString());

    // A year without rows: the tab shows nothing to analyse, and the page
    // and the workbook still come out.
    TQuery& q03 = *prueba::datosDePrueba().Q03;
    // Reopening Q03 with the statement for year 1903, which has no rows, makes the third tab
    // (2003) empty without touching the stored data.
    q03.Close();
    q03.SQL.Clear();
    q03.SQL.Add(sentenciaAno(Eleccion::Ayuntamientos, 1903, 0, 0));
    q03.Open();
    // Switching to the empty tab must raise no message box, and must clear the ranking and the
    // current section.
    hijo<QTabWidget>("PCAyuntamientos")->setCurrentIndex(2);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hijo<QTableWidget>("NGASFP")->rowCount(), 0);
    EXPECT_TRUE(ventana->seccionActual().isEmpty());
    pulsar("tfXPButton2");
    pulsar("tfXPButton4");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // Both the page and the workbook are still produced, so two files are opened.
    ASSERT_EQ(prueba::archivosAbiertos().size(), 2);
    // The printed tab is the empty 2003 one, so the page has no report tables.
    EXPECT_EQ(leerPagina(prueba::archivosAbiertos().first()).value(QStringLiteral("tablas")).toInt(), 0);
    const lectura::Libro leido(ventana->libroExportado());
    ASSERT_TRUE(leido.valido());
    // Sheet 2 (the emptied 2003) has only its header row, while sheet 3 (2006) still has data.
    EXPECT_EQ(leido.filas(2), 1);
    EXPECT_GT(leido.filas(3), 1);

    // The search window opens from here.
    conVentanaModal([&] { pulsar("tfXPButton6"); },
                    [](QWidget* w) { EXPECT_EQ(w->objectName(), QStringLiteral("TFrmBusqueda")); });
}

TEST_F(TFrmResultadosTest, TheStripKeepsTheUsersRowThroughPrintAndExport) {
    // Councils election: index 2 of the `PCAyuntamientos` tabs is 2003.
    elegir("FCBEleccion", 2);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // The user's row: the first group of 2003, neither the last group of the
    // page (2003) nor of the workbook (2012).
    hijo<QTabWidget>("PCAyuntamientos")->setCurrentIndex(2);
    RejillaDatos* g2003 = grid("NGA2003");
    // Row 1 of 2003 belongs to the first group. Printing ends on the last 2003 group and export on
    // 2012, so any leftover of those walks would show in the strip.
    g2003->SelectRow(1);
    // The expected strip text is formatted from the row's own group totals, that is the year,
    // party in column 7 and municipality in column 5.
    const TextosTotales esperados = textosTotales(leerTotales(*prueba::datosDePrueba().QGeneral,
                                                              QStringLiteral("ayuntamientos"), 2003,
                                                              g2003->Cells(7, 1).toInt(), g2003->Cells(5, 1).toInt()));
    const std::string delUsuario =
        QStringList{esperados.ln, esperados.ve, esperados.vr, esperados.porcentaje}.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(tira(), delUsuario);
    // Makes sure the group has a stored 'Total' row, so that matching strips are not just two sets
    // of zeros.
    ASSERT_NE(esperados.ln, QStringLiteral("0")) << "the row's group has its \"Total\" row";
    // Screen readers hear each panel's caption and its value.
    const std::string nombres = QStringList{QStringLiteral("Total Lista Nominal: ") + esperados.ln,
                                            QStringLiteral("Total Votos Emitidos: ") + esperados.ve,
                                            QStringLiteral("Total Votos Recibidos: ") + esperados.vr,
                                            QStringLiteral("Total %: ") + esperados.porcentaje}
                                    .join(QStringLiteral(" | "))
                                    .toStdString();
    EXPECT_EQ(tiraAccesible(), nombres);

    // Both print and export must leave the tab, the selected row and both forms of the strip
    // exactly as the user left them.
    for (const char* boton : {"tfXPButton2", "tfXPButton4"}) {
        pulsar(boton);
        ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(hijo<QTabWidget>("PCAyuntamientos")->currentIndex(), 2) << boton;
        EXPECT_EQ(g2003->SelectedRow(), 1) << boton;
        EXPECT_EQ(tira(), delUsuario) << boton;
        EXPECT_EQ(tiraAccesible(), nombres) << boton;
    }
    // One page and one workbook, so each button opened exactly one file.
    EXPECT_EQ(prueba::archivosAbiertos().size(), 2);
}

TEST_F(TFrmResultadosTest, VotesReceivedAreShownAsStored) {
    // In a locale whose thousands separator is "." a count mask would make
    // "1275" read "1.275"; the other counts keep their mask.
    QLocale::setDefault(QLocale(QLocale::German));
    // Rebuilt under German so grouping separators are in effect before execute.
    nuevaVentana();
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    TQuery& q97 = *prueba::datosDePrueba().Q97;
    q97.Close();
    q97.SQL.Clear();
    // Replaces the 1997 rows with four literal rows. `vr` is text here: two counts, plus N.C. and
    // S.R. `ln` and `ve` are numbers, so the grid must group them as in 1.998 and 1.500.
    q97.SQL.Add(QStringLiteral(
        "select '0001' as seccion, 1998 as ln, 1500 as ve, '1275' as vr, 85.0 as porcentaje, 1 as municipio,"
        " 1 as distrito, 2 as partido"
        " union all select '0001', 1998, 1500, '94', 6.27, 1, 1, 1"
        " union all select '0002', 1200, 800, 'N.C.', 0, 1, 1, 4"
        " union all select '0003', 1200, 800, 'S.R.', 0, 1, 1, 5"));
    q97.Open();
    RejillaDatos* g = grid("NGG1997");
    ASSERT_EQ(g->RowCount(), 4);
    const QStringList almacenados{QStringLiteral("1275"), QStringLiteral("94"), QStringLiteral("N.C."),
                                  QStringLiteral("S.R.")};
    // Column 3 shows `vr` exactly as stored, for example '1275' and not '1.275', and the N.C. and
    // S.R. markers are unchanged.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(g->Cells(3, f).toStdString(), almacenados.at(f).toStdString()) << f;
    EXPECT_EQ(g->Cells(1, 0).toStdString(), "1.998");
    EXPECT_EQ(g->Cells(2, 0).toStdString(), "1.500");
}

TEST_F(TFrmResultadosTest, AtSixteenHundredByNineHundredTheAnalysisFitsAndThePieIsInView) {
    // Out of the offscreen screen's maximised state (800 x 800) first.
    ventana->showNormal();
    // `showNormal` is processed first, so the window leaves the maximised state and the resize
    // below takes effect.
    QApplication::processEvents();
    ventana->resize(1600, 900);
    elegir("FCBEleccion", 1);
    pulsar("tfXPButton1");
    ASSERT_TRUE(cajas().isEmpty()) << cajas().join(QLatin1Char('\n')).toStdString();
    // A section where all seven parties ran.
    hijo<QTabWidget>("PCDiputados")->setCurrentIndex(5);
    QTableWidget* fp = hijo<QTableWidget>("NGASFP");
    RejillaDatos* g2012 = grid("NGD2012");
    // Selects rows one by one until a section ranks seven parties. It stops early once found, and
    // the ASSERT fails if no 2012 section has seven.
    for (int f = 0; f < g2012->RowCount() && fp->rowCount() < 7; ++f) g2012->SelectRow(f);
    ASSERT_EQ(fp->rowCount(), 7);
    QApplication::processEvents();
    // Confirms that the window kept the requested size, so the layout checks below refer to 1600
    // by 900.
    ASSERT_EQ(ventana->size(), QSize(1600, 900));

    // Each panel about its designed height, not twice it.
    const std::pair<const char*, int> paneles[] = {{"NxFlipPanel2", 293}, {"NxFlipPanel1", 111}, {"NxFlipPanel3", 274}};
    // Each panel may exceed its designed height by at most a tenth, rounded down. For example, 293
    // allows up to 322, and 111 allows up to 122.
    for (const auto& [nombre, alto] : paneles) {
        const int real = hijo<QWidget>(nombre)->height();
        EXPECT_GE(real, alto) << nombre;
        EXPECT_LE(real, alto + alto / 10) << nombre;
    }
    // Every party of the section in view, and the whole pie without scrolling.
    EXPECT_EQ(fp->verticalScrollBar()->maximum(), 0);
    // A scroll bar maximum of 0 means all seven ranking rows fit. The container must also be
    // scrolled to the top.
    auto* contenedor = hijo<QScrollArea>("NxFlipContainer1");
    EXPECT_EQ(contenedor->verticalScrollBar()->value(), 0);
    QWidget* pastel = hijo<QWidget>("PAS");
    // The pie's rectangle is mapped into viewport coordinates. `contains` then requires the whole
    // pie, not just part of it, to lie inside the visible viewport.
    const QRect enVista(pastel->mapTo(contenedor->viewport(), QPoint(0, 0)), pastel->size());
    EXPECT_TRUE(contenedor->viewport()->rect().contains(enVista))
        << enVista.y() << "+" << enVista.height() << " in " << contenedor->viewport()->height();
}

}  // namespace
