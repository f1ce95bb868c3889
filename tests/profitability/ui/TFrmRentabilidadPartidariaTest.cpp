// The party profitability window driven offscreen on the test state, with
// stated scores for three sections (0001 in municipality 1, 0039 and 0040 in
// the capital), stated colonies and stated map documents: the whole state
// and a zone, sorting, colonies, the section window, the cartography, the
// search window, and the page and the workbook of what the grid shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include "profitability/RentabilidadPartidaria.h"
#include "profitability/ui/GraficaVolatilidad.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "services/ui/TFrmBusqueda.h"
#include "services/ui/TFrmCartografia.h"
#include "services/ui/VisorCartografia.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

using prueba::mensajesGrabados;
using rentabilidad::kColumnasRejilla;

namespace {

// Used as an index into CBMunicipios; querying it selects district 3 in FCBDistritos.
constexpr int kValdoriaIII = 16;  // zone of the capital's district 3

// The three stated tables are filled before the window is built, so its first queries already see
// them. TearDown removes the window before the tables, and the tables in the reverse order of
// their creation.
class TFrmRentabilidadPartidariaTest : public prueba::PruebaVentana<TFrmRentabilidadPartidaria> {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        analisis_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("analisis"));
        // Only these score columns are set. In the grid, rg1 is column 1 (0001 shows "12.25") and
        // rd2 is column 8 (0040 shows "20.00"); 0039 holds the highest rd2, 99.99.
        analisis_->agregar(QStringLiteral("seccion,rg1,rd2,ra7"), {{QStringLiteral("0040"), 1.5, 20, 7.25},
                                                                 {QStringLiteral("0001"), 12.25, 0, 3},
                                                                 {QStringLiteral("0039"), 0, 99.99, 0}});
        colonias_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("colonias"));
        // ZETA is added before ALFA, yet the window shows "ALFA, ZETA", so the colonies are listed
        // in name order.
        colonias_->agregar(QStringLiteral("seccion,nombre"),
                           {{QStringLiteral("0039"), QStringLiteral("ZETA")},
                            {QStringLiteral("0039"), QStringLiteral("ALFA")}});
        cartografia_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("cartografia"));
        // 0039 has two documents, 0040 has one that does not exist, and 0001 has none.
        cartografia_->agregar(QStringLiteral("seccion,archivo"),
                              {{QStringLiteral("0039"), QStringLiteral("seccion0039.svg")},
                               {QStringLiteral("0039"), QStringLiteral("seccion0039_detalle.svg")},
                               {QStringLiteral("0040"), QStringLiteral("no_existe.svg")}});
        PruebaVentana::SetUp();
    }
    void TearDown() override {
        PruebaVentana::TearDown();
        cartografia_.reset();
        colonias_.reset();
        analisis_.reset();
    }
    QTableView* rejilla() const { return control<QTableView>("NGREN"); }
    // Reads column 0 from the model the view shows, so the list follows the current sort.
    QStringList secciones() const {
        QStringList s;
        for (int r = 0; r < rejilla()->model()->rowCount(); ++r) s << rejilla()->model()->index(r, 0).data().toString();
        return s;
    }
    // The first selected row, or -1 when nothing is selected.
    int seleccionada() const {
        const auto filas = rejilla()->selectionModel()->selectedRows();
        return filas.isEmpty() ? -1 : filas.first().row();
    }
    // Sets the zone (0 is the whole state) and presses the query button.
    void consultar(int zona) const {
        control<QComboBox>("CBMunicipios")->setCurrentIndex(zona);
        control<QToolButton>("tfXPButton1")->click();
    }
    QString colonias() const { return control<QTextEdit>("RELOC")->toPlainText(); }

    std::unique_ptr<prueba::TablaDePrueba> analisis_, colonias_, cartografia_;
};

