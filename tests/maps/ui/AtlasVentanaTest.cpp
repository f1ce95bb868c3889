// "Atlas Electoral" driven offscreen over a small state worked out by hand
// (maps/GeoDePrueba.h): the map's colours and tooltips, the map and the table
// linked both ways, the dossier on a double-click, "Ir a la sección", a zone,
// recolouring without the server, and what it writes.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include "maps/GeoDePrueba.h"
#include "maps/ui/TFrmAtlas.h"
#include "maps/ui/VistaAtlas.h"
#include "services/FichaSeccion.h"
#include "services/Programa.h"
#include "services/Zonas.h"
#include "services/ui/ElegirArchivo.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

// Drives the real window; PruebaVentana supplies ventana, control lookup by object name and the
// recorded message boxes and opened files.
class AtlasVentanaTest : public prueba::PruebaVentana<TFrmAtlas> {
protected:
    void SetUp() override {
        prueba::PruebaVentana<TFrmAtlas>::SetUp();
        // When the base SetUp leaves no window, the rest is skipped and no test state is built.
        if (!ventana) return;
        // The hand-built state exists only for this test; it is released in TearDown before the
        // window.
        estado = std::make_unique<prueba::AtlasDePrueba>();
        control<QComboBox>("FCBEleccion")->setCurrentIndex(1);  // DIPUTADOS
        control<QComboBox>("FCBPartido")->setCurrentIndex(1);   // PRI
        control<QComboBox>("FCBCortes")->setCurrentIndex(1);    // fixed breaks
    }
    void TearDown() override {
        // The test state is dropped while the window still exists, before the base class tears the
        // window down.
        estado.reset();
        prueba::PruebaVentana<TFrmAtlas>::TearDown();
    }

