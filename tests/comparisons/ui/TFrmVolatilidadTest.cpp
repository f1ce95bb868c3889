// The volatility window on rows of its own: the zone's sections and their
// classes in the data file and on the map, the two-step load, the header
// sorting, the colonies, the page with the zone's map, and the messages
// before an execution or for a zone without sections.

#include <gtest/gtest.h>

#include <QHash>
#include <QXmlStreamReader>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QFile>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

#include "comparisons/ui/TFrmVolatilidad.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/RejillaDatos.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

// Builds a QStringList from UTF-8 literals.
QStringList lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Reads column c of a RejillaDatos from top to bottom; Cells takes the column first and the row
// second.
QStringList columna(const RejillaDatos* r, int c) {
    QStringList t;
    for (int f = 0; f < r->RowCount(); ++f) t << r->Cells(c, f);
    return t;
}

// Reads the whole file, or returns an empty array when it can't be opened, so a missing file fails
// the comparison instead of stopping the test.
QByteArray leerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture whose three tables (diputados, analisis and colonias) get their rows from
// estadoDePrueba. ejecutar picks a zone and an election, then presses the run button.
class TFrmVolatilidadTest : public prueba::PruebaVentana<TFrmVolatilidad> {
protected:
    // Zone 16 ("VALDORIA III": municipality 14, district 3) holds 0398-0403;
    // 0404 lies in district 4. Each index falls in another class.
    void estadoDePrueba() {
        QList<QVariantList> resultados;
        for (const char* s : {"0398", "0399", "0400", "0401", "0402", "0403"})
            resultados << QVariantList{2009, 14, 3, QString::fromLatin1(s), 1};
        // These rows test the zone filter. The second 0398 row must show only once, and neither
        // 0405 (2006) nor 0404 (district 4) may appear, although analisis holds indices for both.
        resultados << QVariantList{2009, 14, 3, QStringLiteral("0398"), 2}   // one section, many rows
                   << QVariantList{2006, 14, 3, QStringLiteral("0405"), 1}   // another year
                   << QVariantList{2009, 14, 4, QStringLiteral("0404"), 1};  // another district
        diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido"), resultados);
        // There is one index per election: volatilidadg for governor, volatilidadd for diputados
        // and volatilidada for councils, as the runs below read them. 0402's 150 and 0403's -3
        // fall outside 0 to 100.
        analisis.agregar(QStringLiteral("seccion,volatilidadg,volatilidadd,volatilidada"),
                         {{QStringLiteral("0398"), 10, 5, 1},      {QStringLiteral("0399"), 11, 30, 2},
                          {QStringLiteral("0400"), 30.5, 12, 3},   {QStringLiteral("0401"), 31, 100, 4},
                          {QStringLiteral("0402"), 50, 150, 5},    {QStringLiteral("0403"), 100, -3, 6},
                          {QStringLiteral("0404"), 40, 40, 40},    {QStringLiteral("0405"), 40, 40, 40}});
        // In colonias, 0398 has two colonies stored out of alphabetical order, 0400 has one and
        // 0399 has none. The "&" must come back unchanged in the window and on the page.
        colonias.agregar(QStringLiteral("seccion,nombre"), {{QStringLiteral("0398"), QStringLiteral("Centro")},
                                                             {QStringLiteral("0398"), QStringLiteral("Alameda & Anexas")},
                                                             {QStringLiteral("0400"), QStringLiteral("Las Flores")}});
    }
    // Sets the zone by combo index (16 is the zone described above), then the election by its
    // visible text, then presses run.
    void ejecutar(int zona, const char* eleccion) {
        ventana->zonas->CBMunicipios->setCurrentIndex(zona);
        ventana->FCBEleccion->setCurrentIndex(ventana->FCBEleccion->findText(QLatin1String(eleccion)));
        ventana->tfXPButton1->click();
    }
    // Emits the grid's SortColumn signal, as a header click would, with the grid's column number.
    void ordenar(int columnaRejilla) { emit ventana->NG2006->SortColumn(columnaRejilla); }

    prueba::TablaDePrueba diputados{QStringLiteral("diputados")};
    prueba::TablaDePrueba analisis{QStringLiteral("analisis")};
    prueba::TablaDePrueba colonias{QStringLiteral("colonias")};
};

