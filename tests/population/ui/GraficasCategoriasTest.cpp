// The census charts of the profiles: every category keeps its own place (the
// appliances chart's two "No Esp."), a pie's small slices have their labels
// out on a leader line without covering each other, and after a change of
// row the values written are the new row's only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QSet>

#include "population/Poblacion.h"
#include "population/ui/GraficaCategorias.h"

namespace {

poblacion::Grafica definicion(const QVector<poblacion::Grafica>& lista, const QString& nombre) {
    for (const poblacion::Grafica& g : lista)
        if (g.nombre == nombre) return g;
    ADD_FAILURE() << "no chart " << nombre.toStdString();
    return lista.first();
}

TEST(GraficasCategorias, LosDosNoEspecificadoDeLosElectrodomesticosTienenSuLugar) {
    GraficaCategorias g(definicion(poblacion::graficasVivienda(), QStringLiteral("GVElectrodomesticos")));
    g.resize(700, 320);
    g.show();
    g.mostrar({310, 4, 6, 290, 270, 200, 90, 3, 6});
    QApplication::processEvents();
    const QStringList categorias = g.categoriasDibujadas();
    ASSERT_EQ(categorias.size(), 9);
    EXPECT_EQ(QSet<QString>(categorias.begin(), categorias.end()).size(), 9);
    EXPECT_EQ(categorias.at(8).trimmed().remove(QChar(0x200B)), QStringLiteral("No Esp."));
    const QVector<marcas_grafica::Marca> marcas = g.cajasMarcas();
    ASSERT_EQ(marcas.size(), 9);
    // The last bar stands at its own place, right of "Ninguno", inside the plot.
    EXPECT_GT(marcas.at(8).tope.x(), marcas.at(7).tope.x() + 10);
    EXPECT_LT(marcas.at(8).tope.x(), g.chart()->plotArea().right());
    EXPECT_TRUE(marcas_grafica::sinCubrirse(marcas));
}

TEST(GraficasCategorias, LasRebanadasPequenasLlevanSuEtiquetaFueraSinCubrirse) {
    GraficaCategorias g(definicion(poblacion::graficasPoblacion(), QStringLiteral("GPAlfabetas")));
    g.resize(900, 600);
    g.show();
    g.mostrar({9500, 30, 25});  // two slivers side by side
    QApplication::processEvents();
    const QVector<marcas_grafica::Marca> marcas = g.cajasMarcas();
    ASSERT_EQ(marcas.size(), 3);
    EXPECT_FALSE(marcas.at(0).conGuia) << "the large slice holds its label";
    EXPECT_TRUE(marcas.at(1).conGuia);
    EXPECT_TRUE(marcas.at(2).conGuia);
    EXPECT_TRUE(marcas_grafica::sinCubrirse(marcas));
    const QRectF vista = g.mapToScene(g.viewport()->rect()).boundingRect();
    for (const auto& m : marcas) EXPECT_TRUE(vista.contains(m.caja)) << m.texto.toStdString();

    // In a small panel no label fits its slice: all go out, none covering another, all seen.
    g.resize(420, 300);
    QApplication::processEvents();
    const QVector<marcas_grafica::Marca> pequenas = g.cajasMarcas();
    EXPECT_TRUE(marcas_grafica::sinCubrirse(pequenas));
    for (const auto& m : pequenas) EXPECT_TRUE(m.conGuia) << m.texto.toStdString();
}

TEST(GraficasCategorias, OtraFilaSoloMuestraSusValores) {
    GraficaCategorias g(definicion(poblacion::graficasVivienda(), QStringLiteral("GVCuartos")));
    g.resize(500, 300);
    g.show();
    g.mostrar({3.39, 1.81});
    QApplication::processEvents();
    g.mostrar({1.5, 1.25});
    QApplication::processEvents();
    QStringList textos;
    for (const auto& m : g.cajasMarcas()) textos << m.texto;
    EXPECT_EQ(textos, (QStringList{QLocale().toString(1.5, 'f', 2), QLocale().toString(1.25, 'f', 2)}));
    g.limpiar();
    EXPECT_TRUE(g.cajasMarcas().isEmpty());
}

}  // namespace
