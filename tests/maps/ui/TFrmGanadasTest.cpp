// The sections won and lost window on rows of its own: the grids, bands,
// summaries and totals; the section detail; the won/lost map with its data
// file byte for byte and its printed page; the checks before a map or a
// cartography; a failing statement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "services/ui/GraficaLineas.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmMapawal.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/TFrmCartografia.h"
#include "services/Programa.h"
#include "services/ui/ColumnaRejilla.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

// Builds expected texts from UTF-8 literals, which is needed for accented entries such as Más de
// 50%.
QStringList lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Unlike setCurrentIndex alone, emitting activated runs the window's handlers for a user's choice.
void elegir(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// A results row of the capital (municipality 14), as the statements read it.
const QString kColumnas = QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vrn,gano");
// Fields follow the kColumnas order; the year is 2009 unless given.
QVariantList resultado(int distrito, const char* seccion, int partido, int ln, int ve, int vrn, int gano,
                       int ano = 2009) {
    return {ano, 14, distrito, QString::fromLatin1(seccion), partido, ln, ve, vrn, gano};
}

// A missing item reads as an empty string, so the blank cells of a section won alone compare as
// empty.
QStringList columna(const QTableWidget* r, int c) {
    QStringList t;
    for (int f = 0; f < r->rowCount(); ++f) t << (r->item(f, c) ? r->item(f, c)->text() : QString());
    return t;
}

// A missing or unreadable file yields empty bytes, so a comparison with expected content fails
// instead of throwing.
QByteArray leerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// estadoDePrueba is called explicitly by each test that wants it; the other tests insert rows of
// their own into the same three tables.
class TFrmGanadasTest : public prueba::PruebaVentana<TFrmGanadas> {
protected:
    // Deputies 2009 in the capital's district 2 ("VALDORIA II"): PRI (2) wins
    // 0343-0346 and loses 0347-0348; the sections lie in that district's map.
    void estadoDePrueba() {
        // Besides the 2009 district 2 rows, the 2006 PRI row of 0343 shows up only in the vote
        // chart, the district 3 row stays out of the grids, and the Total row never counts as a
        // section.
        diputados.agregar(kColumnas, {resultado(2, "0343", 2, 1500, 900, 1000, 1),
                                      resultado(2, "0343", 1, 1500, 900, 895, 0),
                                      resultado(2, "0343", 3, 1500, 900, 10, 0),
                                      resultado(2, "0343", 5, 1500, 900, 7, 0),
                                      resultado(2, "0343", 2, 1400, 700, 650, 1, 2006),
                                      resultado(2, "0344", 2, 1500, 900, 100000, 1),
                                      resultado(2, "0344", 1, 1500, 900, 89001, 0),
                                      resultado(2, "0345", 2, 1500, 900, 3, 1),
                                      resultado(2, "0345", 3, 1500, 900, 2, 0),
                                      resultado(2, "0346", 2, 1200, 600, 350, 1),  // no other party: no runner-up
                                      resultado(2, "0347", 2, 1500, 900, 0, 0),
                                      resultado(2, "0347", 1, 1500, 900, 300, 1),
                                      resultado(2, "0348", 2, 1000, 500, 150, 0),
                                      resultado(2, "0348", 1, 1000, 300, 200, 1),
                                      resultado(3, "0349", 2, 1500, 900, 200, 1),  // another district
                                      resultado(2, "Total", 2, 9999, 9999, 9999, 1)});
        // Two colonies for 0343, with Los Pinos inserted first; 0347 gets none.
        colonias.agregar(QStringLiteral("seccion,nombre"), {{QStringLiteral("0343"), QStringLiteral("Los Pinos & Anexas")},
                                                             {QStringLiteral("0343"), QStringLiteral("Centro")},
                                                             {QStringLiteral("0348"), QStringLiteral("La Loma")}});
        // Only three age columns are set here: the chart's first point reads 101 and its last, 61
        // o más, reads 303.
        electoral.agregar(QStringLiteral("seccion,ano,municipio,ln18a20,ln21a25,ln61omas"),
                          {{QStringLiteral("0343"), 2009, 14, 101, 202, 303}});
    }
    // By default queries deputies for PRI in VALDORIA II; each choice emits activated, so the
    // lists refresh as they would for a user.
    void ejecutar(const char* eleccion = "DIPUTADOS", const char* partido = "PRI", const char* area = "VALDORIA II") {
        elegir(ventana->FCBEleccion, QString::fromUtf8(eleccion));
        elegir(ventana->FCBFuerzas, QString::fromUtf8(partido));
        elegir(ventana->FCBMunicipios, QString::fromUtf8(area));
        ventana->tfXPButton1->click();
    }

    prueba::TablaDePrueba diputados{QStringLiteral("diputados")};
    prueba::TablaDePrueba colonias{QStringLiteral("colonias")};
    prueba::TablaDePrueba electoral{QStringLiteral("electoral")};
};

TEST_F(TFrmGanadasTest, SeccionesBandasResumenesYTotales) {
    estadoDePrueba();
    ejecutar();
    TFrmGanadas& w = *ventana;
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.PageSecciones->currentIndex(), 0);
    EXPECT_EQ(columna(w.Swin, 0), lista({"0343", "0344", "0345", "0346"}));
    // The margin as a share of the winner's votes: 0343 is PRI 1000 minus PAN 895 = 105, which is
    // 10.50%; 0344 gives 10999, or 11.00%; 0345 gives 1 of 3, or 33.33%; 0346 has no rival, so 350
    // and 100%.
    EXPECT_EQ(columna(w.Swin, 4), lista({"10.50%", "11.00%", "33.33%", "100.00%"}));
    EXPECT_EQ(columna(w.Swin, 3), lista({"105", "10999", "1", "350"}));
    // The runner-up's roll, turnout and party; none for a section won alone.
    EXPECT_EQ(columna(w.Swin, 1), lista({"1500", "1500", "1500", ""}));
    // 0343's runner-up is PAN, with roll 1500 and turnout 900/1500 = 60.00%; 0345's runner-up is
    // code 3.
    EXPECT_EQ(columna(w.Swin, 2), lista({"60.00%", "60.00%", "60.00%", ""}));
    EXPECT_EQ(columna(w.Swin, 5), lista({"1", "1", "3", ""}));
    // The party column also carries the code under RolNumeroImagen; 0346, with no runner-up, holds
    // 0 there.
    EXPECT_EQ(w.Swin->item(2, 5)->data(rejilla::RolNumeroImagen).toInt(), 3);
    EXPECT_EQ(w.Swin->item(3, 5)->data(rejilla::RolNumeroImagen).toInt(), 0);
    // Lost: the winner's row, and the party's own votes guard the division.
    EXPECT_EQ(columna(w.SLose, 0), lista({"0347", "0348"}));
    // For 0348, PAN 200 minus PRI 150 is 50, which is 25.00% of 200; 0347 shows 0.00% because
    // PRI's own votes are 0, not 300/300.
    EXPECT_EQ(columna(w.SLose, 4), lista({"0.00%", "25.00%"}));
    // Turnout comes from the winner's row: in 0348, PAN's row has 300 of 1000, so 30.00%, not the
    // 50% of PRI's row.
    EXPECT_EQ(columna(w.SLose, 2), lista({"60.00%", "30.00%"}));
    EXPECT_EQ(columna(w.SLose, 5), lista({"1", "1"}));

    EXPECT_EQ(columna(w.Ganadas, 0), lista({"0% a 10%", "10% a 20%", "20% a 30%", "30% a 40%", "40% a 50%",
                                                  "Más de 50%"}));
    // The counts follow the band codes seen in lista(): 0343 is in band 1, 0344 in 2, 0345 in 4,
    // and 0346 in 6.
    EXPECT_EQ(columna(w.Ganadas, 1), lista({"1", "1", "0", "1", "0", "1"}));
    // Seven rows, the last with an empty count; 0347 falls in band A and 0348 in band C.
    ASSERT_EQ(w.Perdidas->rowCount(), 7);
    EXPECT_EQ(columna(w.Perdidas, 1), lista({"1", "0", "1", "0", "0", "0", ""}));
    EXPECT_EQ(w.FlatPanel2->text(), QStringLiteral("  Total de Secciones Ganadas: 4 | Secciones Perdidas: 2"));
    // One entry per section, written as section-band: digits 1 to 6 for won bands and letters for
    // lost ones; the same pairs become the map's data lines.
    EXPECT_EQ(w.lista(), lista({"0343-1", "0344-2", "0345-4", "0346-6", "0347-A", "0348-C"}));
    // The progress bar is hidden again once the query ends.
    EXPECT_FALSE(control<QProgressBar>("FPBar")->isVisible());

    // The first won section is chosen and detailed.
    EXPECT_EQ(w.Swin->currentRow(), 0);
    // The selected section's colonies, joined by commas, with Centro ahead of Los Pinos & Anexas
    // although it was inserted after it.
    EXPECT_EQ(w.RELOC->toPlainText(), QStringLiteral("Centro, Los Pinos & Anexas"));
    ASSERT_EQ(w.GEdad->PointCount(0), 10);
    EXPECT_EQ(w.GEdad->valor(0, 0), 101);
    EXPECT_EQ(w.GEdad->valor(0, 9), 303);
    EXPECT_EQ(w.GEdad->etiquetaPunto(0, 9), QString::fromUtf8("61 o más"));
    // Turnout of the won page from party 1's rows: PAN has 2009 only.
    ASSERT_EQ(w.GPartAbs->PointCount(0), 1);
    // Turnout of 900 out of 1500 goes in series 0 and the remaining 40 in series 1.
    EXPECT_EQ(w.GPartAbs->valor(0, 0), 60);
    EXPECT_EQ(w.GPartAbs->valor(1, 0), 40);
    EXPECT_EQ(w.GPartAbs->etiquetaPunto(1, 0), QStringLiteral("2009"));
    // Votes per party and year; deputies' code 5 is "NA", shown.
    EXPECT_EQ(w.Gvotacion->PointCount(1), 2);  // PRI 2006 and 2009
    // PRI's series is index 1 and starts at its 2006 point; code 5's 7 votes sit in series 4.
    EXPECT_EQ(w.Gvotacion->etiquetaPunto(1, 0), QStringLiteral("2006"));
    EXPECT_EQ(w.Gvotacion->valor(4, 0), 7);
    EXPECT_EQ(w.Gvotacion->tituloSerie(4), QStringLiteral("NA"));
    EXPECT_TRUE(w.Gvotacion->serieVisible(4));

    // A lost section: turnout from the chosen party's rows; no colonies, an empty line.
    w.PageSecciones->setCurrentIndex(1);
    // Its summary shows every row and its "Total" column whole at 1600x900, without scroll bars.
    w.resize(1600, 900);
    // Sizes are read after the resize has been processed; the viewport must cover the sum of all
    // row heights and both column widths.
    QApplication::processEvents();
    QTableWidget* resumen = w.Perdidas;
    int alto = 0;
    for (int f = 0; f < resumen->rowCount(); ++f) alto += resumen->rowHeight(f);
    EXPECT_GE(resumen->viewport()->height(), alto);
    EXPECT_GE(resumen->viewport()->width(), resumen->columnWidth(0) + resumen->columnWidth(1));
    // The Total column must fit its header text plus 8 pixels.
    EXPECT_GE(resumen->columnWidth(1), resumen->fontMetrics().horizontalAdvance(QStringLiteral("Total")) + 8);
    EXPECT_FALSE(resumen->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(resumen->verticalScrollBar()->isVisible());
    w.SLose->setCurrentCell(1, 0);
    EXPECT_EQ(w.RELOC->toPlainText(), QStringLiteral("La Loma"));
    // With 0348 (lost) selected, turnout comes from PRI's own row, 500 of 1000 = 50, and the
    // colonies read La Loma.
    EXPECT_EQ(w.GPartAbs->valor(0, 0), 50);
    // 0347 has no colonies, so the text is emptied instead of keeping 0348's.
    w.SLose->setCurrentCell(0, 0);
    EXPECT_EQ(w.RELOC->toPlainText(), QString());

    // The cartography of the section chosen on the page shown, with its colonies.
    w.SLose->setCurrentCell(1, 0);
    // 0348 is selected again, so the cartography opens on it.
    prueba::TablaDePrueba cartografia(QStringLiteral("cartografia"));
    // Only 0348's two files may be offered; the 0343 row checks the filter by section.
    cartografia.agregar(QStringLiteral("seccion,archivo"), {{QStringLiteral("0348"), QStringLiteral("seccion0348.svg")},
                                                            {QStringLiteral("0348"), QStringLiteral("seccion0348_detalle.svg")},
                                                            {QStringLiteral("0343"), QStringLiteral("seccion0343.svg")}});
    // The cartography dialog is modal, so the checks run inside it while it is open.
    prueba::conVentanaModal([&] { w.tfXPButton2->click(); }, [](QWidget* modal) {
        auto* c = qobject_cast<TFrmCartografia*>(modal);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->FCBArchivos->count(), 2);
        EXPECT_EQ(c->FCBArchivos->itemText(0), QStringLiteral("seccion0348.svg"));
        EXPECT_EQ(c->RELOC->toPlainText(), QStringLiteral("La Loma"));
    });
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    // Changing the lists leaves the analysis as it was.
    elegir(w.FCBEleccion, QStringLiteral("GOBERNADOR"));
    // Governor offers six parties, and the won grid still holds the deputies' four rows.
    EXPECT_EQ(w.FCBFuerzas->count(), 6);
    EXPECT_EQ(w.Swin->rowCount(), 4);
    elegir(w.FCBEleccion, QStringLiteral("AYUNTAMIENTOS"));
    // Ayuntamientos offers seven parties and resets the choice to PAN.
    EXPECT_EQ(w.FCBFuerzas->count(), 7);
    EXPECT_EQ(w.FCBFuerzas->currentText(), QStringLiteral("PAN"));
}

