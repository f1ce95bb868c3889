// The line chart that the won/lost detail and the section profitability
// window fill once per election kind: the bottom shows exactly the years of
// the points held now, in order; the values written by the points are those
// of the current points only, none covering another; and what is on screen
// after a change of kind is what a chart filled afresh shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "services/ui/GraficaLineas.h"

namespace {

const QStringList kGobernador{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")};
const QStringList kDiputados{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                             QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")};

// Turnout and abstention of a section, as the screens add them.
void llenar(GraficaLineas& g, const QStringList& anos, double base) {
    g.Clear();
    for (int i = 0; i < anos.size(); ++i) {
        g.AddPoint(0, base + i, anos.at(i));
        g.AddPoint(1, 100 - base - i, anos.at(i));
    }
}

struct Grafica : GraficaLineas {
    Grafica() : GraficaLineas(QStringLiteral("GPartAbs"), QStringLiteral("ABSTENCIÓN - PARTICIPACIÓN")) {
        agregarSerie(QStringLiteral("Participación"), QColor(0, 128, 0));
        agregarSerie(QStringLiteral("Abstención"), Qt::black);
        resize(700, 320);
    }
};

QStringList textos(const QVector<marcas_grafica::Marca>& marcas) {
    QStringList t;
    for (const auto& m : marcas) t << m.texto;
    t.sort();
    return t;
}

// What the screen shows of the widget now (the window's backing store).
QImage enPantalla(QWidget& w) {
    QApplication::processEvents();
    return w.screen()->grabWindow(w.winId()).toImage();
}

TEST(GraficaLineas, ElEjeMuestraSoloLosAnosDeLosPuntosActualesEnOrden) {
    Grafica g;
    llenar(g, kDiputados, 40);
    EXPECT_EQ(g.etiquetas(), kDiputados);
    llenar(g, kGobernador, 50);  // the next kind: its three years, not the six of the last one
    EXPECT_EQ(g.etiquetas(), kGobernador);
    ASSERT_EQ(g.PointCount(0), 3);
    EXPECT_EQ(g.etiquetaPunto(0, 2), QStringLiteral("2009"));

    // Years added out of order, after another kind's: in order, each line left to right.
    g.Clear();
    for (const QString& ano : {QStringLiteral("2012"), QStringLiteral("1997"), QStringLiteral("2006")})
        g.AddPoint(0, ano.toDouble() - 1990, ano);
    g.AddPoint(1, 5, QStringLiteral("2000"));
    EXPECT_EQ(g.etiquetas(),
              (QStringList{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2006"), QStringLiteral("2012")}));
    EXPECT_EQ(g.valor(0, 0), 7);
    EXPECT_EQ(g.valor(0, 2), 22);

    // An order set beforehand leaves no empty slot for a year without points.
    g.setEtiquetas(kDiputados);
    llenar(g, kGobernador, 50);
    EXPECT_EQ(g.etiquetas(), kGobernador);

    // Labels that are not years keep the order they came in.
    g.Clear();
    for (const char* edad : {"18 a 24", "25 a 34", "61 o más"}) g.AddPoint(0, 1, QString::fromUtf8(edad));
    EXPECT_EQ(g.etiquetas().last(), QString::fromUtf8("61 o más"));
}

TEST(GraficaLineas, LosValoresEscritosSonLosDeLosPuntosActualesYNoSeCubren) {
    Grafica g;
    g.show();
    g.Clear();
    g.AddPoint(0, 28.99, QStringLiteral("2009"));
    g.AddPoint(1, 71.01, QStringLiteral("2009"));
    QApplication::processEvents();
    g.Clear();
    // Close values on neighbouring years, as the turnout of two kinds.
    const double valores[][2] = {{28.45, 29.1}, {28.9, 28.7}, {30.2, 29.8}};
    for (int i = 0; i < 3; ++i) {
        g.AddPoint(0, valores[i][0], kGobernador.at(i));
        g.AddPoint(1, valores[i][1], kGobernador.at(i));
    }
    QApplication::processEvents();
    const QVector<marcas_grafica::Marca> marcas = g.marcas();
    EXPECT_EQ(textos(marcas), (QStringList{QStringLiteral("28.45"), QStringLiteral("28.7"), QStringLiteral("28.9"),
                                           QStringLiteral("29.1"), QStringLiteral("29.8"), QStringLiteral("30.2")}));
    EXPECT_TRUE(marcas_grafica::sinCubrirse(marcas));
    const QRectF vista = g.mapToScene(g.viewport()->rect()).boundingRect();
    for (const auto& m : marcas) EXPECT_TRUE(vista.contains(m.caja)) << m.texto.toStdString();

    // A hidden series writes nothing.
    g.setSerieVisible(1, false);
    EXPECT_EQ(g.marcas().size(), 3);
}

TEST(GraficaLineas, TrasCambiarDeEleccionLaPantallaEsLaDeUnaGraficaNueva) {
    Grafica cambiada, nueva;
    cambiada.move(0, 0);
    nueva.move(0, 0);
    cambiada.show();
    llenar(cambiada, kDiputados, 28.99);
    QApplication::processEvents();
    llenar(cambiada, kGobernador, 28.45);
    const QImage despues = enPantalla(cambiada);
    cambiada.hide();
    nueva.show();
    llenar(nueva, kGobernador, 28.45);
    const QImage fresca = enPantalla(nueva);
    if (despues.isNull() || fresca.isNull()) GTEST_SKIP() << "this platform gives no picture of the screen";
    EXPECT_TRUE(despues == fresca) << "the screen keeps something of the previous kind";
}

}  // namespace
