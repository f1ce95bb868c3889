// The four population windows on rows the tests state (temporary tables in
// place of the real ones, for the test connection only): the sections of a
// zone, the charts of the selected section, the citizens of a section of a
// split zone read from its municipality's roll, the name search and the
// delegates' listings and searches.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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
#include "services/ui/ElegirArchivo.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/RejillaDatos.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

using prueba::mensajesGrabados;
using prueba::TablaDePrueba;

// Zone index in the zone combo; the tables below place this zone's sections with ubicar in
// district 2 of municipality 14.
constexpr int kValdoriaII = 15;  // zone: district 2 of the capital (14)
// Its sections are placed in district 4 of municipality 14.
constexpr int kValdoriaIV = 17;  // zone: district 4 of the capital

// The padron columns, in the order ciudadano gives its values.
const QString kColumnasPadron = QStringLiteral("seccion,nombre,clave,Calle,no_ext,Colonia,Ocupacion,municipio");
// The single block of a search that finds no one.
const QString kNoExisten = QStringLiteral("No existen ciudadanos con ese criterio de búsqueda...");

// Street, number, colony and occupation are the same for every citizen, so blocks differ only in
// section, name, key and municipality; the key is the name without accents.
QVariantList ciudadano(const QString& seccion, const QString& nombre, const QString& clave, int municipio) {
    return {seccion, nombre, clave, QStringLiteral("HIDALGO"), QStringLiteral("12"), QStringLiteral("CENTRO"),
            QStringLiteral("HOGAR"), municipio};
}

// Every block a listing holds, loaded as a user scrolling through it would.
QStringList bloques(ListadoCiudadanos* listado) {
    // One text per block, in index order.
    QStringList r;
    for (qint64 i = 0; i < listado->bloques(); ++i) {
        // Each block is loaded on its own before its text is read; when the listing has no
        // ListadoPadron the texts are read as they stand.
        if (ListadoPadron* l = listado->listado()) l->cargar(i, i);
        r << listado->texto(i);
    }
    return r;
}

// The second line of every block, which holds the name.
QStringList nombres(ListadoCiudadanos* listado) {
    QStringList r;
    for (const QString& b : bloques(listado)) r << b.section(QLatin1Char('\n'), 1, 1);
    return r;
}

// The deputies' party-1 rows that place sections in their district and municipality.
void ubicar(TablaDePrueba& diputados, int ano, int municipio, int distrito, const QStringList& secciones) {
    // One row per section, with partido fixed at 1.
    QList<QVariantList> filas;
    for (const QString& s : secciones) filas << QVariantList{ano, municipio, distrito, s, 1};
    // All the rows go in with one agregar call.
    diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido"), filas);
}

// Drives the roll window only through its widgets.
class Padron : public prueba::PruebaVentana<TFrmPadron> {
protected:
    // The zone is chosen before the click, which runs the query for the combo's current zone.
    void ejecutarZona(int zona) {
        ventana->Zonas->CBMunicipios->setCurrentIndex(zona);
        ventana->tfXPButton1->click();
    }
    void buscar(int municipio, const QString& texto) {
        // The search page is shown first, then the municipality and the text are set, so the
        // search button reads them.
        ventana->PageControl1->setCurrentIndex(1);
        ventana->FlatComboBox1->setCurrentIndex(municipio);
        ventana->Edit1->setText(texto);
        ventana->tfXPButton3->click();
    }
};

