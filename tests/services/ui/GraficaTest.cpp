// The chart windows: filled as the callers fill them, saved to a bitmap that
// is read back, the save cancelled or refused, printing without a printer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "services/ui/ElegirArchivo.h"
#include "services/ui/TFrmGrafica.h"
#include "services/ui/TFrmGrafica2.h"
#include "support/Soporte.h"

namespace {

class GraficaTest : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::mensajesGrabados().limpiar();
        anterior = instalarElectorArchivo([this](QWidget*) {
            ++preguntas;
            return respuesta;
        });
    }
    void TearDown() override { instalarElectorArchivo(anterior); }

    // The governor chart of a section as the results screen fills it.
    static void llenarSeccion(TFrmGrafica& v) {
        GraficaBarras* g = v.ChartG;
        g->Clear();
        for (int s = 0; s < g->SeriesCount(); ++s)
            for (const char* ano : {"1997", "2003", "2009"}) g->AddPoint(s, 0, QString::fromLatin1(ano));
        g->setTitulo(QStringLiteral("Elección de Gobernador - Sección 0123"));
        g->setValor(0, 0, 1500);
        g->setValor(1, 0, 900);
        g->setValor(3, 0, 480);  // PRI 1997
        g->setValor(3, 2, 510);
        v.mostrarSolo(0);
    }
    static bool tieneColor(const QImage& imagen, const QColor& color) {
        for (int y = 0; y < imagen.height(); y += 2)
            for (int x = 0; x < imagen.width(); x += 2)
                if (imagen.pixelColor(x, y) == color) return true;
        return false;
    }

    QString respuesta;
    int preguntas = 0;
    ElectorArchivo anterior;
    QTemporaryDir carpeta;
};

TEST_F(GraficaTest, SeriesTitulosYColoresDeLasDosVentanas) {
    TFrmGrafica v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Gráfica de Resultados Electorales en la Sección"));
    EXPECT_EQ(v.ChartG->SeriesCount(), 8);
    EXPECT_EQ(v.Chartd->SeriesCount(), 9);
    EXPECT_EQ(v.ChartA->SeriesCount(), 9);
    EXPECT_EQ(v.Chartd->tituloSerie(6), QStringLiteral("NA"));
    EXPECT_EQ(v.ChartG->colorSerie(3), QColor(157, 0, 0));
    EXPECT_EQ(v.ChartG->colorSerie(5), QColor(255, 128, 0));
    EXPECT_EQ(v.Chartd->colorSerie(2), QColor(0, 0, 160));
    EXPECT_EQ(v.Chartd->colorSerie(6), QColor(128, 255, 255));
    EXPECT_EQ(v.ChartA->titulo(), QStringLiteral("Elección de Ayuntamientos"));
    EXPECT_EQ(v.tfXPButton2->toolTip(), v.tfXPButton4->toolTip());

    TFrmGrafica2 v2;
    EXPECT_EQ(v2.windowTitle(), QStringLiteral("Gráfica Comparativa de Resultados por Municipio"));
    EXPECT_EQ(v2.ChartG->SeriesCount(), 3);
    EXPECT_EQ(v2.Chartd->tituloSerie(5), QStringLiteral("2012"));

    llenarSeccion(v);
    EXPECT_EQ(v.ChartG->PointCount(3), 3);
    EXPECT_EQ(v.ChartG->valor(3, 2), 510);
    EXPECT_EQ(v.ChartG->etiquetas(), (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    v.ChartG->setValor(3, 7, 1);  // no such point: ignored
    v.ChartG->setValor(12, 0, 1);
    EXPECT_TRUE(v.Chartd->isHidden());
}

TEST_F(GraficaTest, GuardaLaGraficaVisibleComoMapaDeBits) {
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    struct Caso {
        QString elegido;
        QString escrito;
    };
    const Caso casos[] = {
        {carpeta.filePath(QStringLiteral("seccion")), carpeta.filePath(QStringLiteral("seccion.bmp"))},
        {carpeta.filePath(QStringLiteral("ya.bmp")), carpeta.filePath(QStringLiteral("ya.bmp.bmp"))},
    };
    for (const Caso& c : casos) {
        respuesta = c.elegido;
        v.tfXPButton2->click();
        QImage leida(c.escrito, "BMP");
        ASSERT_FALSE(leida.isNull()) << c.escrito.toStdString();
        EXPECT_EQ(leida.size(), v.ChartG->size());
        EXPECT_TRUE(tieneColor(leida, QColor(157, 0, 0)));  // the PRI bars are drawn
    }
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("seccion"))));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("ya.bmp"))));
    EXPECT_EQ(prueba::mensajesGrabados().textos(),
              QStringList(2, QStringLiteral("Archivo almacenado correctamente...")));
}

TEST_F(GraficaTest, CancelarNoEscribeNadaYSinGraficaVisibleSoloAvisa) {
    TFrmGrafica2 v;
    v.mostrarSolo(1);
    respuesta.clear();
    v.tfXPButton2->click();
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());

    v.mostrarSolo(-1);
    respuesta = carpeta.filePath(QStringLiteral("nada"));
    v.tfXPButton2->click();
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
    EXPECT_EQ(prueba::mensajesGrabados().textos(), QStringList{QStringLiteral("Archivo almacenado correctamente...")});
}

TEST_F(GraficaTest, UnArchivoQueNoSePuedeEscribirSeExplicaYNoSeAnunciaComoGuardado) {
    TFrmGrafica v;
    llenarSeccion(v);
    respuesta = carpeta.filePath(QStringLiteral("no/existe/grafica"));
    v.tfXPButton2->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.at(0).texto.contains(QStringLiteral("grafica.bmp")));
}

TEST_F(GraficaTest, ImprimirSinImpresoraLoDiceYLaVentanaSigue) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    v.tfXPButton4->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    EXPECT_TRUE(v.isVisible());
}

}  // namespace
