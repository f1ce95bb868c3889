// Geo-electoral information: a click on the map fills the boxes from
// `estatal`, the printed page of six tables, the prepared workbook.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "maps/Geoelectoral.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "support/Soporte.h"

namespace {

// The cells of the table row that follows the line `etiqueta`, up to its "</tr>".
QStringList celdasTras(const QStringList& lineas, const QString& etiqueta, int desde = 0) {
    QStringList celdas;
    // indexOf gives -1 when the label is missing, so i starts at 0 and the `i > 0` test ends the
    // loop at once: a missing label yields an empty list, not rows from the top. The label line
    // itself is never collected.
    for (int i = int(lineas.indexOf(etiqueta, desde)) + 1; i > 0 && i < lineas.size(); ++i) {
        // The closing tag is matched with its exact three-space indent, so a row ends only at a
        // line written that way.
        if (lineas[i] == QLatin1String("   </tr>")) break;
        celdas << lineas[i];
    }
    return celdas;
}

TEST(Geoelectoral, InformePorPosicionConLasFilasDe2009) {
    QStringList valores;
    // Filling positions 0 to 120 with v0 to v120 lets each printed cell show the position it came
    // from.
    for (int p = 0; p <= 120; ++p) valores << QStringLiteral("v%1").arg(p);
    // Position 1 is the title, and the check below requires it printed exactly as given, with its
    // < > and & as they are.
    valores[1] = QStringLiteral("Río <Verde> & Sur");
    const QStringList l = geoelectoral::lineasInforme(valores);

    EXPECT_EQ(l.mid(0, 3), QStringList({QStringLiteral(" <div id=\"title\">"), QStringLiteral("Río <Verde> & Sur"),
                                        QStringLiteral(" </div>")}));
    EXPECT_EQ(l.count(QStringLiteral("<table class=\"reporte\">")), 6);
    const QString celda = QStringLiteral("     <td class=\"blanca\">%1</td>");
    const QString vacia = QStringLiteral("     <td class=\"blanca\">&nbsp;</td>");

    // The first 2009 row found is the sections table: positions 40 and 41, a blank cell, then 42.
    const QStringList secciones2009 = celdasTras(l, QStringLiteral("     <td class=\"blanca\">2009</th>"));
    EXPECT_EQ(secciones2009, QStringList({celda.arg(QStringLiteral("v40")), celda.arg(QStringLiteral("v41")), vacia,
                                          celda.arg(QStringLiteral("v42"))}));
    // The 2009 row is searched for only after the polling-place caption, so it is that table's
    // count row, which has five cells.
    const int casillas = int(l.indexOf(QStringLiteral("   <caption>Casillas Electorales</caption>")));
    const int conteo2009 = int(l.indexOf(QStringLiteral("     <td class=\"blanca\">2009</th>"), casillas));
    EXPECT_EQ(celdasTras(l, l[conteo2009], conteo2009).size(), 5);
    // The row after the count row takes positions 89 to 92 and ends in two blank cells.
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
    // 88 boxes in all, the sum of six groups.
    ASSERT_EQ(cajas.size(), 7 + 5 + 11 + 11 + 15 + 39);
    // An unknown box gives an empty column, so a misspelt name fails the comparison instead of
    // passing.
    auto columna = [&](const char* caja) {
        for (const auto& c : cajas)
            if (c.caja == QLatin1String(caja)) return c.columna;
        return QString();
    };
    EXPECT_EQ(columna("NxPE1"), QStringLiteral("c2"));
    EXPECT_EQ(columna("NxPL11"), QStringLiteral("c35"));
    EXPECT_EQ(columna("NxPS15"), QStringLiteral("c50"));
    EXPECT_EQ(columna("LPC3"), QStringLiteral("c82"));
    // QString comparison is case-sensitive, so NXPC12 and NxPC13 are looked up exactly as spelt.
    EXPECT_EQ(columna("NXPC12"), QStringLiteral("c93"));
    EXPECT_EQ(columna("NxPC13"), QStringLiteral("c97"));
    EXPECT_EQ(columna("LPC17"), QStringLiteral("c114"));
}

// The column name is spliced into the statement and the key is bound as a parameter. With no row
// the result is the marker <sin fila>, so a missing row shows in the failure text.
QString valorEstatal(const QString& clave, const QString& columna) {
    const TQuery& q = prueba::datosDePrueba().QGeneral->abrir(
        QStringLiteral("select ") + columna + QStringLiteral(" from estatal where id_estatal=?"), {clave});
    return q.IsEmpty() ? QStringLiteral("<sin fila>") : q.Fields(0).AsString();
}

TEST(TFrmGeoelectoral, ElClicLlenaLasCajasYUnaClaveSinFilaLasVacia) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    w.show();
    // Both buttons start disabled, before any area is clicked.
    EXPECT_FALSE(w.tfXPButton2->isEnabled());
    EXPECT_FALSE(w.tfXPButton4->isEnabled());
    EXPECT_EQ(w.Flash->Movie(), rutaPrograma(QStringLiteral("swf\\informacion.swf")));
    ASSERT_TRUE(w.Flash->documento().valido());
    ASSERT_TRUE(w.Flash->Playing());
    EXPECT_EQ(w.caja(QStringLiteral("LPC1"))->text(), QStringLiteral("%"));