// A split zone lists only its own sections, charts the selected one's 2009 occupations and lists
// its citizens from the capital's roll table.
TEST_F(Padron, UnaZonaDivididaMuestraSusSeccionesGraficaOcupacionesYListaLaSeccionDelPadronDelMunicipio) {
    TablaDePrueba diputados(QStringLiteral("diputados"));
    // The sections go in as 0502 then 0501, so the grid's order 0501, 0502 must come from the
    // window's sort.
    ubicar(diputados, 2009, 14, 2, {QStringLiteral("0502"), QStringLiteral("0501")});
    ubicar(diputados, 2009, 14, 3, {QStringLiteral("0601")});  // the capital's district 3: another zone
    TablaDePrueba electoral(QStringLiteral("electoral"));
    // The 2006 row of 0502 must not reach the chart: only the 2009 rows count.
    electoral.agregar(QStringLiteral("seccion,ano,municipio,ocupa1,ocupa2,ocupa3,ocupa4,ocupa5,ocupa6,ocupa7,ocupa8,"
                                     "ocupa9,ocupa10,ocupa11,ocupa12,ocupa13"),
                      {{QStringLiteral("0501"), 2009, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                       {QStringLiteral("0502"), 2009, 14, 30, 0, 0, 25, 10, 0, 5, 20, 1, 4, 2, 3, 0},
                       {QStringLiteral("0502"), 2006, 14, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}});
    // The capital's roll: two citizens in 0502, one in 0501.
    TablaDePrueba padron14(QStringLiteral("padron14"), QStringLiteral("padron"));
    padron14.agregar(kColumnasPadron,
                     {ciudadano(QStringLiteral("0502"), QStringLiteral("ROJAS PÉREZ LUIS"), QStringLiteral("ROJAS PEREZ LUIS"), 14),
                      ciudadano(QStringLiteral("0501"), QStringLiteral("ARIAS SOTO ANA"), QStringLiteral("ARIAS SOTO ANA"), 14),
                      ciudadano(QStringLiteral("0502"), QStringLiteral("ÁVILA LUNA EVA"), QStringLiteral("AVILA LUNA EVA"), 14)});

    ejecutarZona(kValdoriaII);
    // Two rows: section 0601 of district 3 is left out.
    ASSERT_EQ(ventana->NGOcupa->RowCount(), 2);
    EXPECT_EQ(ventana->NGOcupa->Cells(0, 0), QStringLiteral("0501"));
    EXPECT_EQ(ventana->NGOcupa->Cells(0, 1), QStringLiteral("0502"));
    // The first row is selected on loading, so the chart shows 0501 at once.
    EXPECT_EQ(ventana->GOcupa->valores(), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    ventana->NGOcupa->SelectRow(1);
    EXPECT_EQ(ventana->GOcupa->valores(), (QVector<double>{30, 0, 0, 25, 10, 0, 5, 20, 1, 4, 2, 3, 0}));
    EXPECT_EQ(ventana->GOcupa->etiquetas().at(8), QStringLiteral("PATRÓN"));
    // The 0502 row adds up to 30+0+0+25+10+0+5+20+1+4+2+3+0 = 100, so its first bar's mark is 30
    // of 100, written as 30.0 percent in the locale.
    EXPECT_EQ(ventana->GOcupa->marcas().at(0), QLocale().toString(30.0, 'f', 1) + QStringLiteral(" %"));  // 30 of 100

    // The statement must read padron14, the capital's own roll.
    ventana->tfXPButton2->click();
    EXPECT_TRUE(Datos()->QGeneral->SQL.Text().contains(QStringLiteral(" from padron14 p ")));
    // Only the 0502 citizens, in key order: AVILA comes before ROJAS although ROJAS went in first.
    EXPECT_EQ(bloques(ventana->Ciudadanos),
              (QStringList{QStringLiteral("Sección: 0502\nÁVILA LUNA EVA\nDomicilio: HIDALGO 12 \nCENTRO\nOcupación: HOGAR\n") +
                               QString(92, QLatin1Char('*')),
                           QStringLiteral("Sección: 0502\nROJAS PÉREZ LUIS\nDomicilio: HIDALGO 12 \nCENTRO\nOcupación: HOGAR\n") +
                               QString(92, QLatin1Char('*'))}));
    // The status line counts the listed citizens and names the section.
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("2 ciudadanos en la sección 0502"));

    // Another section chosen: the listing goes.
    ventana->NGOcupa->SelectRow(0);
    // A different section empties the listing.
    EXPECT_EQ(ventana->Ciudadanos->bloques(), 0);
}

// Listing a section before any query gives no blocks; zone 0 then gives one message and a hidden
// grid.
TEST_F(Padron, SinZonaSoloElMensajeYSinListaDeSeccionAntesDeLaPrimeraConsulta) {
    ventana->tfXPButton2->click();
    EXPECT_EQ(ventana->Ciudadanos->bloques(), 0);
    ejecutarZona(0);
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{poblacion::sinZona()});
    EXPECT_TRUE(ventana->NGOcupa->isHidden());
}

// The text is trimmed into Edit1; no match leaves one block and the singular status line.
TEST_F(Padron, UnaBusquedaSinCoincidenciasMuestraSoloLaLineaDeNingunCiudadano) {
    buscar(0, QStringLiteral("  ZZZ NADIE ZZZ  "));
    EXPECT_EQ(ventana->Edit1->text(), QStringLiteral("ZZZ NADIE ZZZ"));
    EXPECT_EQ(bloques(ventana->Ciudadanos), QStringList{kNoExisten});
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("Ningún ciudadano encontrado"));
}

