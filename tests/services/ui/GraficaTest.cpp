// The chart windows: filled as the callers fill them, saved to a bitmap that
// is read back, the save cancelled or refused, printing without a printer.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/TFrmGrafica.h"
#include "services/ui/TFrmGrafica2.h"
#include "support/Ayudas.h"
#include "support/Soporte.h"

namespace {

// Fixture shared by the chart-window tests: each test starts with an empty record of message boxes
// and with the file chooser replaced by a lambda that counts how often it is opened and answers
// with `respuesta`, read at the moment of each click.
class GraficaTest : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::mensajesGrabados().limpiar();
        // The installed chooser captures `this`, so a test steers each save by setting `respuesta`
        // before clicking. An empty answer is taken as a cancel, as the cancel test shows: the
        // chooser is asked once and nothing is written.
        anterior = instalarElectorArchivo([this](QFileDialog&) {
            ++preguntas;
            return respuesta;
        });
    }
    // instalarElectorArchivo hands back the chooser it replaces, and SetUp keeps it in `anterior`.
    // Putting it back here stops the lambda that captures this fixture from staying installed
    // after the fixture is gone.
    void TearDown() override { instalarElectorArchivo(anterior); }

    // The governor chart of a section as the results screen fills it.
    static void llenarSeccion(TFrmGrafica& v) {
        // Fills the chart the way the results screen does. It first adds a zero point for every
        // series and year, then sets some values by (series, point index). Points follow the order
        // they were added, so index 0 is 1997 and index 2 is 2009.
        GraficaBarras* g = v.ChartG;
        g->Clear();
        for (int s = 0; s < g->SeriesCount(); ++s)
            for (const char* ano : {"1997", "2003", "2009"}) g->AddPoint(s, 0, QString::fromLatin1(ano));
        g->setTitulo(QStringLiteral("Elección de Gobernador - Sección 0123"));
        g->setValor(0, 0, 1500);
        g->setValor(1, 0, 900);
        g->setValor(3, 0, 480);  // PRI 1997
        g->setValor(3, 2, 510);
        // Leaves only the first chart shown; the test below checks that Chartd is hidden after
        // this call.
        v.mostrarSolo(0);
    }
    // Looks at every second pixel in both directions, a quarter of the image. That is enough to
    // find a filled bar of one exact colour, but a one-pixel feature could be missed.
    static bool tieneColor(const QImage& imagen, const QColor& color) {
        for (int y = 0; y < imagen.height(); y += 2)
            for (int x = 0; x < imagen.width(); x += 2)
                if (imagen.pixelColor(x, y) == color) return true;
        return false;
    }

    // Path the installed chooser returns; empty means the user cancelled.
    QString respuesta;
    int preguntas = 0;
    ElectorArchivo anterior;
    // Each test writes into its own temporary folder, so emptiness and file-list checks see only
    // that test's files.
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
    // The point index 7 lies past the three points of series 3, and series 12 lies past the eight
    // series; both calls must leave the chart unchanged and must not crash.
    v.ChartG->setValor(3, 7, 1);  // no such point: ignored
    v.ChartG->setValor(12, 0, 1);
    EXPECT_TRUE(v.Chartd->isHidden());
}

TEST_F(GraficaTest, LasVentanasCubrenLaPantalla) {
    TFrmGrafica v;
    TFrmGrafica2 v2;
    for (QDialog* d : std::initializer_list<QDialog*>{&v, &v2}) {
        SCOPED_TRACE(d->objectName().toStdString());
        // The whole screen is asked for also where no window manager maximises (a bare X server).
        EXPECT_EQ(d->geometry(), d->screen()->availableGeometry());
        d->show();
        QCoreApplication::processEvents();  // the window system's answer to the maximising
        EXPECT_TRUE(d->isMaximized());
        EXPECT_EQ(d->frameGeometry(), d->screen()->availableGeometry());
    }
}