TEST_F(TFrmVolatilidadTest, SeccionesClasesMapaYColonias) {
    estadoDePrueba();
    QStringList cargas;
    // Records every movie FlashG4 loads, in order.
    QObject::connect(ventana->FlashG4, &TShockwaveFlash::movieCargada, [&](const QString& r) { cargas << r; });
    ejecutar(16, "GOBERNADOR");
    ejecutar(16, "DIPUTADOS");  // run twice: the map is loaded afresh each time
    TFrmVolatilidad& w = *ventana;
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString fondo = rutaPrograma(QStringLiteral("swf\\fondo.swf"));
    const QString mapa = rutaPrograma(QStringLiteral("swf\\vol\\16vol.swf"));
    // Each run loads the background movie first and the zone's map second, so two runs give four
    // loads in that order.
    EXPECT_EQ(cargas, QStringList({fondo, mapa, fondo, mapa}));
    EXPECT_EQ(columna(w.NG2006, 0), lista({"0398", "0399", "0400", "0401", "0402", "0403"}));
    // Diputados reads volatilidadd, and 0399's 30 shows with two decimals in row 1.
    EXPECT_EQ(w.campoVolatilidad(), QStringLiteral("volatilidadd"));
    EXPECT_EQ(w.NG2006->Cells(1, 1), QStringLiteral("30.00"));
    // 150 and -3 are drawn as "no data" and listed all the same.
    EXPECT_EQ(leerBytes(rutaPrograma(QStringLiteral("swf\\vol\\xml\\datosVOLG.xml"))),
              QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<datos>\r\n<c1>0xD8FFD8</c1>\r\n"
                         "<c2>0x2EFF2E</c2>\r\n<c3>0x00A800</c3>\r\n<c4>0xFF7979</c4>\r\n<c5>0xFF2727</c5>\r\n"
                         "<c6>0xCC0000</c6>\r\n<eleccion>Volatilidad Diputados</eleccion>\r\n"
                         "<municipio>VALDORIA III</municipio>\r\n<s398>1</s398>\r\n<s399>3</s399>\r\n"
                         "<s400>2</s400>\r\n<s401>6</s401>\r\n</datos>\r\n"));
    // Pending events are run so the map has applied the data file before its areas' colours are
    // read.
    QCoreApplication::processEvents();
    // Colours follow the class numbers in the file: s399 (30, class 3) gets the c3 colour and s401
    // (100, class 6) the c6 colour. s402 is left out of the file and stays white.
    EXPECT_EQ(w.FlashG4->colorDeArea(QStringLiteral("s399")), QColor(0x00A800));
    EXPECT_EQ(w.FlashG4->colorDeArea(QStringLiteral("s401")), QColor(0xCC0000));
    EXPECT_EQ(w.FlashG4->colorDeArea(QStringLiteral("s402")), QColor(Qt::white));
    // The first section is chosen and its colonies listed; a section without colonies, an empty line.
    EXPECT_EQ(w.NG2006->SelectedRow(), 0);
    // The selected section's colonies are sorted and joined with ", ": 0398's "Centro" and
    // "Alameda & Anexas" were stored in that order and come back reversed.
    EXPECT_EQ(w.RELOC->toPlainText(), QStringLiteral("Alameda & Anexas, Centro"));
    // Selecting a row refreshes the colony text at once; 0399 has no colonies.
    w.NG2006->SelectRow(1);
    EXPECT_EQ(w.RELOC->toPlainText(), QString());
    w.NG2006->SelectRow(2);
    EXPECT_EQ(w.RELOC->toPlainText(), QStringLiteral("Las Flores"));
}

TEST_F(TFrmVolatilidadTest, CadaEncabezadoOrdenaConSuPropiaDireccion) {
    estadoDePrueba();
    ejecutar(16, "GOBERNADOR");
    const QStringList ascendente = lista({"0398", "0399", "0400", "0401", "0402", "0403"});
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    // The grid opens in execution order, already ascending, yet the first click on column 0 still
    // leaves it ascending. Each further click on the same column reverses the order.
    ordenar(0);
    EXPECT_EQ(columna(ventana->NG2006, 0), ascendente);
    ordenar(0);
    EXPECT_EQ(columna(ventana->NG2006, 0), descendente);
    ordenar(0);
    EXPECT_EQ(columna(ventana->NG2006, 0), ascendente);
    ordenar(1);  // the index starts ascending
    EXPECT_EQ(columna(ventana->NG2006, 1), lista({"10.00", "11.00", "30.50", "31.00", "50.00", "100.00"}));
    // A second click on the index reverses it. The sections then run descending too, because here
    // the governor index rises with the section number, from 10 to 100.
    ordenar(1);
    EXPECT_EQ(columna(ventana->NG2006, 0), descendente);
    // Back on column 0, the grid stays descending. Column 0's last direction was ascending, so its
    // next click gives descending: each column keeps its own direction.
    ordenar(0);
    EXPECT_EQ(columna(ventana->NG2006, 0), descendente);
    // The data file keeps the execution's order: sorting does not rewrite it.
    EXPECT_TRUE(leerBytes(rutaPrograma(volatilidad::kRutaDatos)).contains("<s398>1</s398>\r\n<s399>2</s399>"));
}