// Both padron and padron14 hold the same two rows, so municipality 0 and 14 must answer alike.
TEST_F(Padron, ElTextoEscritoCoincideLiteralmenteYNuncaFalla) {
    TablaDePrueba padron(QStringLiteral("padron"));
    TablaDePrueba padron14(QStringLiteral("padron14"), QStringLiteral("padron"));
    for (TablaDePrueba* t : {&padron, &padron14})
        t->agregar(kColumnasPadron,
                   {ciudadano(QStringLiteral("0501"), QStringLiteral("O'BRIEN 100% LUIS"), QStringLiteral("O'BRIEN 100% LUIS"), 14),
                    ciudadano(QStringLiteral("0501"), QStringLiteral("ARIAS SOTO ANA"), QStringLiteral("ARIAS SOTO ANA"), 14)});
    // Each case pairs a typed text with the names it must find, or with the no-match line alone.
    const struct {
        QString texto;
        QStringList nombres;
    } casos[] = {
        {QStringLiteral("%"), {QStringLiteral("O'BRIEN 100% LUIS")}},
        {QStringLiteral("'"), {QStringLiteral("O'BRIEN 100% LUIS")}},
        {QStringLiteral("_"), {kNoExisten}},
        {QStringLiteral("\\"), {kNoExisten}},
        {QString(10000, QLatin1Char('%')), {kNoExisten}},
    };
    for (const auto& c : casos)
        for (int municipio : {0, 14}) {
            buscar(municipio, c.texto);
            QStringList encontrados;
            // The no-match line is kept whole, any other block reduced to its name line.
            for (const QString& b : bloques(ventana->Ciudadanos)) encontrados << (b == kNoExisten ? b : b.section(QLatin1Char('\n'), 1, 1));
            EXPECT_EQ(encontrados, c.nombres) << c.texto.left(10).toStdString() << " en " << municipio;
        }
    // Not one error message over all ten searches.
    EXPECT_TRUE(mensajesGrabados().textos().isEmpty());
}

// An empty text lists every citizen of municipality 5 in key order, with the municipality's name,
// and counts them.
TEST_F(Padron, UnTextoVacioListaATodosLosDelMunicipioEnOrdenConSuMunicipioYLosCuenta) {
    TablaDePrueba municipios(QStringLiteral("municipios"));
    // Municipality 5 gets a name so the blocks can show it.
    municipios.agregar(QStringLiteral("municipio,nombre"), {{5, QStringLiteral("Villa Cinco")}});
    TablaDePrueba padron5(QStringLiteral("padron5"), QStringLiteral("padron"));
    // They go in as URSULA, BAEZ, ALVAREZ; the listing must sort them by the accentless key to
    // ALVAREZ, BAEZ, URSULA.
    padron5.agregar(kColumnasPadron,
                    {ciudadano(QStringLiteral("0100"), QStringLiteral("ÚRSULA DÍAZ MAR"), QStringLiteral("URSULA DIAZ MAR"), 5),
                     ciudadano(QStringLiteral("0101"), QStringLiteral("BAEZ ORTA JOSE"), QStringLiteral("BAEZ ORTA JOSE"), 5),
                     ciudadano(QStringLiteral("0100"), QStringLiteral("ÁLVAREZ ROA LIA"), QStringLiteral("ALVAREZ ROA LIA"), 5)});
    buscar(5, QString());
    const QStringList lista = bloques(ventana->Ciudadanos);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(nombres(ventana->Ciudadanos),
              (QStringList{QStringLiteral("ÁLVAREZ ROA LIA"), QStringLiteral("BAEZ ORTA JOSE"), QStringLiteral("ÚRSULA DÍAZ MAR")}));
    // The fourth line joins the colony and the municipality's name from municipios.
    for (const QString& b : lista) EXPECT_EQ(b.section(QLatin1Char('\n'), 3, 3), QStringLiteral("CENTRO Villa Cinco"));
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("3 ciudadanos encontrados"));

    // "Cancelar" stops the loading and keeps what is shown.
    ventana->Ciudadanos->tfXPButtonCancelar->click();
    // After cancel every block read so far stays, with the same text.
    EXPECT_EQ(bloques(ventana->Ciudadanos), lista);
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("Listado detenido: se muestran 3 ciudadanos."));
    // Cancel can be used once per listing.
    EXPECT_FALSE(ventana->Ciudadanos->tfXPButtonCancelar->isEnabled());

    // One citizen: the status line in the singular.
    buscar(5, QStringLiteral("BAEZ"));
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("1 ciudadano encontrado"));
}

TEST_F(Padron, ElPadronEnteroCargaSoloLoQueSeVeYLlegaHastaSuUltimoCiudadano) {
    // The names are padded to four digits so their text order is their number order and CIUDADANO
    // 0999 comes last.
    constexpr int kCiudadanos = 1000;  // ten pages
    TablaDePrueba padron(QStringLiteral("padron"));
    QList<QVariantList> filas;
    for (int i = 0; i < kCiudadanos; ++i) {
        const QString nombre = QStringLiteral("CIUDADANO %1").arg(i, 4, 10, QLatin1Char('0'));
        filas << ciudadano(QStringLiteral("0001"), nombre, nombre, 1);
    }
    padron.agregar(kColumnasPadron, filas);
    // The window's size fixes how many blocks come into sight.
    ventana->resize(1200, 800);
    buscar(0, QString());
    // The listing counts all 1000 citizens, though only the first blocks are read.
    ASSERT_EQ(ventana->Ciudadanos->bloques(), kCiudadanos);
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QLocale().toString(kCiudadanos) + QStringLiteral(" ciudadanos encontrados"));
    ListadoPadron* listado = ventana->Ciudadanos->listado();
    EXPECT_TRUE(listado->cargada(0));
    // Block 500 is out of sight and must not be loaded.
    EXPECT_FALSE(listado->cargada(500));

    QApplication::processEvents();  // laid out at its size
    QScrollBar* barra = ventana->Ciudadanos->Ciudadanos->verticalScrollBar();
    barra->setValue(barra->maximum());
    QApplication::processEvents();  // the view asks for the blocks in sight once the scroll is over
    // After the jump to the end the last block is loaded, while block 500 stays unloaded.
    EXPECT_TRUE(listado->cargada(kCiudadanos - 1));
    EXPECT_EQ(ventana->Ciudadanos->texto(kCiudadanos - 1).section(QLatin1Char('\n'), 1, 1), QStringLiteral("CIUDADANO 0999"));
    EXPECT_FALSE(listado->cargada(500));
}

