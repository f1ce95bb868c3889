// Geo-electoral information without widgets: the printed report by position
// and the column behind every box.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "maps/Geoelectoral.h"

namespace {

// One printed table: its caption and its rows, each the texts of its cells.
struct TablaInforme {
    // The caption's text exactly as written between the caption tags, so escapes such as &amp;
    // stay as entities.
    QString titulo;
    // One entry per tr line in page order; the tests treat the first entry as the heading row and
    // compare the others with its width.
    QList<QStringList> filas;
};

// The tables of the page's body lines, as a browser would lay them out.
QList<TablaInforme> tablasInforme(const QStringList& lineas) {
    // Both patterns are anchored to the exact indentation that lineasInforme writes (three spaces
    // before a caption, five before a cell), so a line indented differently is ignored instead of
    // being read as content; a cell may be td or th with any attributes.
    static const QRegularExpression caption(QStringLiteral("^   <caption>(.*)</caption>$"));
    static const QRegularExpression celda(QStringLiteral("^     <t[dh][^>]*>(.*)</t[dh]>$"));
    QList<TablaInforme> tablas;
    for (const QString& l : lineas) {
        // Captions, rows and cells always attach to the latest table and row opened, so the lines
        // must open a table before its caption and a row before its cells; closing tags are not
        // tracked at all.
        if (l == QLatin1String("<table class=\"reporte\">")) tablas.append(TablaInforme{});
        else if (const auto m = caption.match(l); m.hasMatch()) tablas.last().titulo = m.captured(1);
        else if (l == QLatin1String("   <tr>")) tablas.last().filas.append(QStringList{});
        else if (const auto c = celda.match(l); c.hasMatch()) tablas.last().filas.last() << c.captured(1);
    }
    // Tables come back in the order they appear on the page, which is why the test below can reach
    // them by position.
    return tablas;
}

// Every position is filled with a text that names it, so each printed cell shows which position it
// came from.
TEST(Geoelectoral, InformeCadaCifraBajoSuEncabezadoYCadaFilaConLasColumnasDeSuTabla) {
    QStringList valores;
    // Positions 0 to 120 give 121 values, more than the report reads, so the check on v93 below
    // can show where printing stops.
    for (int p = 0; p <= 120; ++p) valores << QStringLiteral("v%1").arg(p);
    // Position 1 becomes the title, and its <, > and & must come out as entities in the second
    // line of the output.
    valores[1] = QStringLiteral("Río <Verde> & Sur");
    const QStringList l = geoelectoral::lineasInforme(valores);

    EXPECT_EQ(l.mid(0, 3), QStringList({QStringLiteral(" <div id=\"title\">"), QStringLiteral("Río &lt;Verde&gt; &amp; Sur"),
                                        QStringLiteral(" </div>")}));
    // The page ends with the same closing lines the other writers use, the div closed before body
    // and html.
    EXPECT_EQ(l.mid(l.size() - 3), QStringList({QStringLiteral("\t\t\t\t</div>"), QStringLiteral("  </body>"),
                                                QStringLiteral("</html>")}));
    const QList<TablaInforme> tablas = tablasInforme(l);
    // ASSERT stops the test here, because the lookups below index the tables by position and would
    // run past the end of a shorter list.
    ASSERT_EQ(tablas.size(), 6);
    // Columns without a figure are still printed as &nbsp; cells, so every row has as many cells
    // as its table's heading row.
    for (const TablaInforme& t : tablas)
        for (int f = 1; f < t.filas.size(); ++f)
            EXPECT_EQ(t.filas[f].size(), t.filas[0].size()) << t.titulo.toStdString() << ", row " << f;

    // 2009 counts urban and non-urban sections only: each figure under its heading.
    const TablaInforme& secciones = tablas[4];
    ASSERT_EQ(secciones.filas.size(), 4);
    // Cell texts are compared raw, so the heading carries its entity for the ñ.
    EXPECT_EQ(secciones.filas[0], QStringList({QStringLiteral("A&ntilde;o"), QStringLiteral("Urbanas"), QStringLiteral("Rurales"),
                                               QStringLiteral("No Urbanas"), QStringLiteral("Mixtas"), QStringLiteral("Total")}));
    // Positions 32 to 35 fill four of the five value columns; "No Urbanas" stays blank because
    // that period has no such count.
    EXPECT_EQ(secciones.filas[1], QStringList({QStringLiteral("1997-2003"), QStringLiteral("v32"), QStringLiteral("v33"),
                                               QStringLiteral("&nbsp;"), QStringLiteral("v34"), QStringLiteral("v35")}));
    // For 2009 the three figures 40, 41 and 42 go under Urbanas, No Urbanas and Total, with
    // Rurales and Mixtas left blank.
    EXPECT_EQ(secciones.filas[3], QStringList({QStringLiteral("2009"), QStringLiteral("v40"), QStringLiteral("&nbsp;"),
                                               QStringLiteral("v41"), QStringLiteral("&nbsp;"), QStringLiteral("v42")}));
    // The stations of 2009, with "Extraordinarias Contiguas": counts, then shares without a total.
    const TablaInforme& casillas = tablas[5];
    ASSERT_EQ(casillas.filas.size(), 9);
    // Row 7 is the 2009 counts row, positions 84 to 88 in all five value columns.
    EXPECT_EQ(casillas.filas[7], QStringList({QStringLiteral("2009"), QStringLiteral("v84"), QStringLiteral("v85"),
                                              QStringLiteral("v86"), QStringLiteral("v87"), QStringLiteral("v88")}));
    // The row under it holds the shares 89 to 92, with no year and no Total.
    EXPECT_EQ(casillas.filas[8], QStringList({QStringLiteral("&nbsp;"), QStringLiteral("v89"), QStringLiteral("v90"),
                                              QStringLiteral("v91"), QStringLiteral("v92"), QStringLiteral("&nbsp;")}));
    // In row 2 only the first three value columns get figures (67 to 69).
    EXPECT_EQ(casillas.filas[2], QStringList({QStringLiteral("&nbsp;"), QStringLiteral("v67"), QStringLiteral("v68"),
                                              QStringLiteral("v69"), QStringLiteral("&nbsp;"), QStringLiteral("&nbsp;")}));

    // Nothing past position 92 is printed, and no row means empty cells throughout.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("v93")));
    // With an empty list every position is missing, and no cell may then start with a "v" text, so
    // lineasInforme has to cope with a list shorter than the positions it reads.
    for (const QString& linea : geoelectoral::lineasInforme({}))
        EXPECT_FALSE(linea.contains(QStringLiteral("\">v"))) << linea.toStdString();
}

TEST(Geoelectoral, CadaCajaConSuColumna) {
    const auto& cajas = geoelectoral::cajas();
    // The sum of the six group sizes is 88 entries in all.
    ASSERT_EQ(cajas.size(), 7 + 5 + 11 + 11 + 15 + 39);
    // A linear search that returns the first matching box, or an empty string when the name is
    // absent, so a missing box fails the comparison instead of stopping the test.
    auto columna = [&](const char* caja) {
        for (const auto& c : cajas)
            if (c.caja == QLatin1String(caja)) return c.columna;
        return QString();
    };
    EXPECT_EQ(columna("NxPE1"), QStringLiteral("c2"));
    EXPECT_EQ(columna("NxPL11"), QStringLiteral("c35"));
    EXPECT_EQ(columna("NxPS15"), QStringLiteral("c50"));
    EXPECT_EQ(columna("LPC3"), QStringLiteral("c82"));
    // The comparison is exact and case-sensitive, so each name must be spelled as the table holds
    // it, including the capital X here.
    EXPECT_EQ(columna("NXPC12"), QStringLiteral("c93"));
    EXPECT_EQ(columna("NxPC13"), QStringLiteral("c97"));
    EXPECT_EQ(columna("LPC17"), QStringLiteral("c114"));
}

}  // namespace