TEST_F(TFrmGanadasTest, MapaConSuArchivoDeDatosYSuPagina) {
    estadoDePrueba();
    ejecutar();
    // The movie of the VALDORIA II area, that is, district 2 of the capital.
    const QString pelicula = rutaPrograma(QStringLiteral("swf\\wal\\Distrito II.swf"));
    const QString pagina = rutaPrograma(QStringLiteral("swf\\wal\\mapa.html"));
    // Removing the page first stops a page left by an earlier run from passing the checks below.
    QFile::remove(pagina);
    prueba::conVentanaModal([&] { ventana->tfXPButton3->click(); }, [&](QWidget* modal) {
        auto* mapa = qobject_cast<TFrmMapawal*>(modal);
        ASSERT_NE(mapa, nullptr);
        EXPECT_EQ(mapa->windowTitle(), QStringLiteral("Polivista 2010-2012 - Mapa de Secciones Electorales Ganadas y Perdidas"));
        QApplication::processEvents();  // the map reads the data file written after its load
        EXPECT_EQ(mapa->Movie->Movie(), pelicula);
        // Won bands use the colour lines: band 1 is c1 0xffdddd, band 4 is c4 0xff2b2b, and band 6
        // is c6 0x9b0000, as in the data file below.
        EXPECT_EQ(mapa->Movie->colorDeArea(QStringLiteral("s343")), QColor(0xffdddd));
        EXPECT_EQ(mapa->Movie->colorDeArea(QStringLiteral("s345")), QColor(0xff2b2b));
        EXPECT_EQ(mapa->Movie->colorDeArea(QStringLiteral("s346")), QColor(0x9b0000));
        EXPECT_EQ(mapa->Movie->colorDeArea(QStringLiteral("s348")), QColor(0xAA, 0xAA, 0xAA));  // lost, third band
        EXPECT_EQ(mapa->Movie->colorDeArea(QStringLiteral("s350")), QColor(Qt::white));       // not classified
        // Printing from the map window writes the page, and the bar is hidden once it finishes.
        mapa->tfXPButton4->click();
        EXPECT_FALSE(mapa->findChild<QProgressBar*>(QStringLiteral("FPBar"))->isVisible());
    });
    // Compared byte for byte: CRLF line ends, the six colours, the titles, then one line per
    // section in section order with leading zeros dropped, so 0343 becomes s343.
    EXPECT_EQ(leerBytes(rutaPrograma(QStringLiteral("swf\\wal\\xml\\datos.xml"))),
              QByteArray("<datos>\r\n<c1>0xffdddd</c1>\r\n<c2>0xffa4a4</c2>\r\n<c3>0xff5b5b</c3>\r\n<c4>0xff2b2b</c4>\r\n"
                         "<c5>0xcc0000</c5>\r\n<c6>0x9b0000</c6>\r\n<eleccion>DIPUTADOS PRI</eleccion>\r\n"
                         "<municipio>VALDORIA II</municipio>\r\n<mapa>Secciones Ganadas y Perdidas</mapa>\r\n"
                         "<s343>1</s343>\r\n<s344>2</s344>\r\n<s345>4</s345>\r\n<s346>6</s346>\r\n<s347>A</s347>\r\n"
                         "<s348>C</s348>\r\n</datos>\r\n"));

    // The page: title, both tables (the won one opened by the template), the coloured map.
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QString html = QString::fromUtf8(leerBytes(pagina));
    EXPECT_TRUE(html.contains(QStringLiteral("<div id=\"title\">DIPUTADOS PRI - VALDORIA II</div>")));
    // The page names this area's movie, not the state map's Resultado_Grafico.swf.
    EXPECT_TRUE(html.contains(QStringLiteral("data-pelicula=\"") + pelicula + QLatin1Char('"')));
    EXPECT_FALSE(html.contains(QStringLiteral("Resultado_Grafico.swf")));
    QList<lectura::FilaPagina> filas = lectura::filasPagina(pagina);
    // Each table has a title row and a header row: won title, header and 4 won rows, then lost
    // title, header and 2 lost rows.
    ASSERT_EQ(filas.size(), 2 + 4 + 2 + 2);
    EXPECT_EQ(filas.at(0).at(0).texto, QStringLiteral("SECCIONES GANADAS"));
    QStringList primera;
    for (const lectura::Celda& c : filas.at(2)) primera << c.texto;
    // The page columns are section, colonies, roll, turnout, margin votes and margin percentage.
    EXPECT_EQ(primera, lista({"0343", "Centro, Los Pinos & Anexas", "1500", "60.00%", "105", "10.50%"}));
    EXPECT_EQ(filas.at(6).at(0).texto, QStringLiteral("SECCIONES PERDIDAS"));
    EXPECT_EQ(filas.at(7).at(5).texto, QStringLiteral("% Vol."));
    EXPECT_EQ(filas.at(8).at(0).texto, QStringLiteral("0347"));
    // 0347 has no colonies, so its colony cell is empty.
    EXPECT_EQ(filas.at(8).at(1).texto, QString());
    EXPECT_EQ(filas.at(9).at(5).texto, QStringLiteral("25.00%"));
    const QByteArray svg = leerBytes(rutaPrograma(QStringLiteral("swf\\wal\\mapa.svg")));
    // The SVG writes the band 6 colour in upper-case hex, unlike the data file.
    EXPECT_TRUE(svg.contains("fill=\"#9B0000\""));
    EXPECT_TRUE(svg.contains("DIPUTADOS PRI"));
    EXPECT_TRUE(svg.contains("VALDORIA II"));
}