// "Cancelar" once the first screen of a long listing is shown: the blocks
// read so far stay, the rest of the listing is not read any more.
TEST_F(Padron, CancelarDetieneLaCargaYConservaLoMostrado) {
    // As above: padded names, so block i is CIUDADANO i.
    constexpr int kCiudadanos = 1000;  // ten pages
    TablaDePrueba padron(QStringLiteral("padron"));
    QList<QVariantList> filas;
    for (int i = 0; i < kCiudadanos; ++i) {
        const QString nombre = QStringLiteral("CIUDADANO %1").arg(i, 4, 10, QLatin1Char('0'));
        filas << ciudadano(QStringLiteral("0001"), nombre, nombre, 1);
    }
    padron.agregar(kColumnasPadron, filas);
    ventana->resize(1200, 800);
    buscar(0, QString());
    // Lets the listing read its first screen.
    QApplication::processEvents();
    ListadoPadron* listado = ventana->Ciudadanos->listado();
    ASSERT_NE(listado, nullptr);
    // Strictly between 0 and 1000: the first screen was read, the whole roll was not.
    const qint64 leidas = listado->filasLeidas();
    ASSERT_GT(leidas, 0);
    ASSERT_LT(leidas, kCiudadanos);
    const QString primero = ventana->Ciudadanos->texto(0);

    ventana->Ciudadanos->tfXPButtonCancelar->click();
    // After cancel the listing holds just the rows read.
    EXPECT_EQ(ventana->Ciudadanos->bloques(), leidas);
    EXPECT_EQ(ventana->Ciudadanos->texto(0), primero);
    EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(),
              QStringLiteral("Listado detenido: se muestran %1 ciudadanos.").arg(leidas));
    // The count of statements run so far; it must not grow once the listing is stopped.
    const int sentencias = listado->sentencias();
    QScrollBar* barra = ventana->Ciudadanos->Ciudadanos->verticalScrollBar();
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    // Even a direct request for the visible blocks must not run another statement.
    ventana->Ciudadanos->cargarVisibles();
    EXPECT_EQ(listado->sentencias(), sentencias) << "nothing more is read";
    // The last kept block is CIUDADANO leidas-1, since the rows are read in name order.
    EXPECT_EQ(ventana->Ciudadanos->texto(leidas - 1).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("CIUDADANO %1").arg(leidas - 1, 4, 10, QLatin1Char('0')));
}

