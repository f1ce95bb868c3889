// Winner codes, statements and page lines of the winning option, without widgets.

#include <gtest/gtest.h>

#include "maps/OpcionPolitica.h"

TEST(LogicaOpcion, NombresDeLosCodigosDeGanador) {
    EXPECT_EQ(opcion::nombreGanador(0), QStringLiteral("PAN"));
    EXPECT_EQ(opcion::nombreGanador(3), QStringLiteral("'C"));
    EXPECT_EQ(opcion::nombreGanador(opcion::kSinDatos), QStringLiteral("N.D."));
    EXPECT_EQ(opcion::nombreGanador(20), QStringLiteral("PAN-NA"));
    EXPECT_TRUE(opcion::nombreGanador(21).isEmpty());
    EXPECT_TRUE(opcion::nombreGanador(-1).isEmpty());
}

TEST(LogicaOpcion, ConsultaDeUnMunicipioODelEstado) {
    const QString campos = QStringLiteral(
        " select seccion,g1997,g2003,g2009,d1997,d2000,d2003,d2006,d2009,d2012,a1997,a2000,a2003,a2006,a2009,a2012 "
        "from opc_politica");
    EXPECT_EQ(opcion::sqlOpciones(7), campos + QStringLiteral(" where municipio=7 order by municipio,seccion"));
    EXPECT_EQ(opcion::sqlOpciones(0), campos + QStringLiteral(" order by municipio,seccion"));
}

TEST(LogicaOpcion, FilaDelReporteConSeccionYQuinceImagenes) {
    QStringList codigos;
    for (int i = 0; i < 15; ++i) codigos << QString::number(i + 6);
    const QStringList l = opcion::lineasFila(QStringLiteral("0012"), codigos, false);
    ASSERT_EQ(l.size(), 18);
    EXPECT_EQ(l.at(1), QStringLiteral("  <td class=\"blanca\">0012</td>"));
    EXPECT_EQ(l.at(16), QStringLiteral("  <td class=\"blanca\"><img src=\"images/opg/20.jpg\"></td>"));
    EXPECT_EQ(opcion::lineasFila(QStringLiteral("0013"), codigos, true).at(2),
              QStringLiteral("  <td class=\"resaltada\"><img src=\"images/opg/6.jpg\"></td>"));
}