TEST_F(TFrmGanadasTest, PartidoSinTonosYAreaSinSeccionesGanadas) {
    estadoDePrueba();
    // PAN won only 0347 and 0348 here: the page holds no won rows.
    ejecutar("DIPUTADOS", "PAN");
    // PAN's two wins, 0347 and 0348, fill the won page.
    EXPECT_EQ(ventana->Swin->rowCount(), 2);
    ejecutar("DIPUTADOS", "PT");
    // PT yields no rows at all, so both totals read 0 and the detail is cleared.
    EXPECT_EQ(ventana->Swin->rowCount(), 0);
    EXPECT_EQ(ventana->SLose->rowCount(), 0);
    EXPECT_EQ(ventana->FlatPanel2->text(), QStringLiteral("  Total de Secciones Ganadas: 0 | Secciones Perdidas: 0"));
    EXPECT_TRUE(ventana->RELOC->toPlainText().isEmpty());
    prueba::mensajesGrabados().limpiar();
    ventana->tfXPButton3->click();  // nothing to map: a message, no window
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    // The single box says there is no map.
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.first().texto.contains(QStringLiteral("no hay mapa")));

    // NA lost 0343 and won 0350 alone: no colour lines; the map paints the
    // won band in the document's own scale and the lost one in grey.
    diputados.agregar(kColumnas, {resultado(2, "0350", 5, 1500, 900, 400, 1)});
    ejecutar("DIPUTADOS", "NA");
    // NA lost 0343 by 1000 to 7, a margin of 993/1000 = 99.30% that falls in band F; it won 0350
    // alone, which is band 6.
    EXPECT_EQ(ventana->lista(), lista({"0343-F", "0350-6"}));
    prueba::conVentanaModal([&] { ventana->tfXPButton3->click(); }, [](QWidget* modal) {
        QApplication::processEvents();
        const TShockwaveFlash* mapa = qobject_cast<TFrmMapawal*>(modal)->Movie;
        // Won 0350 gets the document's own colour, and lost 0343 gets grey 0x505050 for band F,
        // compared with 0xAAAAAA for band C earlier.
        EXPECT_EQ(mapa->colorDeArea(QStringLiteral("s350")), QColor(0x4A2478));
        EXPECT_EQ(mapa->colorDeArea(QStringLiteral("s343")), QColor(0x50, 0x50, 0x50));
    });
    const QByteArray datos = leerBytes(rutaPrograma(QStringLiteral("swf\\wal\\xml\\datos.xml")));
    // With no colour lines, the file opens directly on the election line.
    EXPECT_TRUE(datos.startsWith("<datos>\r\n<eleccion>DIPUTADOS NA</eleccion>\r\n"));
    EXPECT_TRUE(datos.endsWith("<s343>F</s343>\r\n<s350>6</s350>\r\n</datos>\r\n"));
}