// The whole state lists the sections in order and selects nothing. Values show two decimals, so 20
// reads "20.00", and header 14 is a party name.
TEST_F(TFrmRentabilidadPartidariaTest, TodoElEstadoSinElegirZona) {
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Polivista - Rentabilidad Partidaria"));
    consultar(0);
    EXPECT_EQ(secciones(), (QStringList{QStringLiteral("0001"), QStringLiteral("0039"), QStringLiteral("0040")}));
    // Nothing else happens: no bar, no row chosen.
    EXPECT_TRUE(control<QProgressBar>("FPBar")->isHidden());
    EXPECT_EQ(seleccionada(), -1);
    const QAbstractItemModel* m = rejilla()->model();
    ASSERT_EQ(m->columnCount(), kColumnasRejilla);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("12.25"));
    EXPECT_EQ(m->index(2, 8).data().toString(), QStringLiteral("20.00"));
    EXPECT_EQ(m->headerData(14, Qt::Horizontal).toString(), QStringLiteral("PAN"));
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
}

// The expected sections are read from the 2009 deputies rows of district 3 in municipality 14,
// limited to the three stated sections, rather than written into the test. The ASSERT after the
// comparison keeps an empty result from passing unnoticed.
TEST_F(TFrmRentabilidadPartidariaTest, UnaZonaDeLaCapitalSoloSuDistrito) {
    consultar(kValdoriaIII);
    EXPECT_EQ(control<QComboBox>("FCBDistritos")->currentText(), QStringLiteral("3"));
    QStringList esperadas;
    for (const QVariantList& f : prueba::consultar(QStringLiteral(
             "select seccion from diputados where ano=2009 and partido=1 and distrito=3 and municipio=14 "
             "and seccion in ('0001','0039','0040') order by seccion")))
        esperadas << f.first().toString();
    EXPECT_EQ(secciones(), esperadas);
    ASSERT_FALSE(esperadas.isEmpty());
    // Unlike the whole state, a zone query selects its first row.
    EXPECT_EQ(seleccionada(), 0);
    EXPECT_TRUE(control<QProgressBar>("FPBar")->isHidden());
}

TEST_F(TFrmRentabilidadPartidariaTest, LasColoniasSiguenALaFilaElegida) {
    consultar(0);
    rejilla()->selectRow(1);  // 0039
    EXPECT_EQ(colonias(), QStringLiteral("ALFA, ZETA"));
    // A section with no colonies clears the box to an empty string.
    rejilla()->selectRow(2);  // 0040 has none
    EXPECT_EQ(colonias(), QString());
}

// Descending on column 8 orders by rd2: 0039 (99.99), 0040 (20), 0001 (0). Sorting moves the
// selection to the new first row and the colonies follow it; ascending puts 0001 first.
TEST_F(TFrmRentabilidadPartidariaTest, OrdenarPorUnPuntajeEligeLaPrimeraFila) {
    consultar(0);
    rejilla()->selectRow(0);  // 0001, without colonies
    rejilla()->sortByColumn(8, Qt::DescendingOrder);  // deputies, PRI
    EXPECT_EQ(secciones(), (QStringList{QStringLiteral("0039"), QStringLiteral("0040"), QStringLiteral("0001")}));
    EXPECT_EQ(seleccionada(), 0);
    EXPECT_EQ(colonias(), QStringLiteral("ALFA, ZETA"));
    rejilla()->sortByColumn(8, Qt::AscendingOrder);
    EXPECT_EQ(secciones().first(), QStringLiteral("0001"));
    // A new query brings the rows back in section order.
    consultar(0);
    EXPECT_EQ(secciones().first(), QStringLiteral("0001"));
    // -1 means no column shows a sort indicator after the new query.
    EXPECT_EQ(rejilla()->horizontalHeader()->sortIndicatorSection(), -1);
}