// "Guardar como CSV..." of the listing writes every citizen of the search,
// not only the blocks loaded, with what was searched as columns; the roll's
// text reaches neither the screen nor the file with control characters or a
// direction override. The section grid writes the occupations its chart draws.
TEST_F(Padron, ElListadoEnteroSeGuardaComoCsvConLoBuscadoYSinCaracteresDeControl) {
    // More rows than one statement's block, so the file needs more than one read; the names are
    // padded to five digits.
    constexpr int kCiudadanos = ListadoPadron::kPorBloque + 150;  // more than one statement's block
    TablaDePrueba padron(QStringLiteral("padron"));
    QList<QVariantList> filas;
    for (int i = 0; i < kCiudadanos; ++i) {
        const QString nombre = QStringLiteral("CIUDADANO %1").arg(i, 5, 10, QLatin1Char('0'));
        filas << ciudadano(QStringLiteral("0001"), nombre, nombre, 1);
    }
    // Column 3 is Calle: a direction override, a NUL and a text starting with "=" are put in the
    // first citizen's street.
    filas[0][3] = QStringLiteral("\u202EOGLADIH") + QChar(0) + QStringLiteral("=1+1");  // the street
    padron.agregar(kColumnasPadron, filas);
    buscar(0, QString());
    ASSERT_EQ(ventana->Ciudadanos->bloques(), kCiudadanos);
    // On screen the override is dropped, the NUL becomes U+FFFD and "=1+1" stays as written.
    EXPECT_EQ(ventana->Ciudadanos->texto(0).section(QLatin1Char('\n'), 2, 2),
              QStringLiteral("Domicilio: OGLADIH\uFFFD=1+1 12 "));
    // The last block is still unloaded before saving, so the file cannot come from loaded blocks
    // alone.
    ASSERT_FALSE(ventana->Ciudadanos->listado()->cargada(kCiudadanos - 1));

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("padron.csv"));
    // The file dialog is replaced by a function that checks the suggested file name and returns
    // the temporary path; the chooser it replaces is kept to be put back.
    const ElectorArchivo anterior = instalarElectorArchivo([&](QFileDialog& d) {
        EXPECT_EQ(d.selectedFiles().value(0).section(QLatin1Char('/'), -1),
                  QStringLiteral("Padrón Electoral - %1.csv").arg(ventana->FlatComboBox1->itemText(0)));
        return ruta;
    });
    // The save action is found by its object name in the listing.
    QAction* guardar = ventana->Ciudadanos->findChild<QAction*>(QStringLiteral("GuardarCSV"));
    ASSERT_NE(guardar, nullptr);
    guardar->trigger();
    // The previous chooser is restored right after the save.
    instalarElectorArchivo(anterior);
    EXPECT_TRUE(mensajesGrabados().textos().isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();

    const QList<QStringList> csv = lectura::leerCsv(ruta);
    // One header row and one row per citizen.
    ASSERT_EQ(csv.size(), kCiudadanos + 1);
    EXPECT_EQ(csv.at(0), (QStringList{QStringLiteral("Zona"), QStringLiteral("Búsqueda"), QStringLiteral("Sección"),
                                      QStringLiteral("Nombre"), QStringLiteral("Calle"), QStringLiteral("Número exterior"),
                                      QStringLiteral("Número interior"), QStringLiteral("Colonia"),
                                      QStringLiteral("Municipio"), QStringLiteral("Ocupación")}));
    // Section, name and street of the first row; the street has the same cleaning as on screen.
    EXPECT_EQ(csv.at(1).mid(2, 3), (QStringList{QStringLiteral("0001"), QStringLiteral("CIUDADANO 00000"),
                                                QStringLiteral("OGLADIH\uFFFD=1+1")}));
    // The Zona column holds the municipality combo's text for what was searched.
    EXPECT_EQ(csv.at(1).at(0), ventana->FlatComboBox1->itemText(0));
    EXPECT_EQ(csv.last().at(3), QStringLiteral("CIUDADANO %1").arg(kCiudadanos - 1, 5, 10, QLatin1Char('0')));
    // Saving reads the citizens for the file without loading the listing's blocks.
    EXPECT_FALSE(ventana->Ciudadanos->listado()->cargada(kCiudadanos - 1)) << "the listing's pages stay as they were";
}

// The section grid's CSV holds year, zone and section, then the thirteen occupations its chart
// draws.
TEST_F(Padron, LaRejillaDeSeccionesGuardaLasOcupacionesQueGrafica) {
    TablaDePrueba diputados(QStringLiteral("diputados"));
    ubicar(diputados, 2009, 14, 2, {QStringLiteral("0501")});
    TablaDePrueba electoral(QStringLiteral("electoral"));
    electoral.agregar(QStringLiteral("seccion,ano,municipio,ocupa1,ocupa2,ocupa3,ocupa4,ocupa5,ocupa6,ocupa7,ocupa8,"
                                     "ocupa9,ocupa10,ocupa11,ocupa12,ocupa13"),
                      {{QStringLiteral("0501"), 2009, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}});
    ejecutarZona(kValdoriaII);
    QTemporaryDir dir;
    // Writes straight to the path, without a dialog.
    menu_rejilla::guardarCsv(*ventana->NGOcupa, dir.filePath(QStringLiteral("secciones.csv")));
    const QList<QStringList> csv = lectura::leerCsv(dir.filePath(QStringLiteral("secciones.csv")));
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv.at(0).mid(0, 4), (QStringList{QStringLiteral("Año"), QStringLiteral("Zona"), QStringLiteral("Sección"),
                                                QStringLiteral("HOGAR")}));
    // 3 + 13 = 16 columns.
    EXPECT_EQ(csv.at(0).size(), 3 + 13);
    // Zona holds the zone combo's text for kValdoriaII.
    EXPECT_EQ(csv.at(1).mid(0, 4), (QStringList{QStringLiteral("2009"), ventana->Zonas->CBMunicipios->itemText(kValdoriaII),
                                                QStringLiteral("0501"), QStringLiteral("1")}));
    EXPECT_EQ(csv.at(1).last(), QStringLiteral("13"));
}

class PerfilElector : public prueba::PruebaVentana<TFrmPerfil> {};

