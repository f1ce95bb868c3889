// The map player: a document and its data file in, painted colours, labels,
// legend and the clicked key out.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "services/ArchivoDatosMapa.h"
#include "services/Colores.h"
#include "services/ui/TShockwaveFlash.h"

namespace {

// Three areas: two squares side by side and a triangle below them.
const char* const kDocumento = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 300" width="300" height="300">
  <rect x="0" y="0" width="300" height="300" fill="#CCE5FF"/>
  <path id="m1" class="area" data-nombre="Almenara" fill="#FFFFFF" d="M0 0 L100 0 L100 100 L0 100 Z"/>
  <path id="m2" class="area" fill="#FFFFFF" d="M100 0 h100 v100 h-100 z"><title>Río Verde</title></path>
  <polygon id="m3" class="area" data-nombre="Torrealta" fill="#ABCDEF" points="0,150 200,150 100,290"/>
</svg>
)";

// Fixture for the map player: each test gets a temporary folder holding mapa.svg, written from
// kDocumento, and an "xml" subfolder. escribirDatos writes datos.xml there, which the tests expect
// the player to read next to the document.
class MapaWidget : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The "xml" folder must exist before SaveToFile writes into it.
        QDir(dir.path()).mkpath(QStringLiteral("xml"));
        QFile f(ruta(QStringLiteral("mapa.svg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDocumento);
    }
    QString ruta(const QString& r) const { return dir.filePath(r); }
    // Each string becomes one line of the data file exactly as given; the tests pass whole XML
    // tags line by line.
    void escribirDatos(const QStringList& lineas) {
        ArchivoDatosMapa datos;
        for (const QString& l : lineas) datos.Add(l);
        datos.SaveToFile(ruta(QStringLiteral("xml/datos.xml")));
    }
    // A left click at `punto`, as the window system delivers it.
    static void clic(QWidget& w, QPointF punto) {
        const QPointF global = w.mapToGlobal(punto);
        // Press and release are sent straight to the widget, one after the other. The release
        // carries NoButton as its button state because no button is still held.
        QMouseEvent pulsar(QEvent::MouseButtonPress, punto, global, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent soltar(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&w, &pulsar);
        QCoreApplication::sendEvent(&w, &soltar);
    }
    QColor pixel(TShockwaveFlash& w, const QString& area) {
        // grab() renders the widget even when it is not shown. The colour is read at the point the
        // player reports for the area.
        return QColor(w.grab().toImage().pixel(w.puntoDeArea(area).toPoint()));
    }

    QTemporaryDir dir;
};

TEST_F(MapaWidget, PintaCadaAreaConElColorDeSuValorYMuestraTituloYLeyenda) {
    // Three shades c1..c3 and the values m1 = 10 and m2 = 40. The legend below has the ranges
    // "10.00% a 20.00%" and "30.00% a 40.00%", so 10 falls in the first shade and 40 in the third.
    // m3 has no value and is painted white.
    escribirDatos({QStringLiteral("<datos>"), QStringLiteral("<c1>0x84BBFF</c1>"), QStringLiteral("<c2>0x2D8BFF</c2>"),
                   QStringLiteral("<c3>0x0052BA</c3>"), QStringLiteral("<m1>10.00</m1>"), QStringLiteral("<m2>40.00</m2>"),
                   QStringLiteral("<titulo>Diputados & Regidores 2012</titulo>"),
                   QStringLiteral("</datos>")});
    TShockwaveFlash w;
    w.resize(600, 400);
    // The document is named by its old movie name: ".swf" stands for ".svg".
    w.setMovie(ruta(QStringLiteral("mapa.swf")));
    EXPECT_EQ(w.Movie(), ruta(QStringLiteral("mapa.swf")));

    EXPECT_EQ(w.colorDeArea(QStringLiteral("m1")), QColor(0x84BBFF));
    EXPECT_EQ(w.colorDeArea(QStringLiteral("m2")), QColor(0x0052BA));
    EXPECT_EQ(w.colorDeArea(QStringLiteral("m3")), QColor(Qt::white));  // no value
    EXPECT_EQ(pixel(w, QStringLiteral("m1")), QColor(0x84BBFF));
    EXPECT_EQ(pixel(w, QStringLiteral("m2")), QColor(0x0052BA));

    // The name of m2 comes from its <title> child and is followed by the value with "%". m3 has no
    // value, so only its data-nombre is shown.
    EXPECT_EQ(w.descripcionDeArea(QStringLiteral("m2")), QStringLiteral("Río Verde: 40.00%"));
    EXPECT_EQ(w.descripcionDeArea(QStringLiteral("m3")), QStringLiteral("Torrealta"));

    // The picture shown is a well-formed SVG carrying the title (its "&" escaped
    // as SVG needs) and the legend of the three shades.
    const QByteArray svg = w.svgMostrado();
    // readElementText returns the text already unescaped, which is why the title compares against
    // the raw "&".
    QXmlStreamReader r(svg);
    QStringList textos;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("text"))
            textos << r.readElementText();
    // An unescaped "&" in the shown picture would make this parse fail.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Diputados & Regidores 2012")));
    EXPECT_TRUE(textos.contains(QStringLiteral("10.00% a 20.00%")));
    EXPECT_TRUE(textos.contains(QStringLiteral("30.00% a 40.00%")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Sin datos")));
}

TEST_F(MapaWidget, SeccionesPorClaseYPerdidasEnGrises) {
    QFile f(ruta(QStringLiteral("mapa.svg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The ids are renamed to s7 and s1234, so the areas are read as sections. The data uses six
    // shades, and a letter value as well as a digit.
    f.write(QByteArray(kDocumento).replace("id=\"m1\"", "id=\"s7\"").replace("id=\"m2\"", "id=\"s1234\""));
    f.close();
    escribirDatos({QStringLiteral("<datos>"), QStringLiteral("<c1>0xdfdfff</c1>"), QStringLiteral("<c2>0xa4a4ff</c2>"),
                   QStringLiteral("<c3>0x00ccff</c3>"), QStringLiteral("<c4>0x2424AF</c4>"), QStringLiteral("<c5>0x0000A6</c5>"),
                   QStringLiteral("<c6>0x000071</c6>"), QStringLiteral("<mapa>Secciones Ganadas y Perdidas</mapa>"),
                   QStringLiteral("<s7>A</s7>"), QStringLiteral("<s1234>6</s1234>"), QStringLiteral("</datos>")});
    TShockwaveFlash w;
    w.resize(500, 400);
    w.setMovie(ruta(QStringLiteral("mapa.svg")));
    // The digit 6 selects the sixth shade and is described as won above 50%. The letter A gets a
    // grey and is described as lost, 0% to 10%.
    EXPECT_EQ(w.colorDeArea(QStringLiteral("s1234")), QColor(0x000071));
    EXPECT_EQ(w.colorDeArea(QStringLiteral("s7")), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(w.descripcionDeArea(QStringLiteral("s1234")), QStringLiteral("Río Verde: Ganada, Más de 50%"));
    EXPECT_EQ(w.descripcionDeArea(QStringLiteral("s7")), QStringLiteral("Almenara: Perdida, 0% a 10%"));
}

TEST_F(MapaWidget, SinDatosConservaLosColoresDelDocumentoYElClicDaLaClave) {
    TShockwaveFlash w;
    w.resize(400, 400);
    w.show();
    // The document is loaded while the player is stopped, then the player is started. Clicks are
    // answered only once it plays.
    w.Stop();
    w.setMovie(ruta(QStringLiteral("mapa.svg")));
    w.Play();
    EXPECT_EQ(w.colorDeArea(QStringLiteral("m3")), QColor(0xABCDEF));
    EXPECT_EQ(pixel(w, QStringLiteral("m3")), QColor(0xABCDEF));

    QStringList clics;
    // Each answered click sends FSCommand with the area's id as its argument.
    QObject::connect(&w, &TShockwaveFlash::FSCommand, [&](const QString&, const QString& args) { clics << args; });
    clic(w, w.puntoDeArea(QStringLiteral("m3")));
    clic(w, QPointF(w.width() - 2, w.height() - 2));  // outside every area
    EXPECT_EQ(clics, QStringList{QStringLiteral("m3")});

    // From the keyboard: the arrows go through the areas in order, Return chooses.
    QKeyEvent derecha(QEvent::KeyPress, Qt::Key_Right, {}), izquierda(QEvent::KeyPress, Qt::Key_Left, {}),
        intro(QEvent::KeyPress, Qt::Key_Return, {});
    // The arrows move the choice among the areas and Return sends the chosen one. After left,
    // left, right, the choice is m3, so the list grows to two "m3" entries.
    for (QKeyEvent* tecla : {&izquierda, &izquierda, &derecha, &intro}) QCoreApplication::sendEvent(&w, tecla);
    EXPECT_EQ(clics, QStringList({QStringLiteral("m3"), QStringLiteral("m3")}));
    // The accessible description follows the chosen area's name.
    EXPECT_EQ(w.accessibleDescription(), QStringLiteral("Torrealta"));

    // Stopped, the map no longer answers clicks.
    w.Stop();
    clic(w, w.puntoDeArea(QStringLiteral("m1")));
    QCoreApplication::sendEvent(&w, &intro);
    // Neither the click nor Return sent anything after Stop.
    EXPECT_EQ(clics.size(), 2);
}

TEST_F(MapaWidget, UnArchivoEscritoTrasLaCargaSeMuestraAlVolverAlBucle) {
    TShockwaveFlash w;
    w.setMovie(ruta(QStringLiteral("mapa.svg")));
    // At load time there is no data file, so the document's own white is shown.
    EXPECT_EQ(w.colorDeArea(QStringLiteral("m1")), QColor(0xFFFFFF));
    escribirDatos({QStringLiteral("<datos>"), QStringLiteral("<c1>0x84BBFF</c1>"), QStringLiteral("<m1>5</m1>"),
                   QStringLiteral("</datos>")});
    // The data file is written after loading. Running the event loop lets the player notice it:
    // value 5 with the single shade c1 gives c1.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.colorDeArea(QStringLiteral("m1")), QColor(0x84BBFF));
}

TEST_F(MapaWidget, UnDocumentoQueNoExisteDejaElReproductorVacio) {
    TShockwaveFlash w;
    w.resize(200, 200);
    w.setMovie(ruta(QStringLiteral("no-existe.svg")));
    // Movie() keeps the path that was asked for even though the document could not be read.
    EXPECT_EQ(w.Movie(), ruta(QStringLiteral("no-existe.svg")));
    EXPECT_FALSE(w.documento().valido());
    EXPECT_TRUE(w.svgMostrado().isEmpty());
    EXPECT_FALSE(w.Playing());
    // The empty player paints white.
    EXPECT_EQ(QColor(w.grab().toImage().pixel(100, 100)), QColor(Qt::white));
}

}  // namespace

namespace {

// Every label of a painted area reads at 4.5:1 or more on its area's colour,
// whatever the colour: the flipped-sections map's pure blue and red, the
// volatility classes' reds, a pale and a mid grey; the printed copy too.
TEST_F(MapaWidget, CadaEtiquetaContrastaConSuAreaAlMenosCuatroYMedioAUno) {
    const QList<QColor> fondos{QColor(0x0000FF), QColor(0xFF0000), QColor(0xFF2727), QColor(0xCC0000),
                               QColor(0xFFFF00), QColor(0xC8C8C8), QColor(0x808080), QColor(0x00A800)};
    for (const QColor& fondo : fondos) {
        QFile f(ruta(QStringLiteral("mapa.svg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Adds to m1 a white halo and a dark label, both with the text "1". The player may
        // recolour them or hide the halo for each background.
        f.write(QByteArray(kDocumento).replace(
            "</svg>",
            R"(<text class="halo" x="50" y="50" data-area="m1" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="2">1</text>
  <text class="etiqueta" x="50" y="50" data-area="m1" fill="#1E2A36">1</text>
</svg>
)"));
        f.close();
        // name() gives "#rrggbb"; dropping the "#" and upper-casing gives the data file's
        // "0xRRGGBB" form, for example 0x0000FF.
        const QString color = QStringLiteral("0x") + fondo.name().mid(1).toUpper();
        // c1 and c2 both carry the background, so m1 with value 5 gets that colour whichever shade
        // the value selects.
        escribirDatos({QStringLiteral("<datos>"), QStringLiteral("<c1>") + color + QStringLiteral("</c1>"),
                       QStringLiteral("<c2>") + color + QStringLiteral("</c2>"), QStringLiteral("<m1>5</m1>"),
                       QStringLiteral("<m2>5</m2>"), QStringLiteral("</datos>")});
        TShockwaveFlash w;
        w.resize(400, 400);
        w.setMovie(ruta(QStringLiteral("mapa.svg")));
        ASSERT_EQ(w.colorDeArea(QStringLiteral("m1")), fondo);
        QXmlStreamReader r(w.svgMostrado());
        int etiquetas = 0;
        bool haloVisible = false;
        QColor tinta;
        // Only the text elements tied to m1 are read. A halo whose opacity is "0" counts as
        // hidden.
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("text")) continue;
            const auto a = r.attributes();
            if (a.value(QLatin1String("data-area")) != QLatin1String("m1")) continue;
            if (a.value(QLatin1String("class")) == QLatin1String("halo")) {
                haloVisible = a.value(QLatin1String("opacity")) != QLatin1String("0");
            } else {
                tinta = QColor(a.value(QLatin1String("fill")).toString());
                ++etiquetas;
            }
        }
        ASSERT_EQ(etiquetas, 1);
        // The text itself (the halo only where the dark ink stays).
        EXPECT_GE(contraste(tinta, fondo), 4.5) << fondo.name().toStdString() << " " << tinta.name().toStdString();
        // A shown halo is allowed only when the label keeps the document's dark ink; any other ink
        // must reach the ratio on its own.
        if (haloVisible) {
            EXPECT_EQ(tinta, QColor(0x1E2A36)) << fondo.name().toStdString();
        }
    }
    // The ratios of the WCAG's own examples.
    EXPECT_NEAR(contraste(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contraste(QColor(0x0000FF), Qt::white), 8.59, 0.01);
    EXPECT_NEAR(contraste(QColor(0xFF0000), Qt::white), 4.0, 0.01);
}

}  // namespace
