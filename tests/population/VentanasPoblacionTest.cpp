// The four population windows on the test state: the zone's sections, the
// charts of a selected section against the tables, the citizens of a section
// of a split zone, the name search and the delegates' listings and searches.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include "population/ListadoPadron.h"
#include "population/Poblacion.h"
#include "population/ui/GraficaCategorias.h"
#include "population/ui/ListadoCiudadanos.h"
#include "population/ui/PanelesGraficas.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/RejillaDatos.h"
#include "support/Ventanas.h"

namespace {

using prueba::consultar;
using prueba::mensajesGrabados;

// Zone index for ejecutarZona and the zone combos; the queries below pair it with distrito=2 and
// municipio=14, so the test expects this entry to be that district of municipality 14.
constexpr int kValdoriaII = 15;   // district 2 of the capital
// Paired in the elector profile test with distrito=4 and municipio=14.
constexpr int kValdoriaIV = 17;   // district 4 of the capital

QVector<double> comoNumeros(const QVariantList& fila) {
    QVector<double> r;
    for (const QVariant& v : fila) r << v.toDouble();
    return r;
}

// Every block a listing holds, loaded as a user scrolling through it would.
QStringList bloques(ListadoCiudadanos* listado) {
    // One text per block, in index order; bloques() is read again on each pass.
    QStringList r;
    for (qint64 i = 0; i < listado->bloques(); ++i) {
        // Each block is loaded on its own (range i to i) before its text is read, so texto(i)
        // gives the loaded block and not an unloaded one; a listing with no ListadoPadron has its
        // texts read as they stand.
        if (ListadoPadron* l = listado->listado()) l->cargar(i, i);
        r << listado->texto(i);
    }
    return r;
}

// Drives the roll window only through its widgets, as a user would, so each test goes through the
// window's own slots.
class Padron : public prueba::PruebaVentana<TFrmPadron> {
protected:
    // The zone is chosen before tfXPButton1 is clicked, because the click runs the query for
    // whatever the combo holds at that moment; zone 0 is the no-zone case of the tests.
    void ejecutarZona(int zona) {
        ventana->Zonas->CBMunicipios->setCurrentIndex(zona);
        ventana->tfXPButton1->click();
    }
    // The municipality and the text are set before tfXPButton3 is clicked so the search reads
    // both; the tests use municipality 0 for the whole state.
    void buscar(int municipio, const QString& texto) {
        ventana->FlatComboBox1->setCurrentIndex(municipio);
        ventana->Edit1->setText(texto);
        ventana->tfXPButton3->click();
    }
};

// The grid's rows must be the sections that diputados places in the capital's district 2 for 2009,
// and each selected row must draw that section's 13 occupations from electoral.
TEST_F(Padron, ASplitZoneListsItsSectionsChartsTheirOccupationsAndListsASectionFromTheMunicipalityRoll) {
    ejecutarZona(kValdoriaII);
    const auto secciones = consultar(QStringLiteral(
        "select seccion from diputados where ano=2009 and partido=1 and distrito=2 and municipio=14 order by seccion"));
    // Needs at least two sections, so the first and last rows checked below are different rows.
    ASSERT_GT(secciones.size(), 1);
    ASSERT_EQ(ventana->NGOcupa->RowCount(), secciones.size());
    EXPECT_TRUE(ventana->NGOcupa->isVisible());

    // Only the ends of the grid are checked; with two sections these are rows 0 and 1.
    for (int fila : {0, int(secciones.size()) - 1}) {
        const QString seccion = secciones.at(fila).at(0).toString();
        ventana->NGOcupa->SelectRow(fila);
        const auto ocupaciones = consultar(
            QStringLiteral("select ocupa1,ocupa2,ocupa3,ocupa4,ocupa5,ocupa6,ocupa7,ocupa8,ocupa9,ocupa10,ocupa11,"
                           "ocupa12,ocupa13 from electoral where ano=2009 and seccion='%1'")
                .arg(seccion));
        // The chart is compared with the first electoral row for that section and 2009, so the
        // state must hold one such row per section.
        EXPECT_EQ(ventana->GOcupa->valores(), comoNumeros(ocupaciones.at(0))) << seccion.toStdString();
        EXPECT_EQ(ventana->GOcupa->etiquetas().at(8), QStringLiteral("PATRÓN"));
    }

    // The section is read from column 0 of the row just selected and is used in the queries below.
    ventana->NGOcupa->SelectRow(1);
    const QString seccion = ventana->NGOcupa->Cells(0, 1);
    // tfXPButton2 lists the selected section's citizens; the statement is expected to read
    // padron14, the capital's own roll table, and not the state's padron.
    ventana->tfXPButton2->click();
    EXPECT_TRUE(Datos()->QGeneral->SQL.Text().contains(QStringLiteral(" from padron14 p ")));
    const auto citizens = consultar(QStringLiteral("select nombre from padron where seccion='%1'").arg(seccion));
    const QStringList lista = bloques(ventana->Ciudadanos);
    // The block count must equal the padron rows of that section, one block per citizen.
    ASSERT_EQ(lista.size(), citizens.size());
    for (const QString& b : lista) {
        const QStringList lineas = b.split(QLatin1Char('\n'));
        // Each block is six lines: the section header, then four more lines, then a row of 92
        // asterisks that parts it from the next block.
        ASSERT_EQ(lineas.size(), 6);
        EXPECT_EQ(lineas.at(0), QStringLiteral("Sección: ") + seccion);
        EXPECT_EQ(lineas.at(5), QString(92, QLatin1Char('*')));
    }
    EXPECT_TRUE(ventana->Ciudadanos->STCiudadanos->text().endsWith(QStringLiteral("ciudadanos en la sección ") + seccion));

    // Another section chosen: the listing goes.
    ventana->NGOcupa->SelectRow(0);
    // Selecting row 0 after the listing of row 1 must leave no blocks.
    EXPECT_EQ(ventana->Ciudadanos->bloques(), 0);
}

// Listing a section before any zone was run gives no blocks, and running zone 0 records exactly
// one message, poblacion::sinZona(), with the grid left hidden.
TEST_F(Padron, WithoutAZoneOnlyTheMessageAndNoSectionListingBeforeTheFirstExecution) {
    ventana->tfXPButton2->click();
    EXPECT_EQ(ventana->Ciudadanos->bloques(), 0);
    ejecutarZona(0);
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{poblacion::sinZona()});
    EXPECT_TRUE(ventana->NGOcupa->isHidden());
}