// Rentabilidad1 opens the section window for the selected row. The second lambda inspects that
// modal: FlatRadioButton2 brings up the volatility chart, and series 0 and 1 are counted.
TEST_F(TFrmRentabilidadPartidariaTest, LaRentabilidadDeLaSeccionConElDistritoDeLaZona) {
    // The whole state passes district "0": no deputies volatility.
    consultar(0);
    rejilla()->selectRow(1);
    prueba::conVentanaModal([&] { control<QAction>("Rentabilidad1")->trigger(); },
                            [](QWidget* modal) {
                                auto* seccion = qobject_cast<TFrmRentabilidad*>(modal);
                                ASSERT_NE(seccion, nullptr);
                                EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("LSeccion"))->text(),
                                          QStringLiteral("0039"));
                                modal->findChild<QRadioButton*>(QStringLiteral("FlatRadioButton2"))->click();
                                const auto* gvol = modal->findChild<GraficaVolatilidad*>(QStringLiteral("Gvol"));
                                EXPECT_EQ(gvol->PointCount(0) + gvol->PointCount(1), 0);
                            });
    // A zone passes its district: the deputies volatility has its bars.
    consultar(kValdoriaIII);
    // The row selected after the zone query is the one passed to the section window; series 1 must
    // now have points.
    prueba::conVentanaModal([&] { control<QAction>("Rentabilidad1")->trigger(); },
                            [](QWidget* modal) {
                                modal->findChild<QRadioButton*>(QStringLiteral("FlatRadioButton2"))->click();
                                const auto* gvol = modal->findChild<GraficaVolatilidad*>(QStringLiteral("Gvol"));
                                EXPECT_GT(gvol->PointCount(1), 0);
                            });
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
}

// For 0039 the cartography window lists both documents in order, shows the colonies, and displays
// the first document from the cartografia folder. For 0040 it lists the one missing document,
// leaves the viewer empty, and raises one box.
TEST_F(TFrmRentabilidadPartidariaTest, LaCartografiaDeLaSeccionElegida) {
    consultar(0);
    rejilla()->selectRow(1);  // 0039
    prueba::conVentanaModal([&] { control<QToolButton>("tfXPButton5")->click(); },
                            [](QWidget* modal) {
                                ASSERT_NE(qobject_cast<TFrmCartografia*>(modal), nullptr);
                                EXPECT_EQ(modal->windowTitle(), QStringLiteral("Sufragia 2010 - Cartografía"));
                                const auto* lista = modal->findChild<QComboBox*>(QStringLiteral("FCBArchivos"));
                                ASSERT_EQ(lista->count(), 2);
                                EXPECT_EQ(lista->itemText(1), QStringLiteral("seccion0039_detalle.svg"));
                                EXPECT_EQ(modal->findChild<QTextEdit*>(QStringLiteral("RELOC"))->toPlainText(),
                                          QStringLiteral("ALFA, ZETA"));
                                const auto* web = modal->findChild<VisorCartografia*>(QStringLiteral("web"));
                                EXPECT_TRUE(web->documento().endsWith(QStringLiteral("cartografia/seccion0039.svg")));
                            });
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();

    // A document that is missing says so; the window still opens and lists it.
    rejilla()->selectRow(2);  // 0040
    prueba::conVentanaModal([&] { control<QToolButton>("tfXPButton5")->click(); },
                            [](QWidget* modal) {
                                EXPECT_EQ(modal->findChild<QComboBox*>(QStringLiteral("FCBArchivos"))->count(), 1);
                                EXPECT_TRUE(modal->findChild<VisorCartografia*>(QStringLiteral("web"))->vacio());
                            });
    EXPECT_EQ(mensajesGrabados().textos(),
              QStringList{QStringLiteral("No puede crearse el mapa,reinicie la aplicación...")});
}

// The search button opens a TFrmBusqueda modal.
TEST_F(TFrmRentabilidadPartidariaTest, LaBusquedaDeColonias) {
    prueba::conVentanaModal([&] { control<QToolButton>("tfXPButton6")->click(); },
                            [](QWidget* modal) { EXPECT_NE(qobject_cast<TFrmBusqueda*>(modal), nullptr); });
}