    // The area of municipality 5, clicked on the map.
    QStringList clics;
    QObject::connect(w.Flash, &TShockwaveFlash::FSCommand, [&](const QString&, const QString& a) { clics << a; });
    const QPointF punto = w.Flash->puntoDeArea(QStringLiteral("m5"));
    const QPointF global = w.Flash->mapToGlobal(punto);
    // Only a left-button release is sent, at area m5's point, and it must produce exactly one
    // FSCommand carrying m5.
    QMouseEvent soltar(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w.Flash, &soltar);
    ASSERT_EQ(clics, QStringList{QStringLiteral("m5")});

    // Each sampled box must show estatal's value for m5 in the column the box table gives it.
    for (const char* caja : {"NxPE1", "NxPD1", "NxPL11", "NxPS15", "NXPC12", "LPC17"}) {
        const QString nombre = QString::fromLatin1(caja);
        QString columna;
        for (const auto& c : geoelectoral::cajas())
            if (c.caja == nombre) columna = c.columna;
        EXPECT_EQ(w.caja(nombre)->text(), valorEstatal(QStringLiteral("m5"), columna)) << caja;
    }
    // Guards against both sides being empty, which would let the loop above pass with nothing
    // read.
    EXPECT_FALSE(w.caja(QStringLiteral("NxPE1"))->text().isEmpty());
    EXPECT_TRUE(w.tfXPButton2->isEnabled());

    // The report prints the row of the last click.
    prueba::archivosAbiertos().clear();
    w.tfXPButton2->click();
    const QString pagina = rutaPrograma(QStringLiteral("html\\RE_Electoral.html"));
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The page title is column c1 of the clicked row, the position the first test prints as the
    // title.
    EXPECT_TRUE(html.contains(QStringLiteral(" <div id=\"title\">\n") + valorEstatal(QStringLiteral("m5"), QStringLiteral("c1"))));
    EXPECT_EQ(html.count(QStringLiteral("<table class=\"reporte\">")), 6);

    // A key that matches no row (and would break a spliced statement) empties every box.
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("x' or '1'='1"));
    for (const auto& c : geoelectoral::cajas()) EXPECT_TRUE(w.caja(c.caja)->text().isEmpty()) << c.caja.toStdString();
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
    EXPECT_TRUE(w.tfXPButton4->isEnabled());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
    w.close();
}

TEST(TFrmGeoelectoral, ExportarCopiaElLibroPreparadoYLoAbre) {
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    const QString copia = rutaPrograma(QStringLiteral("electoral.xlsx"));
    // Removed first, so the first pass creates the copy and the second must replace it.
    QFile::remove(copia);
    for (int vez = 0; vez < 2; ++vez) {  // the second time overwrites the first copy
        prueba::archivosAbiertos().clear();
        w.tfXPButton4Click();
        EXPECT_EQ(prueba::archivosAbiertos(), QStringList{copia});
    }
    QFile original(rutaPrograma(QStringLiteral("excel\\informacion.xlsx"))), copiado(copia);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copiado.open(QIODevice::ReadOnly));
    // The copy must match the prepared workbook byte for byte.
    EXPECT_EQ(original.readAll(), copiado.readAll());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

}  // namespace