TEST_F(TFrmGanadasTest, AntesDeConsultarYSeccionNoValida) {
    // Before a query the map and the cartography have nothing to show.
    EXPECT_FALSE(ventana->tfXPButton3->isEnabled());
    EXPECT_FALSE(ventana->tfXPButton2->isEnabled());

    // A section that is not four digits reaches no data file.
    diputados.agregar(kColumnas, {resultado(2, "12a4", 2, 100, 50, 40, 1)});
    // 12a4 is not four digits, yet it still appears in lista() as won alone, band 6.
    const QString archivo = rutaPrograma(QStringLiteral("swf\\wal\\xml\\datos.xml"));
    {
        // Known placeholder content, used afterwards to show that the map run left the file
        // untouched.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<datos>\r\n</datos>\r\n");
    }
    ejecutar();
    EXPECT_EQ(ventana->lista(), lista({"12a4-6"}));
    prueba::mensajesGrabados().limpiar();
    ventana->tfXPButton3->click();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("error"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.first().texto.contains(QStringLiteral("12a4")));
    // The refused run wrote nothing: the placeholder is still the same byte for byte.
    EXPECT_EQ(leerBytes(archivo), QByteArray("<datos>\r\n</datos>\r\n"));
    // No map window was left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

}

TEST_F(TFrmGanadasTest, GobernadorOcultaNuevaAlianzaYElCodigoCincoEsPT) {
    // Only governor rows, without estadoDePrueba, so 0343 has no electoral row and no colonies.
    prueba::TablaDePrueba gobernador(QStringLiteral("gobernador"));
    gobernador.agregar(kColumnas, {resultado(2, "0343", 2, 1500, 900, 500, 1), resultado(2, "0343", 5, 1500, 900, 80, 0),
                                   resultado(2, "0343", 1, 1500, 600, 400, 0)});
    ejecutar("GOBERNADOR", "PAN");
    // PRI won 0343 with 500, so for PAN it is the one lost section.
    ASSERT_EQ(ventana->SLose->rowCount(), 1);
    ventana->PageSecciones->setCurrentIndex(1);
    ventana->SLose->setCurrentCell(0, 0);
    // Series 4, shown as NA for deputies, is hidden for governor.
    EXPECT_FALSE(ventana->Gvotacion->serieVisible(4));
    EXPECT_EQ(ventana->Gvotacion->PointCount(5), 1);  // code 5 is "PT" for governor
    EXPECT_EQ(ventana->Gvotacion->valor(5, 0), 80);
    // Turnout from PAN's own row: 600 of 1500 = 40.
    EXPECT_EQ(ventana->GPartAbs->valor(0, 0), 40);  // PAN's own row on the lost page
    // A section without a 2009 roll: ten points at zero.
    ASSERT_EQ(ventana->GEdad->PointCount(0), 10);
    EXPECT_EQ(ventana->GEdad->valor(0, 4), 0);
}