    VistaAtlas* mapa() const { return control<VistaAtlas>("VistaAtlas"); }
    QTableWidget* tabla() const { return control<QTableWidget>("NGAtlas"); }
    // The section column in the table's current order, so after a sort it reflects the sorted
    // rows.
    QStringList secciones() const {
        QStringList s;
        for (int r = 0; r < tabla()->rowCount(); ++r) s << tabla()->item(r, 0)->text();
        return s;
    }
    // The section of the first selected cell's row, or an empty string when nothing is selected.
    QString filaElegida() const {
        const QList<QTableWidgetItem*> elegidos = tabla()->selectedItems();
        return elegidos.isEmpty() ? QString() : tabla()->item(elegidos.first()->row(), 0)->text();
    }
    // Builds a left-button mouse event at a point in the widget and delivers it synchronously, so
    // the window has reacted by the time the call returns.
    void raton(QEvent::Type tipo, QWidget* donde, const QPoint& punto) {
        QMouseEvent e(tipo, QPointF(punto), QPointF(donde->mapToGlobal(punto)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(donde, &e);
    }
    // Types into the section box and sends Return, which is what triggers the search.
    void irA(const QString& texto) {
        auto* caja = control<QLineEdit>("EdSeccion");
        caja->setText(texto);
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(caja, &intro);
    }

    std::unique_ptr<prueba::AtlasDePrueba> estado;
};

}  // namespace

TEST_F(AtlasVentanaTest, MapaYTablaEnlazadosConSusCifras) {
    // Button 2 stays disabled until a query has filled the map.
    EXPECT_FALSE(control<QToolButton>("tfXPButton2")->isEnabled());
    // Button 1 runs the query against the server.
    control<QToolButton>("tfXPButton1")->click();
    // No message box may appear; on failure the recorded texts are printed.
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(secciones(), (QStringList{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0201")}));
    // The map draws one outline more than the table has rows.
    EXPECT_EQ(mapa()->secciones(), 4);  // 0999 has an outline and no results
    EXPECT_TRUE(control<QToolButton>("tfXPButton2")->isEnabled());

    // Margin, fixed breaks 5-10-20-30: 15 points of the PAN in its blue at the middle class, 2 of the PRI palest red.
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0101")), QColor(105, 105, 255));
    // 0102 is won by the PRI with a margin of 2 points, which falls in the lowest class and gets
    // its palest red.
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0102")), QColor(255, 209, 209));
    // A section without results is drawn in the fixed grey.
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0999")), QColor(0xd9, 0xd9, 0xd9));
    const QString aviso = mapa()->avisoDe(QStringLiteral("0101"));
    for (const QString& t : {QStringLiteral("Sección 0101"), QStringLiteral("Ganador PAN: 45.0%, segundo PRI: 30.0%"),
                             QStringLiteral("Margen: 15.0 puntos"), QStringLiteral("PRI 2009: 40.0%, cambio -10.0 puntos"),
                             QStringLiteral("Margen (puntos): 10.0 a 20.0")})
        EXPECT_TRUE(aviso.contains(t)) << aviso.toStdString();
    EXPECT_EQ(control<QLabel>("LTitulo")->text(), QStringLiteral("Margen (puntos), Diputados 2012, Todo el estado"));

    // A click on a section selects its row; a row outlines its section.
    raton(QEvent::MouseButtonPress, mapa()->viewport(), mapa()->puntoDe(QStringLiteral("0102")));
    // A press followed by a release makes a click; 0102's row becomes selected and its outline
    // highlighted.
    raton(QEvent::MouseButtonRelease, mapa()->viewport(), mapa()->puntoDe(QStringLiteral("0102")));
    EXPECT_EQ(filaElegida(), QStringLiteral("0102"));
    EXPECT_EQ(mapa()->resaltada(), QStringLiteral("0102"));
    // Column 5 is the margin; after the descending sort the rows read 0101, 0201, 0102.
    tabla()->sortItems(5, Qt::DescendingOrder);  // by margin: 0101, 0201, 0102
    EXPECT_EQ(secciones(), (QStringList{QStringLiteral("0101"), QStringLiteral("0201"), QStringLiteral("0102")}));
    tabla()->selectRow(1);
    // Row 1 after the sort is 0201, so the map follows the row as it is shown, not the order the
    // rows were loaded in.
    EXPECT_EQ(mapa()->resaltada(), QStringLiteral("0201"));
    // A press alone is enough to select the row.
    raton(QEvent::MouseButtonPress, mapa()->viewport(), mapa()->puntoDe(QStringLiteral("0101")));
    EXPECT_EQ(filaElegida(), QStringLiteral("0101"));

    // "Ir a la sección" by its number, with or without zeros.
    irA(QStringLiteral("102"));
    // "102" is padded to four digits and found as 0102.
    EXPECT_EQ(filaElegida(), QStringLiteral("0102"));
    EXPECT_EQ(mapa()->resaltada(), QStringLiteral("0102"));
    irA(QStringLiteral("77"));
    // A number not on the map shows exactly one box and leaves the selection where it was.
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).texto,
              QStringLiteral("La sección 0077 no está en el mapa de Todo el estado."));
    EXPECT_EQ(filaElegida(), QStringLiteral("0102"));

    // A double-click on the map, or on a row, opens the section's dossier.
    const QString ficha = rutaPrograma(ficha::archivo(QStringLiteral("0201")));
    // A double-click on the map opens that section's dossier file and selects its row.
    raton(QEvent::MouseButtonDblClick, mapa()->viewport(), mapa()->puntoDe(QStringLiteral("0201")));
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{ficha});
    EXPECT_EQ(filaElegida(), QStringLiteral("0201"));
    EXPECT_TRUE(lectura::leerPagina(ficha).titulos.join(QLatin1Char(' ')).contains(QStringLiteral("0201")));
    // The row of 0101 is looked up again, since sorting has moved the rows.
    const int fila = tabla()->findItems(QStringLiteral("0101"), Qt::MatchExactly).first()->row();
    const QPoint celda = tabla()->visualItemRect(tabla()->item(fila, 1)).center();
    // A full press, release and double-click sequence on a cell of column 1.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
        raton(t, tabla()->viewport(), celda);
    // The second dossier is added after the first, in the order they were opened.
    EXPECT_EQ(prueba::archivosAbiertos(), (QStringList{ficha, rutaPrograma(ficha::archivo(QStringLiteral("0101")))}));
    EXPECT_EQ(mapa()->resaltada(), QStringLiteral("0101"));
    // Each dossier in its own file: the first one is still there.
    EXPECT_TRUE(lectura::leerPagina(prueba::archivosAbiertos().at(1)).titulos.join(QLatin1Char(' ')).contains(QStringLiteral("0101")));
    EXPECT_TRUE(lectura::leerPagina(ficha).titulos.join(QLatin1Char(' ')).contains(QStringLiteral("0201")));
}

TEST_F(AtlasVentanaTest, CambiarLaMedidaSoloRecoloreaYUnaZonaVuelveAConsultar) {
    control<QToolButton>("tfXPButton1")->click();
    ASSERT_EQ(tabla()->rowCount(), 3);
    // The rows go from the server: another measure is drawn from what was read.
    prueba::ejecutar(QStringLiteral("delete from diputados"));
    auto* medida = control<QComboBox>("FCBMedida");
    medida->setCurrentIndex(int(atlas::Medida::Participacion));  // fixed 40-50-60-70: 60 in the fourth blue
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0101")), QColor(QStringLiteral("#3182bd")));
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0201")), QColor(QStringLiteral("#08519c")));
    medida->setCurrentIndex(int(atlas::Medida::Cambio));  // -10 and +5 on the diverging scale, 0201 none
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0101")), QColor(QStringLiteral("#ef8a62")));
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0102")), QColor(QStringLiteral("#67a9cf")));
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0201")), QColor(0xd9, 0xd9, 0xd9));
    // The volatility measure is redrawn from the rows already read as well.
    medida->setCurrentIndex(int(atlas::Medida::Volatilidad));
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0102")), QColor(QStringLiteral("#a63603")));  // 40: the top class
    // Still three rows and no box, so no new query ran.
    EXPECT_EQ(tabla()->rowCount(), 3);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());

