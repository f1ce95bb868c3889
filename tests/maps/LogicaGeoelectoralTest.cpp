// Geo-electoral information without widgets: the printed report by position
// and the column behind every box.

#include <gtest/gtest.h>

#include "maps/Geoelectoral.h"

namespace {

// The cells of the table row that follows the line `etiqueta`, up to its "</tr>".
QStringList celdasTras(const QStringList& lineas, const QString& etiqueta, int desde = 0) {
    QStringList celdas;
    for (int i = int(lineas.indexOf(etiqueta, desde)) + 1; i > 0 && i < lineas.size(); ++i) {
        if (lineas[i] == QLatin1String("   </tr>")) break;
        celdas << lineas[i];
    }
    return celdas;
}

TEST(Geoelectoral, InformePorPosicionConLasFilasDe2009) {
    QStringList valores;
    for (int p = 0; p <= 120; ++p) valores << QStringLiteral("v%1").arg(p);
    valores[1] = QStringLiteral("Río <Verde> & Sur");
    const QStringList l = geoelectoral::lineasInforme(valores);

    EXPECT_EQ(l.mid(0, 3), QStringList({QStringLiteral(" <div id=\"title\">"), QStringLiteral("Río <Verde> & Sur"),
                                        QStringLiteral(" </div>")}));
    EXPECT_EQ(l.count(QStringLiteral("<table class=\"reporte\">")), 6);
    const QString celda = QStringLiteral("     <td class=\"blanca\">%1</td>");
    const QString vacia = QStringLiteral("     <td class=\"blanca\">&nbsp;</td>");

    const QStringList secciones2009 = celdasTras(l, QStringLiteral("     <td class=\"blanca\">2009</th>"));
    EXPECT_EQ(secciones2009, QStringList({celda.arg(QStringLiteral("v40")), celda.arg(QStringLiteral("v41")), vacia,
                                          celda.arg(QStringLiteral("v42"))}));
    const int casillas = int(l.indexOf(QStringLiteral("   <caption>Casillas Electorales</caption>")));
    const int conteo2009 = int(l.indexOf(QStringLiteral("     <td class=\"blanca\">2009</th>"), casillas));
    EXPECT_EQ(celdasTras(l, l[conteo2009], conteo2009).size(), 5);
    const QStringList porcentajes2009 = celdasTras(l, QStringLiteral("     <td class=\"blanca\">&nbsp;</th>"), conteo2009);
    EXPECT_EQ(porcentajes2009, QStringList({celda.arg(QStringLiteral("v89")), celda.arg(QStringLiteral("v90")),
                                            celda.arg(QStringLiteral("v91")), celda.arg(QStringLiteral("v92")), vacia,
                                            vacia}));
    EXPECT_EQ(l.mid(l.size() - 3), QStringList({QStringLiteral("\t\t\t\t</div>"), QStringLiteral("  </body>"),
                                                QStringLiteral("</html>")}));
    // Nothing past position 92 is printed, and no row means empty cells throughout.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("v93")));
    for (const QString& linea : geoelectoral::lineasInforme({}))
        EXPECT_FALSE(linea.contains(QStringLiteral("\">v"))) << linea.toStdString();
}

TEST(Geoelectoral, CadaCajaConSuColumna) {
    const auto& cajas = geoelectoral::cajas();
    ASSERT_EQ(cajas.size(), 7 + 5 + 11 + 11 + 15 + 39);
    auto columna = [&](const char* caja) {
        for (const auto& c : cajas)
            if (c.caja == QLatin1String(caja)) return c.columna;
        return QString();
    };
    EXPECT_EQ(columna("NxPE1"), QStringLiteral("c2"));
    EXPECT_EQ(columna("NxPL11"), QStringLiteral("c35"));
    EXPECT_EQ(columna("NxPS15"), QStringLiteral("c50"));
    EXPECT_EQ(columna("LPC3"), QStringLiteral("c82"));
    EXPECT_EQ(columna("NXPC12"), QStringLiteral("c93"));
    EXPECT_EQ(columna("NxPC13"), QStringLiteral("c97"));
    EXPECT_EQ(columna("LPC17"), QStringLiteral("c114"));
}

}  // namespace
