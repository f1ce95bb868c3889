// The "Secciones que Cambiaron" window over stated deputies rows of
// Almenara: the years of each kind, the refusals, the grids and the map after
// a query, and the page and workbook that its buttons write.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include "maps/ui/TFrmCambiaron.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "services/ui/Controles.h"
#include "services/ui/ListaZonas.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

// Returns every item text in list order, so a whole list can be compared at once.
QStringList elementos(const QComboBox* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->itemText(i);
    return t;
}

// Only sets the index. Unlike the other window tests, it emits no activated signal, so only what
// reacts to the index change itself runs.
void elegir(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
}

// Builds one deputies row for municipality 1, district 8, roll 1000 and turnout 800; the
// percentage is vrn/10, so vrn 500 gives 50.0.
QVariantList fila(int ano, const char* seccion, int partido, int vrn, int gano) {
    return {ano, 1, 8, QString::fromLatin1(seccion), partido, 1000, 800, vrn, vrn / 10.0, gano};
}

class TFrmCambiaronTest : public prueba::PruebaVentana<TFrmCambiaron> {
protected:
    // 0001 goes from PAN to PRI; 0002 stays PRI; 0003 has no 2012 results.
    void SetUp() override {
        prueba::PruebaVentana<TFrmCambiaron>::SetUp();
        // The base SetUp may skip the test, so return before inserting rows.
        if (IsSkipped()) return;
        diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vrn,porcentaje,gano"),
                          {fila(2009, "0001", 1, 500, 1), fila(2009, "0001", 2, 400, 0), fila(2012, "0001", 2, 600, 1),
                           fila(2012, "0001", 1, 300, 0), fila(2009, "0002", 2, 500, 1), fila(2012, "0002", 2, 450, 1),
                           fila(2009, "0003", 1, 500, 1)});
    }
    // Chooses deputies and a zone, then runs the query; SELECCIONE... is the placeholder entry
    // that must be refused.
    void ejecutar(const char* zona = "ALMENARA") {
        elegir(ventana->FCBEleccion, QStringLiteral("DIPUTADOS"));
        elegir(ventana->zonas->CBMunicipios, QString::fromUtf8(zona));
        ventana->tfXPButton1->click();
    }
    prueba::TablaDePrueba diputados{QStringLiteral("diputados")};
};