TEST_F(TFrmGanadasTest, DesplazarPasadaLaSeleccionLaMueveALaFilaSuperior) {
    QList<QVariantList> filas;
    // Forty sections, 0400 to 0439, each won by PRI alone; the format keeps four digits, as in
    // 0400.
    for (int s = 400; s < 440; ++s) filas << resultado(2, qPrintable(QStringLiteral("0%1").arg(s)), 2, 1500, 900, 500, 1);
    diputados.agregar(kColumnas, filas);
    colonias.agregar(QStringLiteral("seccion,nombre"), {{QStringLiteral("0400"), QStringLiteral("Primera")},
                                                         {QStringLiteral("0425"), QStringLiteral("Otra")}});
    // A 600-pixel-high window cannot show forty rows, so the grid can scroll.
    ventana->resize(1200, 600);
    ejecutar();
    QTableWidget* r = ventana->Swin;
    ASSERT_EQ(r->rowCount(), 40);
    EXPECT_EQ(ventana->RELOC->toPlainText(), QStringLiteral("Primera"));
    // Scrolling to the end pushes the selected row 0 out of view, and the selection moves to the
    // top visible row.
    r->verticalScrollBar()->setValue(r->verticalScrollBar()->maximum());
    const int superior = r->rowAt(0);
    ASSERT_GT(superior, 0);
    EXPECT_EQ(r->currentRow(), superior);
    // Scrolling back up keeps the selection (now below the top) and its colonies.
    r->setCurrentCell(25, 0);
    EXPECT_EQ(ventana->RELOC->toPlainText(), QStringLiteral("Otra"));
    r->verticalScrollBar()->setValue(0);
    // Row 25 stays current after scrolling back to the top, and so do its colonies.
    EXPECT_EQ(r->currentRow(), 25);
    EXPECT_EQ(ventana->RELOC->toPlainText(), QStringLiteral("Otra"));
}