// A split zone fills both years' grids with its own sections, and the charts follow the grid last
// selected.
TEST_F(PerfilElector, UnaZonaDivididaLlenaLosDosAnosYLasGraficasSiguenALaUltimaRejillaElegida) {
    TablaDePrueba diputados(QStringLiteral("diputados"));
    for (int ano : {2006, 2009}) ubicar(diputados, ano, 14, 4, {QStringLiteral("0701"), QStringLiteral("0702")});
    // 0801 lies in district 5, so it must not appear.
    ubicar(diputados, 2009, 14, 5, {QStringLiteral("0801")});
    TablaDePrueba electoral(QStringLiteral("electoral"));
    electoral.agregar(
        QStringLiteral("seccion,ano,municipio,lista,hombres,mujeres,vhombres,vmujeres,`18a20`,`21a25`,`26a30`,`31a35`,"
                       "`36a40`,`41a45`,`46a50`,`51a55`,`56a60`,`61omas`"),
        {{QStringLiteral("0701"), 2006, 14, 100, 40, 60, 40, 60, 1, 2, 3, 4, 5, 6, 7, 8, 9, 55},
         {QStringLiteral("0702"), 2006, 14, 10, 50, 50, 5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {QStringLiteral("0701"), 2009, 14, 20, 50, 50, 10, 10, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
         {QStringLiteral("0702"), 2009, 14, 300, 45, 55, 135, 165, 30, 31, 32, 33, 34, 35, 36, 37, 38, 4},
         {QStringLiteral("0801"), 2009, 14, 7, 0, 100, 0, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}});

    ventana->Zonas->CBMunicipios->setCurrentIndex(kValdoriaIV);
    ventana->tfXPButton1->click();
    EXPECT_EQ(ventana->NG2006->RowCount(), 2);
    EXPECT_EQ(ventana->NG2009->RowCount(), 2);
    GraficaCategorias* sexo = ventana->NxFlipContainer1->grafica(QStringLiteral("GSexo"));
    GraficaCategorias* edad = ventana->NxFlipContainer1->grafica(QStringLiteral("GEdad"));
    // At first the charts show the first 2006 row, 0701: vhombres 40 and vmujeres 60.
    EXPECT_EQ(sexo->valores(), (QVector<double>{40, 60}));
    EXPECT_EQ(edad->valores(), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 55}));
    // 40 of 40+60 is 40.0 percent and 60 is 60.0 percent, each mark led by its category name.
    EXPECT_EQ(sexo->marcas(), (QStringList{QStringLiteral("Hombres ") + QLocale().toString(40.0, 'f', 1) + QStringLiteral(" %"),
                                           QStringLiteral("Mujeres ") + QLocale().toString(60.0, 'f', 1) + QStringLiteral(" %")}));

    ventana->PCconsulta->setCurrentIndex(1);
    // Row 1 of the 2009 grid is 0702: 135 and 165 by sex, then its ten age groups.
    ventana->NG2009->SelectRow(1);
    EXPECT_EQ(sexo->valores(), (QVector<double>{135, 165}));
    EXPECT_EQ(edad->valores(), (QVector<double>{30, 31, 32, 33, 34, 35, 36, 37, 38, 4}));
    EXPECT_EQ(edad->etiquetas().last(), QStringLiteral("61 o más"));
}

class PerfilCiudadano : public prueba::PruebaVentana<TFrmPerfilCiudadano> {};