TEST_F(TFrmCambiaronTest, LosAnosSonLosDeCadaEleccion) {
    TFrmCambiaron& w = *ventana;
    // Before any choice, the initial list holds three years and the final list stands at 2009.
    EXPECT_EQ(elementos(w.FCBAnoInicial), (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    EXPECT_EQ(w.FCBAnoFinal->currentText(), QStringLiteral("2009"));
    elegir(w.FCBEleccion, QStringLiteral("AYUNTAMIENTOS"));
    // Ayuntamientos offers six years, and the two lists move to its last pair, 2009 to 2012.
    EXPECT_EQ(elementos(w.FCBAnoFinal).size(), 6);
    EXPECT_EQ(w.FCBAnoInicial->currentText(), QStringLiteral("2009"));
    EXPECT_EQ(w.FCBAnoFinal->currentText(), QStringLiteral("2012"));
    // Print and export stay disabled while no query has run.
    EXPECT_FALSE(w.tfXPButton2->isEnabled());
    EXPECT_FALSE(w.tfXPButton4->isEnabled());
}

TEST_F(TFrmCambiaronTest, RechazaSinZonaOConElMismoAno) {
    ejecutar("SELECCIONE...");
    // Choosing 2012 as the initial year matches the final one, which causes the second refusal;
    // the two messages appear in the order of the two attempts.
    elegir(ventana->FCBAnoInicial, QStringLiteral("2012"));
    elegir(ventana->zonas->CBMunicipios, QStringLiteral("ALMENARA"));
    ventana->tfXPButton1->click();
    EXPECT_EQ(prueba::mensajesGrabados().textos(),
              (QStringList{QStringLiteral("Seleccione un Municipio/Distrito."), QStringLiteral("Seleccione dos años distintos.")}));
    EXPECT_EQ(ventana->NGCambios->rowCount(), 0);
    // Neither refusal fills the grid or leaves an analysis behind.
    EXPECT_FALSE(ventana->analisis().has_value());
}

TEST_F(TFrmCambiaronTest, CambiosParesYMapaDeLaZona) {
    ejecutar();
    TFrmCambiaron& w = *ventana;
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    // Only 0001 changed. Margins are the winner minus the runner-up in percentage points: in 2009,
    // PAN 50 minus PRI 40 gives 10.00; in 2012, PRI 60 minus PAN 30 gives 30.00.
    EXPECT_EQ(pantalla::textos(w.NGCambios),
              (FilasTexto{{QStringLiteral("0001"), QStringLiteral("ALMENARA"), QStringLiteral("PAN"), QStringLiteral("PRI"),
                           QStringLiteral("10.00"), QStringLiteral("30.00")}}));
    EXPECT_EQ(w.NGCambios->horizontalHeaderItem(5)->text(), QStringLiteral("Margen (puntos) 2012"));
    // Each section counts in exactly one pair: 0001 changed, 0002 kept PRI, and 0003 has no 2012
    // rows.
    EXPECT_EQ(pantalla::textos(w.NGPares), (FilasTexto{{QStringLiteral("PAN → PRI"), QStringLiteral("1")},
                                                       {QStringLiteral("Sin cambio"), QStringLiteral("1")},
                                                       {QStringLiteral("Sin datos"), QStringLiteral("1")}}));
    EXPECT_EQ(w.PTTotal->text(), QStringLiteral("  Secciones que cambiaron: 1 | Sin cambio: 1 | Sin datos: 1"));
    // The new winner's colour, grey for the same winner, white without two years.
    EXPECT_EQ(w.Movie->colorDeArea(QStringLiteral("s1")), QColor(255, 0, 0));
    // Area ids are s plus the section number without leading zeros, so s1 is 0001 and s2 is 0002,
    // which kept PRI.
    EXPECT_EQ(w.Movie->colorDeArea(QStringLiteral("s2")), QColor(0xC8, 0xC8, 0xC8));
    EXPECT_EQ(w.Movie->colorDeArea(QStringLiteral("s3")), QColor(Qt::white));
    EXPECT_EQ(w.Movie->descripcionDeArea(QStringLiteral("s1")).contains(QStringLiteral("PRI")), true);
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
}

TEST_F(TFrmCambiaronTest, ImprimeLaPaginaConSuMapaYExportaElLibro) {
    ejecutar();
    // Prints and then exports; the page is the first file opened.
    ventana->tfXPButton2->click();
    ventana->tfXPButton4->click();
    ASSERT_EQ(prueba::archivosAbiertos().size(), 2) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString pagina = prueba::archivosAbiertos().at(0);
    EXPECT_EQ(pagina, rutaPrograma(QStringLiteral("html\\RE_CAMBIOS.html")));
    const QList<lectura::FilaPagina> filas = lectura::leerPagina(pagina).filasDeDatos();
    // The page has one change row followed by the three pair rows, so four data rows in all.
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas.at(0).at(0).texto, QStringLiteral("0001"));
    EXPECT_EQ(filas.at(1).at(0).texto, QStringLiteral("PAN → PRI"));
    // The map is written as an SVG beside the page and carries the unchanged category's text.
    QFile mapa(rutaPrograma(QStringLiteral("html\\mapa.svg")));
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mapa.readAll().contains("Sin cambio"));

    const lectura::Libro libro(ventana->libroExportado());
    // The section stays a string with its leading zeros, and column D holds the new winner, as the
    // grid's fourth column does.
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")), QJsonValue(QStringLiteral("0001")));
    EXPECT_EQ(libro.valor(0, QStringLiteral("D3")).toString(), QStringLiteral("PRI"));
}

}  // namespace