TEST_F(Padron, ASearchWithoutMatchesShowsOnlyTheNoMatchLine) {
    // The spaces on both sides are trimmed, and the trimmed text is written back into Edit1.
    buscar(0, QStringLiteral("  ZZZ NADIE ZZZ  "));
    EXPECT_EQ(ventana->Edit1->text(), QStringLiteral("ZZZ NADIE ZZZ"));
    // A search without matches yields exactly one block, which holds the no-match line.
    ASSERT_EQ(ventana->Ciudadanos->bloques(), 1);
    EXPECT_EQ(ventana->Ciudadanos->texto(0), QStringLiteral("No existen ciudadanos con ese criterio de búsqueda..."));
}

// Each of these is a wildcard, quote or escape character in SQL, and the last is 10000 percent
// signs; each is searched in the whole state (0) and in municipality 14.
TEST_F(Padron, TypedTextIsMatchedLiterallyAndNeverFails) {
    // The test state's names hold none of these characters: no match, never an error box.
    for (const QString& texto : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("'"), QStringLiteral("\\"),
                                 QString(10000, QLatin1Char('%'))}) {
        for (int municipio : {0, 14}) {
            buscar(municipio, texto);
            // Only the first ten characters go into the failure message, so the long text does not
            // flood the output.
            ASSERT_EQ(ventana->Ciudadanos->bloques(), 1) << texto.left(10).toStdString();
            EXPECT_EQ(ventana->Ciudadanos->texto(0), QStringLiteral("No existen ciudadanos con ese criterio de búsqueda..."));
        }
    }
    // Over all ten searches not one message box may have been recorded.
    EXPECT_TRUE(mensajesGrabados().textos().isEmpty());
}

// Municipality 5 with empty text: one block per citizen, the count in the status line, the
// municipality name on each block, and the blocks in padron::clave order of their names.
TEST_F(Padron, AnEmptyTextListsEveryCitizenOfTheMunicipalityWithItsNameAndCountsThem) {
    buscar(5, QString());
    const auto nombres = consultar(QStringLiteral("select nombre from padron where municipio=5"));
    const QStringList lista = bloques(ventana->Ciudadanos);
    ASSERT_EQ(lista.size(), nombres.size());
    // The count is written with QLocale's grouping, so the expected text is built the same way.
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QLocale().toString(qint64(nombres.size())) +
                                                              QStringLiteral(" ciudadanos encontrados"));
    const QString municipio = consultar(QStringLiteral("select nombre from municipios where municipio=5")).at(0).at(0).toString();
    QString anterior;
    for (const QString& b : lista) {
        const QStringList lineas = b.split(QLatin1Char('\n'));
        // The fourth line must end with a space and the name from municipios.
        EXPECT_TRUE(lineas.at(3).endsWith(QLatin1Char(' ') + municipio)) << lineas.at(3).toStdString();
        // Each name line's key must be no lower than the previous one's.
        EXPECT_LE(padron::clave(anterior), padron::clave(lineas.at(1)));
        anterior = lineas.at(1);
    }
    // "Cancelar" drops the listing.
    ventana->Ciudadanos->tfXPButtonCancelar->click();
    EXPECT_EQ(ventana->Ciudadanos->bloques(), 0);
}