TEST_F(TFrmVolatilidadTest, PaginaConElMapaDeLaZona) {
    estadoDePrueba();
    // The council run reads volatilidada, which holds 1 to 6 for sections 0398 to 0403.
    ejecutar(16, "AYUNTAMIENTOS");
    ordenar(1);
    ordenar(1);  // descending index: the page follows the grid
    const QString pagina = rutaPrograma(QStringLiteral("swf\\vol\\mapa.html"));
    // Printing writes swf\vol\mapa.html and opens only that file, and the progress bar is not
    // visible afterwards.
    ventana->tfXPButton2->click();
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    EXPECT_FALSE(control<QProgressBar>("FPBar")->isVisible());
    const QString html = QString::fromUtf8(leerBytes(pagina));
    // The title joins "Volatilidad", the election and the zone name, and the page names the zone's
    // movie.
    EXPECT_TRUE(html.contains(QStringLiteral("<div id=\"title\">Volatilidad Ayuntamientos - VALDORIA III</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("data-pelicula=\"16vol.swf\"")));
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</html>")));
    const QList<lectura::FilaPagina> filas = lectura::filasPagina(pagina);
    // There are two heading rows and one row per section, in the grid's descending order: 0403,
    // with index 6, comes first and shows as "6.00%".
    ASSERT_EQ(filas.size(), 2 + 6);
    QStringList secciones, indices;
    for (const lectura::FilaPagina& f : filas.mid(2)) secciones << f.at(0).texto, indices << f.at(2).texto;
    EXPECT_EQ(secciones, lista({"0403", "0402", "0401", "0400", "0399", "0398"}));
    EXPECT_EQ(indices.first(), QStringLiteral("6.00%"));
    // Colonies follow their section: row 5 is 0400, row 6 is 0399 with none, and row 7 is 0398
    // with its two names sorted.
    EXPECT_EQ(filas.at(5).at(1).texto, QStringLiteral("Las Flores"));
    EXPECT_EQ(filas.at(6).at(1).texto, QString());
    EXPECT_EQ(filas.at(7).at(1).texto, QStringLiteral("Alameda & Anexas, Centro"));
    // The map written beside the page matches, byte for byte, what FlashG4 shows, and it carries
    // the election and the zone name.
    const QByteArray svg = leerBytes(rutaPrograma(QStringLiteral("swf\\vol\\mapa.svg")));
    EXPECT_EQ(svg, ventana->FlashG4->svgMostrado());
    EXPECT_TRUE(svg.contains("Volatilidad Ayuntamientos"));
    EXPECT_TRUE(svg.contains("VALDORIA III"));
}

// A full disk (a file-size limit) while printing: the cause in the box, not
// "Error desconocido", the earlier page as it was, and nothing opened.
TEST_F(TFrmVolatilidadTest, SinEspacioLaPaginaDiceLaCausaYNoSeAbre) {
    estadoDePrueba();
    ejecutar(16, "AYUNTAMIENTOS");
    const QString pagina = rutaPrograma(QStringLiteral("swf\\vol\\mapa.html"));
    ventana->tfXPButton2->click();
    const QByteArray antes = leerBytes(pagina);
    // The first page must be longer than 1024 bytes, so the limit set below stops the second write
    // partway through.
    ASSERT_GT(antes.size(), 1024);
    // Boxes and opened files from the first print are cleared, so only the second print is
    // counted.
    prueba::mensajesGrabados().limpiar();
    prueba::archivosAbiertos().clear();
    {
        // The 1024-byte limit applies only inside this block; the checks run after the block has
        // ended.
        prueba::DiscoLleno lleno(1024);
        ventana->tfXPButton2->click();
    }
    // Exactly one box, ending with the text for a full disk. The page on disk is still byte for
    // byte the first one, and nothing was opened.
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas[0].texto.endsWith(QStringLiteral(": No hay espacio en el disco.")))
        << prueba::mensajesGrabados().cajas[0].texto.toStdString();
    EXPECT_EQ(leerBytes(pagina), antes);
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