    // Choosing a zone asks the server again: now it has no rows.
    auto* zonas = control<QComboBox>("CBMunicipios");
    // Searches zones 1 to kZonas for the one whose municipality is 2; if several match, the last
    // wins, and if none does the index stays 0.
    int zonaDos = 0;
    for (int z = 1; z <= zonas::kZonas; ++z)
        if (zonas::municipio(z) == 2) zonaDos = z;
    zonas->setCurrentIndex(zonaDos);
    // The new query finds no rows, since diputados is empty now.
    EXPECT_EQ(tabla()->rowCount(), 0);
    EXPECT_EQ(mapa()->secciones(), 2);  // 0201 and 0999, grey
    EXPECT_EQ(mapa()->colorDe(QStringLiteral("0201")), QColor(0xd9, 0xd9, 0xd9));
}

TEST_F(AtlasVentanaTest, PaginaLibroYCsvDeLoQueSeMuestra) {
    // The measure is chosen before the query, so the page and the workbook print the change
    // figures.
    control<QComboBox>("FCBMedida")->setCurrentIndex(int(atlas::Medida::Cambio));
    control<QToolButton>("tfXPButton1")->click();

    // Button 2 writes the page and opens it, and the opened file must be that page.
    control<QToolButton>("tfXPButton2")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString pagina = rutaPrograma(atlas::archivoPagina());
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    QList<lectura::FilaPagina> filas;
    for (const lectura::FilaPagina& f : lectura::leerPagina(pagina).filasDeDatos())
        if (f.size() == 14) filas << f;
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas.at(0).at(0).texto, QStringLiteral("0101"));
    EXPECT_EQ(filas.at(0).at(9).texto, QStringLiteral("-10.0"));
    // Column 13 shows the class range that holds the section's value.
    EXPECT_EQ(filas.at(0).at(13).texto, QStringLiteral("-10.0 a -5.0"));
    // Writing the page also writes the map file.
    EXPECT_TRUE(QFile::exists(rutaPrograma(atlas::archivoMapa())));

    // Button 4 exports the workbook.
    control<QToolButton>("tfXPButton4")->click();
    libros << ventana->libroExportado();
    const lectura::Libro libro(ventana->libroExportado());
    ASSERT_TRUE(libro.valido()) << libro.error().toStdString();
    EXPECT_EQ(libro.nombres(), QStringList{QStringLiteral("Atlas Electoral")});
    EXPECT_EQ(libro.valor(0, QStringLiteral("A1")).toString(),
              QStringLiteral("Atlas Electoral: Cambio (puntos), Diputados 2012 contra 2009, PRI, Todo el estado"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")).toString(), QStringLiteral("0101"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("F3")).toDouble(), 15.0);
    EXPECT_EQ(libro.valor(0, QStringLiteral("J4")).toDouble(), 5.0);
    // 0201 has no change figure, so its cell is left empty.
    EXPECT_TRUE(libro.valor(0, QStringLiteral("J5")).isNull());

    // "Guardar Datos" > CSV, to the name the user gives (the extension added).
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas_ventana"));
    // The dialog is replaced with one that answers a name without extension; the previous chooser
    // is returned and put back right after.
    const ElectorArchivo anterior = instalarElectorArchivo([&](QFileDialog&) { return carpeta.ruta() + QStringLiteral("mapa"); });
    control<QMenu>("PopupGuardar")->actions().at(0)->trigger();
    instalarElectorArchivo(anterior);
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    // One heading row and the three sections.
    const QList<QStringList> csv = lectura::leerCsv(carpeta.ruta() + QStringLiteral("mapa.csv"));
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv.at(2).at(0), QStringLiteral("0102"));
    // The CSV writes the change with one decimal, as the page does.
    EXPECT_EQ(csv.at(2).at(9), QStringLiteral("5.0"));
}

TEST_F(AtlasVentanaTest, AtlasEnPdfYDatosAbiertosDesdeSusBotones) {
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas_ventana"));
    QString nombre = QStringLiteral("atlas");
    // The lambda reads nombre by reference, so the later change to "datos" changes what the dialog
    // answers.
    const ElectorArchivo anterior = instalarElectorArchivo([&](QFileDialog&) { return carpeta.ruta() + nombre; });
    // The whole state: the 18 municipalities, each its maps page and one of sections.
    control<QToolButton>("tfXPButton7")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString pdf = carpeta.ruta() + QStringLiteral("atlas.pdf");
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pdf});
    QFile leido(pdf);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes.
    EXPECT_TRUE(leido.read(5) == "%PDF-");
    // The window keeps the path of the file it last wrote.
    EXPECT_EQ(ventana->ultimoArchivo(), pdf);

    // A folder of open data, told in a box; a second time the folder exists and nothing is written.
    nombre = QStringLiteral("datos");
    // The first export creates the folder and reports it in an information box.
    control<QToolButton>("tfXPButton8")->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("informacion"));
    EXPECT_TRUE(QFile::exists(carpeta.ruta() + QStringLiteral("datos/datapackage.json")));
    // The folder now exists, so the second run writes nothing and shows an error box instead.
    control<QToolButton>("tfXPButton8")->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 2);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(1).tipo, QStringLiteral("error"));
    // The previous chooser is put back, so later tests get the normal dialog.
    instalarElectorArchivo(anterior);
}