TEST_F(GraficaTest, LosValoresDeBarrasVecinasPequenasNoSeCubren) {
    // A section's deputies history: small neighbouring bars of like height
    // (2003: 101 and 90; 2012: 25, 25 and 23) beside the tall roll.
    TFrmGrafica v;
    GraficaBarras* g = v.Chartd;
    const QStringList anos{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                           QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")};
    // One row per year and one column per series, so 6 × 9 = 54 values, and so 54 value labels are
    // expected below.
    const double valores[6][9] = {
        {1850, 1020, 310, 402, 120, 0, 0, 30, 12},   {1900, 980, 356, 380, 101, 15, 0, 41, 20},
        {1960, 1105, 402, 371, 96, 101, 90, 22, 8}, {2010, 1190, 388, 420, 160, 28, 33, 25, 14},
        {2105, 1012, 330, 365, 140, 36, 45, 31, 19}, {2230, 1240, 410, 455, 170, 44, 25, 25, 23},
    };
    for (int s = 0; s < g->SeriesCount(); ++s)
        for (int a = 0; a < anos.size(); ++a) g->AddPoint(s, valores[a][s], anos[a]);
    v.mostrarSolo(1);
    v.show();
    QCoreApplication::processEvents();

    const QVector<GraficaBarras::MarcaValor> marcas = g->marcas();
    // Exactly one label per bar, including the bars whose value is 0.
    ASSERT_EQ(marcas.size(), 6 * 9);
    const QRectF vista = g->mapToScene(g->viewport()->rect()).boundingRect();
    int elevadas = 0;
    for (int i = 0; i < marcas.size(); ++i) {
        const auto& m = marcas[i];
        SCOPED_TRACE(m.texto.toStdString());
        EXPECT_TRUE(vista.contains(m.caja));                  // seen whole
        EXPECT_NEAR(m.caja.center().x(), m.tope.x(), 0.5);  // over its own bar
        EXPECT_LT(m.caja.bottom(), m.tope.y());              // never on the bar
        // A label more than 4 scene units above its own bar counts as lifted clear of a neighbour.
        // The check at the end requires at least one, so the data really forces the stacking case.
        if (m.tope.y() - m.caja.bottom() > 4) ++elevadas;
        // Each pair is compared once (j > i): 54 × 53 / 2 = 1431 checks.
        for (int j = i + 1; j < marcas.size(); ++j)
            EXPECT_FALSE(m.caja.intersects(marcas[j].caja)) << "covers " << marcas[j].texto.toStdString();
    }
    EXPECT_GT(elevadas, 0) << "the case should have values that do not fit side by side";
}

TEST_F(GraficaTest, GuardaLaGraficaVisibleEnElFormatoDeSuNombre) {
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    struct Caso {
        QString elegido;
        QString escrito;
    };
    // A name with no extension gets ".png" added. A name already ending in ".bmp" is written as it
    // stands.
    const Caso casos[] = {
        {carpeta.filePath(QStringLiteral("seccion")), carpeta.filePath(QStringLiteral("seccion.png"))},
        {carpeta.filePath(QStringLiteral("ya.bmp")), carpeta.filePath(QStringLiteral("ya.bmp"))},
    };
    for (const Caso& c : casos) {
        respuesta = c.elegido;
        v.tfXPButton2->click();
        QImage leida(c.escrito);
        ASSERT_FALSE(leida.isNull()) << c.escrito.toStdString();
        // The saved bitmap has ChartG's size: only the visible chart is captured, not the whole
        // window.
        EXPECT_EQ(leida.size(), v.ChartG->size());
        EXPECT_TRUE(tieneColor(leida, QColor(157, 0, 0)));  // the PRI bars are drawn
    }
    // Nothing is left under the bare chosen name, and the ".bmp" name gets no second extension.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("seccion"))));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("ya.bmp.bmp"))));
    EXPECT_EQ(prueba::mensajesGrabados().textos(),
              QStringList(2, QStringLiteral("Archivo almacenado correctamente...")));
}

// With chart 1 shown, cancelling opens the chooser once and writes no file or box. With
// mostrarSolo(-1), so no chart is shown, a chosen path still writes nothing, yet the success
// message still appears.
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
    // The folders in this path do not exist, so the write must fail. The one error box names the
    // file with its added ".png", and no success box follows.
    respuesta = carpeta.filePath(QStringLiteral("no/existe/grafica"));
    v.tfXPButton2->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.at(0).texto.contains(QStringLiteral("grafica.png")));
}