// The population charts take the geopoblacion row with three sums, and the housing page draws its
// own grid's rows.
TEST_F(PerfilCiudadano, LasGraficasDeUnaSeccionSonSuRenglonDelCensoConLasTresSumas) {
    TablaDePrueba diputados(QStringLiteral("diputados"));
    ubicar(diputados, 2006, 14, 2, {QStringLiteral("0501"), QStringLiteral("0502")});
    ubicar(diputados, 2006, 14, 3, {QStringLiteral("0601")});
    TablaDePrueba geopoblacion(QStringLiteral("geopoblacion"));
    // 5 columns, then Edqui01 to Edqui21, then 5 more: 31 columns.
    QString columnas = QStringLiteral("seccion,municipio,Pob_tot,sexo_1,sexo_2");
    for (int k = 1; k <= 21; ++k) columnas += QStringLiteral(",Edqui%1").arg(k, 2, 10, QLatin1Char('0'));
    columnas += QStringLiteral(",Otra_Ins1,Otra_Ins2,Otra_Ins3,Otra_Ins9,Sin_dere6");
    QVariantList primera{QStringLiteral("0501"), 14, 300, 140, 160};
    // 0-14 = 1+2+3 = 6; 60 or more = 13+...+21 = 153; the nine groups between stay as they are.
    for (int k = 1; k <= 21; ++k) primera << k;  // 0-14: 1+2+3; 60 o más: 13+...+21
    primera << 1 << 2 << 3 << 4 << 77;
    // A row with zeros in all 26 columns after sexo_2, for the sections that only need to exist.
    auto sinCenso = [](const QString& seccion) {
        QVariantList fila{seccion, 14, 9, 9, 0};
        for (int k = 0; k < 26; ++k) fila << 0;
        return fila;
    };
    geopoblacion.agregar(columnas, {primera, sinCenso(QStringLiteral("0502")), sinCenso(QStringLiteral("0601"))});
    TablaDePrueba geovivienda(QStringLiteral("geovivienda"));
    // 0501 has 1.5 and 1.25 rooms; 0502 has water 30+12 = 42 and 5.
    geovivienda.agregar(QStringLiteral("seccion,municipio,tviviendas,agua1,agua2,agua3,pncuartos1,pcuartos1"),
                        {{QStringLiteral("0501"), 14, 80, 1, 1, 1, 1.5, 1.25},
                         {QStringLiteral("0502"), 14, 12, 30, 12, 5, 3.39, 1.81}});

    ventana->Zonas->CBMunicipios->setCurrentIndex(kValdoriaII);
    ventana->tfXPButton1->click();
    ASSERT_EQ(ventana->NGPoblacion->RowCount(), 2);
    EXPECT_EQ(ventana->NxFlipPoblacion->grafica(QStringLiteral("GPSexo"))->valores(), (QVector<double>{140, 160}));
    const QVector<double> edad = ventana->NxFlipPoblacion->grafica(QStringLiteral("GPEdad"))->valores();
    // Eleven values: 6, the nine groups 4 to 12, and 153.
    EXPECT_EQ(edad, (QVector<double>{6, 4, 5, 6, 7, 8, 9, 10, 11, 12, 153}));
    const QVector<double> seguridad = ventana->NxFlipPoblacion->grafica(QStringLiteral("GPSeguridadSocial"))->valores();
    // 1+2+3+4 = 10.
    EXPECT_EQ(seguridad.at(5), 10);  // "Otros": the four other institutions
    // Sin_dere6 goes on its own as the next value.
    EXPECT_EQ(seguridad.at(6), 77);

    // The housing page shows its own charts, from its own grid.
    ventana->PCconsulta->setCurrentIndex(1);
    EXPECT_TRUE(ventana->NxFlipVivienda->isVisible());
    EXPECT_FALSE(ventana->NxFlipPoblacion->isVisible());
    // The highlighted first row has its charts at once.
    EXPECT_EQ(ventana->NextDBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVCuartos"))->valores(), (QVector<double>{1.5, 1.25}));
    // Row 1 is section 0502.
    ventana->NextDBGrid1->SelectRow(1);
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVAgua"))->valores().mid(0, 2), (QVector<double>{42, 5}));
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVCuartos"))->valores(), (QVector<double>{3.39, 1.81}));
    // The rooms' marks are written with two decimals in the locale.
    EXPECT_EQ(ventana->NxFlipVivienda->grafica(QStringLiteral("GVCuartos"))->marcas(),
              (QStringList{QLocale().toString(3.39, 'f', 2), QLocale().toString(1.81, 'f', 2)}));
}

// Running without a zone records only poblacion::sinZona() and leaves the tabs hidden.
TEST_F(PerfilCiudadano, SinZonaSoloElMensaje) {
    ventana->tfXPButton1->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{poblacion::sinZona()});
    EXPECT_TRUE(ventana->PCconsulta->isHidden());
}

class Delegados : public prueba::PruebaVentana<TFrmdelegados> {
protected:
    // Builds the municipalities and officials used by every test of this fixture: two officials in
    // municipality 3, one in 2.
    void SetUp() override {
        prueba::PruebaVentana<TFrmdelegados>::SetUp();
        // When the base SetUp skipped the test, no tables are made.
        if (IsSkipped()) return;
        municipios_ = std::make_unique<TablaDePrueba>(QStringLiteral("municipios"));
        municipios_->agregar(QStringLiteral("municipio,nombre"), {{2, QStringLiteral("Dos Ríos")}, {3, QStringLiteral("Tres")}});
        delegados_ = std::make_unique<TablaDePrueba>(QStringLiteral("delegados"));
        delegados_->agregar(QStringLiteral("Nombre,Cargo,Tipo,Localidad,municipio"),
                            {{QStringLiteral("RAÚL NÚÑEZ SOTO"), QStringLiteral("DELEGADO MUNICIPAL"), QStringLiteral("DELEGACIÓN"),
                              QStringLiteral("LA CIÉNEGA"), 3},
                             {QStringLiteral("ANA PAZ ROJAS"), QStringLiteral("SUBDELEGADO MUNICIPAL"),
                              QStringLiteral("SUBDELEGACIÓN"), QStringLiteral("EL ROBLE"), 3},
                             {QStringLiteral("LUIS ORTA DÍAZ"), QStringLiteral("DELEGADO SUPLENTE"), QStringLiteral("DELEGACIÓN"),
                              QStringLiteral("CIÉNEGA CHICA"), 2}});
    }
    // The two tables are released, officials first, before the base TearDown runs.
    void TearDown() override {
        delegados_.reset();
        municipios_.reset();
        prueba::PruebaVentana<TFrmdelegados>::TearDown();
    }
    // The officials' listing split into its lines.
    QStringList lineas() const { return ventana->Funcionarios->toPlainText().split(QLatin1Char('\n')); }
    // The radio button is set before the text because switching the search kind resets the caption
    // and the edit.
    void buscar(bool localidades, const QString& texto) {
        (localidades ? ventana->RadioButton2 : ventana->RadioButton1)->setChecked(true);
        ventana->Edit1->setText(texto);
        ventana->tfXPButton3->click();
    }

