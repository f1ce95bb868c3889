// The cartography of the sections: the documents drawn at build time for
// every map that the loaded state names, and the window that shows them,
// filled as its callers fill it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include "services/Cartografia.h"
#include "services/Programa.h"
#include "services/ui/TFrmCartografia.h"
#include "services/ui/VisorCartografia.h"
#include "support/Soporte.h"
#include "support/Ventanas.h"

using prueba::mensajesGrabados;

namespace {

// Compared character for character with what the window shows, so any change to the text,
// including its punctuation and spacing, must be made on both sides.
const QString kSinMapa = QStringLiteral("No puede crearse el mapa,reinicie la aplicación...");

// A bare file name resolves under carpetaPrograma() plus "cartografia/"; every other name in the
// loop must give an empty path instead of a path outside that folder.
TEST(Cartografia, SoloNombresDeArchivoDentroDeSuCarpeta) {
    EXPECT_EQ(cartografia::rutaDocumento(QStringLiteral("seccion0001.svg")),
              carpetaPrograma() + QStringLiteral("cartografia/seccion0001.svg"));
    // The cases are empty and blank names, a parent reference, relative names with either
    // separator, a drive path and an absolute path; the streamed name tells which case failed.
    for (const char* nombre : {"", "  ", "..", "../parametros.ini", "swf/fondo.svg", "c:\\mapas\\x.svg", "/etc/passwd"})
        EXPECT_TRUE(cartografia::rutaDocumento(QString::fromLatin1(nombre)).isEmpty()) << nombre;
}

TEST(Cartografia, CadaMapaQueNombraElEstadoCargadoExisteYSeLee) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    // Distinct file names from every row of the cartografia table; the ASSERT just below keeps an
    // empty table from passing the loop without checking anything.
    const auto filas = prueba::consultar(QStringLiteral("select distinct archivo from cartografia order by archivo"));
    ASSERT_FALSE(filas.isEmpty());
    for (const QVariantList& f : filas) {
        const QString ruta = cartografia::rutaDocumento(f.first().toString());
        ASSERT_TRUE(QFileInfo(ruta).isFile()) << ruta.toStdString();
        // isValid() is false when the file cannot be parsed as SVG, so an existing but broken
        // document still fails here.
        QSvgRenderer svg(ruta);
        ASSERT_TRUE(svg.isValid()) << ruta.toStdString();
        // A landscape letter sheet.
        EXPECT_EQ(svg.viewBoxF().size(), QSizeF(1100, 850)) << ruta.toStdString();
    }
}

// Each test gets a fresh window with the recorded message boxes and opened files cleared, so the
// counts the tests check start from zero.
class TFrmCartografiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        mensajesGrabados().limpiar();
        prueba::archivosAbiertos().clear();
        ventana = std::make_unique<TFrmCartografia>();
    }
    // Fills the window in the same order its callers use: clear, add each map in list order, set
    // the colonies text, then show.
    void llenar(const QStringList& mapas) {
        ventana->limpiar();
        for (const QString& m : mapas) ventana->agregarMapa(m);
        ventana->agregarColonias(QStringLiteral("ALFA, ZETA"));
        ventana->show();
    }
    // Both lookups go by object name; if a control is renamed they return null and the tests that
    // dereference them crash.
    QComboBox* lista() const { return ventana->findChild<QComboBox*>(QStringLiteral("FCBArchivos")); }
    VisorCartografia* visor() const { return ventana->findChild<VisorCartografia*>(QStringLiteral("web")); }

    std::unique_ptr<TFrmCartografia> ventana;
};

// With no choice made, the first map added is on screen; choosing index 1 switches the viewer, and
// the print button opens exactly the viewer's current document.
TEST_F(TFrmCartografiaTest, MuestraElPrimerMapaYElElegido) {
    llenar({QStringLiteral("seccion0001.svg"), QStringLiteral("seccion0001_detalle.svg")});
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
    EXPECT_EQ(ventana->findChild<QTextEdit*>(QStringLiteral("RELOC"))->toPlainText(), QStringLiteral("ALFA, ZETA"));
    EXPECT_TRUE(visor()->documento().endsWith(QStringLiteral("/seccion0001.svg")));
    EXPECT_TRUE(ventana->findChild<QComboBox*>(QStringLiteral("FCBDistritos"))->isHidden());
    lista()->setCurrentIndex(1);
    EXPECT_TRUE(visor()->documento().endsWith(QStringLiteral("/seccion0001_detalle.svg")));
    // "Imprimir" hands the document to the desktop's viewer, from where it prints.
    ventana->findChild<QToolButton*>(QStringLiteral("tfXPButton1"))->click();
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{visor()->documento()});
}

// Index 1 is a missing file, which gives one box; index 2 is refused by rutaDocumento, which gives
// a second box; going back to index 0 loads again and adds no box, so the count goes 1, 2, 2.
TEST_F(TFrmCartografiaTest, UnMapaQueFaltaLoDiceYLaVentanaSigueEnUso) {
    llenar({QStringLiteral("seccion0001.svg"), QStringLiteral("no_existe.svg"), QStringLiteral("../parametros.ini")});
    lista()->setCurrentIndex(1);
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{kSinMapa});
    EXPECT_TRUE(visor()->vacio());
    EXPECT_TRUE(ventana->isVisible());
    lista()->setCurrentIndex(2);
    EXPECT_EQ(mensajesGrabados().cajas.size(), 2);
    lista()->setCurrentIndex(0);
    EXPECT_FALSE(visor()->vacio());
    EXPECT_EQ(mensajesGrabados().cajas.size(), 2);
}

// With no maps the list stays empty, the viewer shows a notice instead of a document, and printing
// opens nothing and raises no box.
TEST_F(TFrmCartografiaTest, SeccionSinMapas) {
    llenar({});
    EXPECT_EQ(lista()->count(), 0);
    EXPECT_TRUE(visor()->vacio());
    EXPECT_FALSE(visor()->aviso().isEmpty());
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
    ventana->findChild<QToolButton*>(QStringLiteral("tfXPButton1"))->click();
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

}  // namespace