TEST_F(TFrmGanadasTest, ErrorDeLaBaseOcultaLaBarra) {
    // Replacing the table with one holding a single column makes the query fail.
    prueba::ejecutar(QStringLiteral("drop temporary table if exists diputados"));
    prueba::ejecutar(QStringLiteral("create temporary table diputados (seccion varchar(5))"));
    ejecutar();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("error"));
    EXPECT_FALSE(control<QProgressBar>("FPBar")->isVisible());
    // No analysis is kept after the failure.
    EXPECT_EQ(ventana->analisis(), nullptr);
}

// Without the area's map document the map window does not open on a blank
// map that would print a page without it: the box names the missing file.
TEST_F(TFrmGanadasTest, SinElDocumentoDelAreaNoSeAbreElMapa) {
    estadoDePrueba();
    ejecutar("DIPUTADOS", "PRI");
    ASSERT_GT(ventana->Swin->rowCount() + ventana->SLose->rowCount(), 0);
    // Every SVG in the folder except fondo.svg is renamed aside; the scope guard renames them back
    // on any exit, failed assertions included.
    const QDir carpeta(rutaPrograma(QStringLiteral("swf\\wal")));
    QStringList apartados;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.svg")}, QDir::Files))
        if (nombre != QLatin1String("fondo.svg") && QFile::rename(carpeta.filePath(nombre), carpeta.filePath(nombre) + QStringLiteral(".aparte")))
            apartados << carpeta.filePath(nombre);
    const auto devolver = qScopeGuard([&] {
        for (const QString& ruta : apartados) QFile::rename(ruta + QStringLiteral(".aparte"), ruta);
    });
    // If no document was moved aside, the test would prove nothing.
    ASSERT_FALSE(apartados.isEmpty());
    prueba::mensajesGrabados().limpiar();
    prueba::sinVentanaModal([&] { ventana->tfXPButton3->click(); });
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("error"));
    // The box names the missing file by a path under swf/wal/, written with forward slashes.
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.first().texto.contains(QStringLiteral("swf/wal/")))
        << prueba::mensajesGrabados().cajas.first().texto.toStdString();
}

}  // namespace