// Page 1 and a 1200 by 800 window fix how many blocks are in sight; the listing must count every
// padron row but load only the first screen.
TEST_F(Padron, TheWholeStateListingLoadsOnlyWhatComesIntoSightAndReachesItsLastCitizen) {
    ventana->PageControl1->setCurrentIndex(1);
    ventana->resize(1200, 800);
    buscar(0, QString());
    const qint64 total = consultar(QStringLiteral("select count(*) from padron")).at(0).at(0).toLongLong();
    ASSERT_EQ(ventana->Ciudadanos->bloques(), total);
    ListadoPadron* listado = ventana->Ciudadanos->listado();
    EXPECT_TRUE(listado->cargada(0));
    // A block in the middle is not loaded after the search.
    EXPECT_FALSE(listado->cargada(total / 2));

    QApplication::processEvents();  // laid out at its size
    QScrollBar* barra = ventana->Ciudadanos->Ciudadanos->verticalScrollBar();
    // Scrolling to the end is the user's jump to the last block.
    barra->setValue(barra->maximum());
    QApplication::processEvents();  // the view asks for the blocks in sight once the scroll is over
    // After the jump the last block is loaded while the middle one stays unloaded, so only blocks
    // that come into sight are read.
    EXPECT_TRUE(listado->cargada(total - 1));
    // The expected last name follows the listing's order: clave descending, then id descending for
    // equal keys.
    const QString ultimo = consultar(QStringLiteral("select nombre from padron order by clave desc,id desc limit 1")).at(0).at(0).toString();
    EXPECT_EQ(ventana->Ciudadanos->texto(total - 1).split(QLatin1Char('\n')).at(1), ultimo);
    EXPECT_FALSE(listado->cargada(total / 2));
}

TEST_F(Padron, AnAccentlessLowerCaseSurnameFindsItsAccentedCapitals) {
    // The binary collation counts only names written with the accented capital, which an
    // accent-blind comparison would not tell apart.
    const auto conAcento = consultar(QStringLiteral("select count(*) from padron where nombre like '%ÁLVAREZ%' collate utf8mb4_bin"));
    ASSERT_GT(conAcento.at(0).at(0).toInt(), 0);
    // The lowercase text without accent must find at least all those rows; GE and not EQ because
    // it can also match names spelled without the accent.
    buscar(0, QStringLiteral("alvarez"));
    ASSERT_TRUE(ventana->Ciudadanos->listado());
    EXPECT_GE(ventana->Ciudadanos->listado()->filas(), conAcento.at(0).at(0).toInt());
    EXPECT_TRUE(ventana->Ciudadanos->texto(0).contains(QStringLiteral("ÁLVAREZ")));
}

// No helpers: the elector profile tests use the window's widgets directly.
class PerfilElector : public prueba::PruebaVentana<TFrmPerfil> {};