// An existing file is replaced only when the user says so, and whole: a full
// disk leaves the earlier picture as it was and no part file beside it.
TEST_F(GraficaTest, GuardarSobreUnArchivoPreguntaYNuncaDejaUnaImagenCortada) {
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    const QString archivo = carpeta.filePath(QStringLiteral("grafica.png"));
    // Reads the file's current bytes, or gives an empty array when it cannot be opened.
    const auto contenido = [&] {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // A plain-text file planted under the target name shows whether a later save touched it.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("la imagen anterior");
    f.close();
    // The answer has no extension, so it resolves to the existing grafica.png and triggers the
    // replace question.
    respuesta = carpeta.filePath(QStringLiteral("grafica"));

    // Declining the confirmation leaves the earlier bytes in place, and the confirmation box is
    // the only box shown.
    prueba::mensajesGrabados().respuesta = false;
    v.tfXPButton2->click();
    EXPECT_EQ(contenido(), QByteArray("la imagen anterior"));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("confirmar"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas[0].texto.contains(archivo));

    prueba::mensajesGrabados().limpiar();
    prueba::mensajesGrabados().respuesta = true;
    {
        // The full disk lasts only for this scope, so the failure covers just this one click.
        prueba::DiscoLleno lleno;
        v.tfXPButton2->click();
    }
    EXPECT_EQ(contenido(), QByteArray("la imagen anterior"));
    // Hidden files are listed too, so a leftover partial or temporary file starting with a dot
    // would also fail the check.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grafica.png")});
    // Two boxes: first the confirmation, then the out-of-space error, whose text is checked word
    // for word.
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 2);
    EXPECT_EQ(prueba::mensajesGrabados().cajas[1].texto,
              QStringLiteral("No se puede escribir el archivo \"%1\": No hay espacio en el disco.").arg(archivo));

    prueba::mensajesGrabados().limpiar();
    // `respuesta` on the message record is still true, so this third click confirms and writes a
    // readable PNG over the planted text.
    v.tfXPButton2->click();
    EXPECT_FALSE(QImage(archivo, "PNG").isNull());
    EXPECT_EQ(prueba::mensajesGrabados().textos().last(), QStringLiteral("Archivo almacenado correctamente..."));
}

// The picture is in the format its name says, PNG when it says none; the
// dialog proposes the chart's title as the name.
TEST_F(GraficaTest, GuardarEscribeElFormatoQueDiceLaExtension) {
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    QString propuesto;
    // Replaces the fixture's chooser for this test only; TearDown still restores the chooser saved
    // in SetUp.
    instalarElectorArchivo([&](QFileDialog& d) {
        propuesto = QFileInfo(d.selectedFiles().value(0)).fileName();
        return respuesta;
    });
    const struct {
        const char* respuesta;
        const char* archivo;
        QByteArray firma;
    } casos[] = {
        {"sin_extension", "sin_extension.png", QByteArray("\x89PNG")},
        {"x.png", "x.png", QByteArray("\x89PNG")},
        {"x.jpg", "x.jpg", QByteArray("\xFF\xD8\xFF")},
        {"x.bmp", "x.bmp", QByteArray("BM")},
        {"x.v2", "x.v2.png", QByteArray("\x89PNG")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        respuesta = carpeta.filePath(QLatin1String(c.respuesta));
        v.tfXPButton2->click();
        QFile f(carpeta.filePath(QLatin1String(c.archivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Each format is recognised by the leading bytes of the written file, not by its name.
        EXPECT_TRUE(f.readAll().startsWith(c.firma));
    }
    // Proposed name traced from the shown values: window title + " - " + chart title + ".png".
    EXPECT_EQ(propuesto, QStringLiteral("Gráfica de Resultados Electorales en la Sección - Elección de Gobernador - Sección 0123.png"));
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("x.png.bmp"))));
}

// Opened from a screen whose query is named, the picture is named after the
// screen and the chart's own title, which already says the election and the
// party: never both, never the query twice.
TEST_F(GraficaTest, ElNombrePropuestoEsLaPantallaYElTituloDeLaGrafica) {
    QWidget pantalla;
    // Attaches a screen name and the query's (field, value) pairs to the parent widget; the chart
    // window created with this parent reads them when it proposes a name.
    contexto_salida::fijar(&pantalla, {QStringLiteral("Comparativo de Resultados"),
                                       {{QStringLiteral("Elección"), QStringLiteral("GOBERNADOR")},
                                        {QStringLiteral("Partido"), QStringLiteral("PAN")}}});
    TFrmGrafica v(&pantalla);
    llenarSeccion(v);
    QString propuesto;
    instalarElectorArchivo([&](QFileDialog& d) {
        propuesto = QFileInfo(d.selectedFiles().value(0)).fileName();
        // Answering with an empty path cancels, so only the proposed name is recorded and nothing
        // is written.
        return QString();
    });
    v.tfXPButton2->click();
    EXPECT_EQ(propuesto, QStringLiteral("Comparativo de Resultados - Elección de Gobernador - Sección 0123.png"));

    v.ChartG->setTitulo(QString());  // an untitled chart: the query names it
    v.tfXPButton2->click();
    // With no chart title, the query values are joined in their order: "GOBERNADOR - PAN" after
    // the screen name.
    EXPECT_EQ(propuesto, QStringLiteral("Comparativo de Resultados - GOBERNADOR - PAN.png"));
}

TEST_F(GraficaTest, ImprimirSinImpresoraLoDiceYLaVentanaSigue) {
    // The test runs only where no default printer exists, because that is the path it checks.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    TFrmGrafica v;
    llenarSeccion(v);
    v.show();
    v.tfXPButton4->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    // A failed print shows one error box and leaves the window open.
    EXPECT_TRUE(v.isVisible());
}

}  // namespace