// The index is classed as the legend reads it, in the data file, the map and
// the printed page alike: 30.50 is "30% a 40%" (class 4), 50.00 still "40% a
// 50%" (class 5), 10.00 "0% a 10%" and 11.00 "10% a 20%".
TEST_F(TFrmVolatilidadTest, LasClasesSiguenLaLeyendaEnElArchivoElMapaYLaPagina) {
    estadoDePrueba();
    ejecutar(16, "GOBERNADOR");
    const QByteArray datos = leerBytes(rutaPrograma(volatilidad::kRutaDatos));
    // The governor indices 10, 11, 30.5, 31, 50 and 100 give classes 1, 2, 4, 4, 5 and 6. Together
    // with 30 landing in class 3 in the diputados test, a value on a bound stays in the lower
    // class.
    EXPECT_TRUE(datos.contains("<s398>1</s398>\r\n<s399>2</s399>\r\n<s400>4</s400>\r\n<s401>4</s401>\r\n"
                               "<s402>5</s402>\r\n<s403>6</s403>"))
        << datos.toStdString();
    QCoreApplication::processEvents();
    // On the map, s400 (class 4) and s402 (class 5) get the data file's c4 and c5 colours.
    EXPECT_EQ(ventana->FlashG4->colorDeArea(QStringLiteral("s400")), QColor(0xFF7979));
    EXPECT_EQ(ventana->FlashG4->colorDeArea(QStringLiteral("s402")), QColor(0xFF2727));
    // Printing also writes swf\vol\mapa.svg. Every element with an id is read, and its fill is
    // kept in upper case under that id.
    ventana->tfXPButton2->click();
    const QByteArray svg = leerBytes(rutaPrograma(QStringLiteral("swf\\vol\\mapa.svg")));
    QXmlStreamReader r(svg);
    QHash<QString, QString> rellenos;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.attributes().hasAttribute(QLatin1String("id")))
            rellenos.insert(r.attributes().value(QLatin1String("id")).toString(),
                            r.attributes().value(QLatin1String("fill")).toString().toUpper());
    // The printed map uses the same colours as the data file: c4 for s400, c5 for s402 and c1 for
    // s398 (class 1).
    EXPECT_EQ(rellenos.value(QStringLiteral("s400")), QStringLiteral("#FF7979"));
    EXPECT_EQ(rellenos.value(QStringLiteral("s402")), QStringLiteral("#FF2727"));
    EXPECT_EQ(rellenos.value(QStringLiteral("s398")), QStringLiteral("#D8FFD8"));
}

TEST_F(TFrmVolatilidadTest, AntesDeEjecutarYZonaSinSecciones) {
    ventana->tfXPButton1->click();  // "SELECCIONE..."
    // With no zone chosen, the run shows only this message.
    EXPECT_EQ(prueba::mensajesGrabados().textos(), QStringList{QStringLiteral("Elija un municipio o distrito")});
    // Before a query there is nothing to print nor a section to open.
    EXPECT_FALSE(ventana->tfXPButton2->isEnabled());
    EXPECT_FALSE(ventana->Rentabilidad1->isEnabled());

    estadoDePrueba();
    ejecutar(1, "GOBERNADOR");  // zone 1 has no sections in these rows
    // Zone 1 matches none of the rows, so the grid is empty.
    EXPECT_EQ(ventana->NG2006->RowCount(), 0);
    prueba::mensajesGrabados().limpiar();
    // On the empty grid, printing and opening a section each raise one box containing "no tiene
    // secciones", and no file is opened.
    ventana->tfXPButton2->click();
    ventana->Rentabilidad1->trigger();
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 2);
    for (const QString& t : prueba::mensajesGrabados().textos()) EXPECT_TRUE(t.contains(QStringLiteral("no tiene secciones")));
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());

    // With a section chosen, the section profitability window opens for it.
    ejecutar(16, "GOBERNADOR");
    // Row 2 is section 0400 in execution order, so the modal window that Rentabilidad1 opens must
    // be FrmRentabilidad, with 0400 in LSeccion.
    ventana->NG2006->SelectRow(2);
    prueba::mensajesGrabados().limpiar();
    prueba::conVentanaModal([&] { ventana->Rentabilidad1->trigger(); }, [](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("FrmRentabilidad"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LSeccion"))->text(), QStringLiteral("0400"));
    });
}

}  // namespace