    // Held for the whole test and released in TearDown.
    std::unique_ptr<TablaDePrueba> municipios_, delegados_;
};

// Without a municipality only the message; municipality 3 lists its two officials in four lines
// each, ending with 92 asterisks.
TEST_F(Delegados, UnMunicipioListaCuatroLineasPorFuncionarioYUnaBusquedaCinco) {
    ventana->tfXPButton1->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Seleccione algún municipio")});
    ventana->CBMunicipios->setCurrentIndex(3);
    ventana->tfXPButton1->click();
    const QString asteriscos(92, QLatin1Char('*'));
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("RAÚL NÚÑEZ SOTO"), QStringLiteral("CARGO: DELEGADO MUNICIPAL"),
                                     QStringLiteral("DELEGACIÓN LA CIÉNEGA"), asteriscos, QStringLiteral("ANA PAZ ROJAS"),
                                     QStringLiteral("CARGO: SUBDELEGADO MUNICIPAL"), QStringLiteral("SUBDELEGACIÓN EL ROBLE"),
                                     asteriscos}));

    buscar(false, QString());  // every official of the state, by name
    // An empty name search lists all three officials, five lines each, ordered by name.
    EXPECT_EQ(lineas().size(), 15);
    EXPECT_EQ(lineas().at(0), QStringLiteral("ANA PAZ ROJAS"));
    EXPECT_EQ(lineas().at(3), QStringLiteral("MUNICIPIO: Tres"));
    EXPECT_EQ(lineas().at(8), QStringLiteral("MUNICIPIO: Dos Ríos"));
}

// For both kinds, each wildcard, quote or escape text gives exactly the kind's no-result text;
// accentless texts find accented names and localities.
TEST_F(Delegados, LosTextosCoincidenLiteralmenteSinImportarAcentosYNuncaFallan) {
    for (bool localidades : {false, true}) {
        const QString ninguno = delegados::sinResultados(localidades ? delegados::Busqueda::Localidades
                                                                     : delegados::Busqueda::Funcionarios);
        for (const QString& texto : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("'"), QStringLiteral("\\"),
                                     QString(10000, QLatin1Char('_'))}) {
            buscar(localidades, texto);
            EXPECT_EQ(ventana->Funcionarios->toPlainText(), ninguno) << texto.left(10).toStdString();
        }
    }
    buscar(true, QStringLiteral("cienega"));  // by locality: "CIÉNEGA CHICA", then "LA CIÉNEGA"
    // Two localities match, five lines each; CIÉNEGA CHICA comes before LA CIÉNEGA, so the
    // official of municipality 2 is first.
    EXPECT_EQ(lineas().size(), 10);
    EXPECT_EQ(lineas().at(0), QStringLiteral("LUIS ORTA DÍAZ"));
    EXPECT_EQ(lineas().at(5), QStringLiteral("RAÚL NÚÑEZ SOTO"));
    // An accentless lowercase name finds the official whose name has accents.
    buscar(false, QStringLiteral("nunez"));
    EXPECT_EQ(lineas().at(0), QStringLiteral("RAÚL NÚÑEZ SOTO"));
    EXPECT_TRUE(mensajesGrabados().textos().isEmpty());
}

// Switching kinds changes the captions and the placeholder, and leaves the edit empty both ways.
TEST_F(Delegados, CambiarALocalidadesYVolverRestauraLosRotulosDeFuncionarios) {
    ventana->RadioButton2->setChecked(true);
    EXPECT_EQ(ventana->Label1->text(), QStringLiteral("Nombre de la Localidad:"));
    EXPECT_TRUE(ventana->Edit1->text().isEmpty());
    EXPECT_EQ(ventana->Edit1->placeholderText(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA LOCALIDAD"));
    ventana->RadioButton1->setChecked(true);
    EXPECT_EQ(ventana->Label1->text(), QStringLiteral("Nombre del Delegado/Subdelegado:"));
    EXPECT_EQ(ventana->Label2->text(), QStringLiteral("Nombre(s), Apellido Paterno, Apellido Materno"));
    EXPECT_TRUE(ventana->Edit1->text().isEmpty());
    EXPECT_EQ(ventana->Edit1->placeholderText(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DEL FUNCIONARIO A LOCALIZAR"));
}

}  // namespace