// A split zone fills the 2006 and 2009 grids from the same district and municipality, and the sex
// and age charts show the row of whichever grid was last selected.
TEST_F(PerfilElector, ASplitZoneFillsBothYearsAndTheChartsFollowTheGridLastSelected) {
    ventana->Zonas->CBMunicipios->setCurrentIndex(kValdoriaIV);
    ventana->tfXPButton1->click();
    // Column 0 is the section, 1 and 2 the votes by sex, 3 to 12 the ten age groups; %1 takes the
    // year.
    const QString secciones = QStringLiteral(
        "select e.seccion,e.vhombres,e.vmujeres,e.`18a20`,e.`21a25`,e.`26a30`,e.`31a35`,e.`36a40`,e.`41a45`,"
        "e.`46a50`,e.`51a55`,e.`56a60`,e.`61omas` from electoral e, diputados d where d.ano=%1 and e.ano=d.ano and "
        "e.seccion=d.seccion and d.partido=1 and d.distrito=4 and d.municipio=14 order by e.municipio,e.seccion");
    const auto de2006 = consultar(secciones.arg(2006));
    const auto de2009 = consultar(secciones.arg(2009));
    ASSERT_GT(de2009.size(), 1);
    EXPECT_EQ(ventana->NG2006->RowCount(), de2006.size());
    EXPECT_EQ(ventana->NG2009->RowCount(), de2009.size());

    // Both charts are found by name in the flip container and stay the same objects when the
    // selection changes.
    GraficaCategorias* sexo = ventana->NxFlipContainer1->grafica(QStringLiteral("GSexo"));
    GraficaCategorias* edad = ventana->NxFlipContainer1->grafica(QStringLiteral("GEdad"));
    // Takes the cells from desde up to but not including hasta: (1, 3) gives the two sex columns,
    // (3, 13) the ten age columns.
    auto esperado = [](const QVariantList& fila, int desde, int hasta) { return comoNumeros(fila.mid(desde, hasta - desde)); };
    // Before any selection the charts show the first 2006 row.
    EXPECT_EQ(sexo->valores(), esperado(de2006.at(0), 1, 3));
    EXPECT_EQ(edad->valores(), esperado(de2006.at(0), 3, 13));

    // The 2009 page is shown and its row 1 is selected; the charts now follow NG2009.
    ventana->PCconsulta->setCurrentIndex(1);
    ventana->NG2009->SelectRow(1);
    EXPECT_EQ(sexo->valores(), esperado(de2009.at(1), 1, 3));
    EXPECT_EQ(edad->valores(), esperado(de2009.at(1), 3, 13));
    EXPECT_EQ(edad->etiquetas().last(), QStringLiteral("61 o más"));
    // The first mark is the men's value, with its category name in front.
    EXPECT_TRUE(sexo->marcas().at(0).startsWith(QStringLiteral("Hombres ")));
}

class PerfilCiudadano : public prueba::PruebaVentana<TFrmPerfilCiudadano> {};

// The charts of the selected section come from its geopoblacion row, with three columns made of
// sums: ages 0 to 14 from Edqui01 to Edqui03, 60 and over from Edqui13 to Edqui21, and the other
// institutions from four Otra_Ins columns.
TEST_F(PerfilCiudadano, ChartsOfASectionAreItsCensusRowWithTheThreeSums) {
    ventana->Zonas->CBMunicipios->setCurrentIndex(kValdoriaII);
    ventana->tfXPButton1->click();
    const auto poblacion = consultar(QStringLiteral(
        "select p.seccion,p.sexo_1,p.sexo_2,p.Edqui01+p.Edqui02+p.Edqui03,p.Edqui13+p.Edqui14+p.Edqui15+p.Edqui16+"
        "p.Edqui17+p.Edqui18+p.Edqui19+p.Edqui20+p.Edqui21,p.Otra_Ins1+p.Otra_Ins2+p.Otra_Ins3+p.Otra_Ins9 "
        "from geopoblacion p, diputados d where p.seccion=d.seccion and d.ano=2006 and d.partido=1 and d.distrito=2 "
        "and d.municipio=14 order by p.seccion"));
    ASSERT_GT(poblacion.size(), 1);
    ASSERT_EQ(ventana->NGPoblacion->RowCount(), poblacion.size());
    // The last row is chosen so the chart cannot be showing the first row as it was loaded.
    const int fila = int(poblacion.size()) - 1;
    ventana->NGPoblacion->SelectRow(fila);
    const QVariantList& p = poblacion.at(fila);
    EXPECT_EQ(ventana->NxFlipPoblacion->grafica(QStringLiteral("GPSexo"))->valores(), comoNumeros(p.mid(1, 2)));
    const QVector<double> edad = ventana->NxFlipPoblacion->grafica(QStringLiteral("GPEdad"))->valores();
    EXPECT_EQ(edad.first(), p.at(3).toDouble());  // "0-14"
    EXPECT_EQ(edad.last(), p.at(4).toDouble());   // "60 o más"
    // Index 5 of the social security chart is the sum of the four other institutions.
    EXPECT_EQ(ventana->NxFlipPoblacion->grafica(QStringLiteral("GPSeguridadSocial"))->valores().at(5), p.at(5).toDouble());

    // The housing page shows its own charts, from its own grid.
    ventana->PCconsulta->setCurrentIndex(1);
    // Switching the page shows the housing charts and hides the population ones.
    EXPECT_TRUE(ventana->NxFlipVivienda->isVisible());
    EXPECT_FALSE(ventana->NxFlipPoblacion->isVisible());
    ventana->NextDBGrid1->SelectRow(1);
    // The section is read back from row 1 of the housing grid to look up its geovivienda row.
    const QString seccion = ventana->NextDBGrid1->Cells(0, 1);
    const auto vivienda = consultar(
        QStringLiteral("select agua1+agua2,pncuartos1,pcuartos1 from geovivienda where seccion='%1'").arg(seccion));
    // The water chart's first value is agua1 plus agua2.
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVAgua"))->valores().first(), vivienda.at(0).at(0).toDouble());
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVCuartos"))->valores(), comoNumeros(vivienda.at(0).mid(1)));
}

