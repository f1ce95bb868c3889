// "Importar cartografía...": the file's layers offered with the default
// choices, the user asked before keys that differ are left out, told what
// was stored and that the maps must be redrawn; bad input in an error box.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "maps/CartografiaDePrueba.h"
#include "maps/ui/TFrmImportarCartografia.h"
#include "support/Resguardo.h"
#include "support/Ventanas.h"

using namespace prueba;

namespace {

// Fixture around the import window: tests reach its controls by object name through control<T>()
// and the window itself through ventana.
class ImportarCartografiaTest : public PruebaVentana<TFrmImportarCartografia> {
protected:
    // Lists a combo box's items in order and marks the current one with a leading "*", so one
    // comparison checks both the choices and the default; for example {"*secciones", "municipios",
    // "distritos"} means the first layer is selected.
    QStringList elementos(const char* lista) {
        QStringList r;
        QComboBox* c = control<QComboBox>(lista);
        for (int i = 0; i < c->count(); ++i) r << (i == c->currentIndex() ? QStringLiteral("*") : QString()) + c->itemText(i);
        return r;
    }
    // Calls EdArchivoExit directly, as leaving the field would, so the layer and field lists are
    // filled from the file before they are checked.
    void elegirArchivo(const QString& archivo) {
        control<QLineEdit>("EdArchivo")->setText(archivo);
        ventana->EdArchivoExit();
    }
};

}  // namespace

TEST_F(ImportarCartografiaTest, OfreceLasCapasYPreguntaAntesDeOmitirLasClavesAjenas) {
    QTemporaryDir dir;
    QVector<CapaDePrueba> capas = capasDelEstado();
    // An extra section with key 9999, which the test state does not have, is what makes the import
    // ask before leaving keys out.
    capas[0].elementos.push_back({QStringLiteral("9999"), cuadro(505000, kSur)});
    const QString archivo = dir.filePath(QStringLiteral("estado.gpkg"));
    escribirCapas(archivo, "GPKG", capas);
    EstadoDePrueba estado;
    // Fingerprint of the stored state, compared again after the refused import to show that
    // nothing changed.
    const QString antes = EstadoDePrueba::huella();

    elegirArchivo(archivo);
    EXPECT_EQ(elementos("CBCapaSecciones"),
              (QStringList{QStringLiteral("*secciones"), QStringLiteral("municipios"), QStringLiteral("distritos")}));
    EXPECT_EQ(elementos("CBCampoSecciones"), (QStringList{QStringLiteral("fid"), QStringLiteral("*seccion")}));
    EXPECT_EQ(elementos("CBCapaMunicipios"), (QStringList{QStringLiteral("(unir las secciones)"), QStringLiteral("secciones"),
                                                          QStringLiteral("*municipios"), QStringLiteral("distritos")}));
    EXPECT_EQ(elementos("CBCampoDistritos"), (QStringList{QStringLiteral("fid"), QStringLiteral("*distrito")}));
    // With districts dissolved there is no key field to choose, so that field list is disabled.
    control<QComboBox>("CBCapaDistritos")->setCurrentIndex(0);  // dissolved from the sections
    EXPECT_FALSE(control<QComboBox>("CBCampoDistritos")->isEnabled());

    // The recorded confirmation answers No, which gives two boxes: the question and the notice
    // that nothing was imported.
    mensajesGrabados().respuesta = false;
    control<QPushButton>("BtnImportar")->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 2);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("confirmar"));
    EXPECT_TRUE(mensajesGrabados().cajas[0].texto.contains(
        QStringLiteral("- Secciones del archivo que no existen en la base de datos (se omiten) (1): 9999\n\n"
                       "¿Importar la cartografía de todos modos?")))
        << qPrintable(mensajesGrabados().cajas[0].texto);
    EXPECT_EQ(mensajesGrabados().cajas[1].texto, QStringLiteral("No se importó la cartografía; nada cambió."));
    EXPECT_EQ(EstadoDePrueba::huella(), antes);

    mensajesGrabados().limpiar();
    // Answering Yes stores the file without key 9999, which leaves the three sections that the
    // query below lists.
    mensajesGrabados().respuesta = true;
    control<QPushButton>("BtnImportar")->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 2);
    EXPECT_EQ(mensajesGrabados().cajas[1].tipo, QStringLiteral("informacion"));
    EXPECT_EQ(mensajesGrabados().cajas[1].texto,
              QStringLiteral("La cartografía quedó importada: 3 secciones, 2 municipios y 2 distritos.\n"
                             "Los distritos se forman uniendo las secciones de cada distrito.\n\n"
                             "Los mapas deben redibujarse con la nueva cartografía (Sistema > Redibujar mapas)."));
    EXPECT_EQ(consultar(QStringLiteral("select group_concat(seccion order by seccion) from geo_secciones")).value(0).value(0),
              QStringLiteral("0101,0102,0201"));
    // The progress bar is hidden again once the import ends.
    EXPECT_FALSE(control<QWidget>("FPBar")->isVisible());
}

TEST_F(ImportarCartografiaTest, UnArchivoQueNoEsCartografiaSeDiceEnUnaCajaDeError) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("notas.kml"));
    ASSERT_TRUE(prueba::escribirArchivo(archivo, "<html>no</html>"));
    EstadoDePrueba estado;
    const QString antes = EstadoDePrueba::huella();
    // The path is set without EdArchivoExit, so the import button is the first thing to meet the
    // file that is not cartography.
    control<QLineEdit>("EdArchivo")->setText(archivo);
    control<QPushButton>("BtnImportar")->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
    EXPECT_TRUE(mensajesGrabados().cajas[0].texto.contains(QStringLiteral("No es un archivo de cartografía vectorial")))
        << qPrintable(mensajesGrabados().cajas[0].texto);
    EXPECT_EQ(EstadoDePrueba::huella(), antes);
}