// Descending on column 1 (rg1) gives 0001 12.25, 0040 1.5, 0039 0. The page has two rows before
// the data and keeps the grid order, so row 4 is 0039 with 99.99 in cell 8. The workbook keeps the
// same order on its sheets from row 2 down: sheet 1 has 0039 at A4 and its 99.99 at C4.
TEST_F(TFrmRentabilidadPartidariaTest, PaginaYLibroEnElOrdenDeLaRejilla) {
    consultar(0);
    rejilla()->sortByColumn(1, Qt::DescendingOrder);  // governor, PAN: 0001, 0040, 0039
    control<QToolButton>("tfXPButton2")->click();
    ASSERT_EQ(prueba::archivosAbiertos().size(), 1);
    const QString pagina = prueba::archivosAbiertos().first();
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("html/Rentabilidad.html")));
    const QList<lectura::FilaPagina> filas = lectura::filasPagina(pagina);
    ASSERT_EQ(filas.size(), 2 + 3);
    EXPECT_EQ(filas.at(2).first().texto, QStringLiteral("0001"));
    EXPECT_EQ(filas.at(3).first().texto, QStringLiteral("0040"));
    EXPECT_EQ(filas.at(4).at(8).texto, QStringLiteral("99.99"));
    EXPECT_TRUE(lectura::lineasArchivo(pagina).join(QLatin1Char('\n')).contains(QStringLiteral("<b>Estado</b>")));

    control<QToolButton>("tfXPButton7")->click();
    const lectura::Libro libro(ventana->libroExportado());
    ASSERT_TRUE(libro.valido()) << libro.error().toStdString();
    EXPECT_EQ(libro.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(libro.valor(1, QStringLiteral("A4")).toString(), QStringLiteral("0039"));
    EXPECT_DOUBLE_EQ(libro.valor(1, QStringLiteral("C4")).toDouble(), 99.99);
    EXPECT_TRUE(control<QProgressBar>("FPBar")->isHidden());
}

// A zone chosen in the list but not queried names nothing: the page and the
// workbook name the zone whose sections they hold.
TEST_F(TFrmRentabilidadPartidariaTest, PaginaYLibroNombranLaZonaConsultadaNoLaDeLaLista) {
    // The page and the workbook file name must carry the zone that was queried, escaped for HTML
    // in the page, and never the zone only chosen afterwards. The page also holds two rows plus
    // one per grid row.
    consultar(kValdoriaIII);
    const QString consultada = control<QComboBox>("CBMunicipios")->currentText();
    const QStringList filas = secciones();
    ASSERT_FALSE(filas.isEmpty());
    // Only selected in the list; the query button is not pressed.
    control<QComboBox>("CBMunicipios")->setCurrentIndex(1);  // chosen, not run
    const QString elegida = control<QComboBox>("CBMunicipios")->currentText();
    ASSERT_NE(consultada, elegida);

    control<QToolButton>("tfXPButton2")->click();
    ASSERT_EQ(prueba::archivosAbiertos().size(), 1);
    const QString pagina = lectura::lineasArchivo(prueba::archivosAbiertos().first()).join(QLatin1Char('\n'));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<b>") + consultada.toHtmlEscaped() + QStringLiteral("</b>")));
    EXPECT_FALSE(pagina.contains(elegida.toHtmlEscaped()));
    EXPECT_EQ(lectura::filasPagina(prueba::archivosAbiertos().first()).size(), 2 + filas.size());

    control<QToolButton>("tfXPButton7")->click();
    EXPECT_TRUE(QFileInfo(ventana->libroExportado()).fileName().contains(consultada));
    EXPECT_FALSE(QFileInfo(ventana->libroExportado()).fileName().contains(elegida));
}

// An empty result still exports a workbook: each of the three sheets has only one row, while the
// earlier test found its first section at row 2.
TEST_F(TFrmRentabilidadPartidariaTest, UnaZonaSinSeccionesDejaLaRejillaVacia) {
    consultar(2);  // municipality 2: none of the stated sections
    EXPECT_TRUE(secciones().isEmpty());
    EXPECT_EQ(colonias(), QString());
    control<QToolButton>("tfXPButton7")->click();
    const lectura::Libro libro(ventana->libroExportado());
    for (int h = 0; h < 3; ++h) EXPECT_EQ(libro.filas(h), 1);
}

}  // namespace