// Running without a zone records only poblacion::sinZona() and leaves the tabs hidden.
TEST_F(PerfilCiudadano, WithoutAZoneOnlyTheMessage) {
    ventana->tfXPButton1->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{poblacion::sinZona()});
    EXPECT_TRUE(ventana->PCconsulta->isHidden());
}

class Delegados : public prueba::PruebaVentana<TFrmdelegados> {
protected:
    // The officials' listing split into its lines.
    QStringList lineas() const { return ventana->Funcionarios->toPlainText().split(QLatin1Char('\n')); }
    // The radio button is set before the text because switching the search kind rewrites the
    // caption and the edit; the text typed afterwards is the one searched.
    void buscar(bool localidades, const QString& texto) {
        (localidades ? ventana->RadioButton2 : ventana->RadioButton1)->setChecked(true);
        ventana->Edit1->setText(texto);
        ventana->tfXPButton3->click();
    }
};

// With no municipality the list button records only its message; for municipality 3 each official
// takes four lines, and a search by name takes five, the extra one naming the municipality.
TEST_F(Delegados, AMunicipalityListsFourLinesPerOfficialAndASearchFive) {
    ventana->tfXPButton1->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Seleccione algún municipio")});
    ventana->CBMunicipios->setCurrentIndex(3);
    ventana->tfXPButton1->click();
    const auto oficiales = consultar(QStringLiteral("select Nombre from delegados where municipio=3"));
    ASSERT_GT(oficiales.size(), 0);
    // Four lines for each official of municipality 3.
    EXPECT_EQ(lineas().size(), 4 * oficiales.size());
    EXPECT_EQ(lineas().at(0), oficiales.at(0).at(0).toString());

    buscar(false, QString());
    const auto todos = consultar(QStringLiteral("select count(*) from delegados"));
    // An empty name search lists every official in the table, five lines each.
    EXPECT_EQ(lineas().size(), 5 * todos.at(0).at(0).toInt());
    EXPECT_TRUE(lineas().at(3).startsWith(QStringLiteral("MUNICIPIO: ")));
}

// For both search kinds, every wildcard, quote or escape text gives exactly the kind's no-result
// text, and the accentless "cienega" finds each locality written with the accented capital.
TEST_F(Delegados, SearchTextsMatchLiterallyIgnoringAccentsAndNeverFail) {
    for (bool localidades : {false, true}) {
        const QString ninguno = delegados::sinResultados(localidades ? delegados::Busqueda::Localidades
                                                                     : delegados::Busqueda::Funcionarios);
        for (const QString& texto : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("'"), QStringLiteral("\\"),
                                     QString(10000, QLatin1Char('_'))}) {
            buscar(localidades, texto);
            EXPECT_EQ(ventana->Funcionarios->toPlainText(), ninguno) << texto.left(10).toStdString();
        }
    }
    const auto conAcento = consultar(QStringLiteral("select count(*) from delegados where localidad like '%CIÉNEGA%'"));
    buscar(true, QStringLiteral("cienega"));
    // Five lines for each locality counted with the accent.
    EXPECT_EQ(lineas().size(), 5 * conAcento.at(0).at(0).toInt());
    EXPECT_TRUE(mensajesGrabados().textos().isEmpty());
}

// Choosing localities puts the locality caption and prompt in; choosing officials again brings
// back both captions and the officials' prompt.
TEST_F(Delegados, SwitchingToLocalitiesAndBackRestoresTheOfficialCaptions) {
    ventana->RadioButton2->setChecked(true);
    EXPECT_EQ(ventana->Label1->text(), QStringLiteral("Nombre de la Localidad:"));
    EXPECT_EQ(ventana->Edit1->text(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA LOCALIDAD"));
    ventana->RadioButton1->setChecked(true);
    EXPECT_EQ(ventana->Label1->text(), QStringLiteral("Nombre del Delegado/Subdelegado:"));
    EXPECT_EQ(ventana->Label2->text(), QStringLiteral("Nombre(s), Apellido Paterno, Apellido Materno"));
    EXPECT_EQ(ventana->Edit1->text(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DEL FUNCIONARIO A LOCALIZAR"));
}

}  // namespace
