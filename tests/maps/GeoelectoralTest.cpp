// Geo-electoral information: a click on the map fills the boxes from
// `estatal`, the printed page of six tables, the prepared workbook.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "maps/Geoelectoral.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TShockwaveFlash.h"
#include "services/Texto.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

// One printed table: its caption and its rows, each the texts of its cells.
struct TablaInforme {
    QString titulo;
    QList<QStringList> filas;
};

// The tables of the page's body lines, as a browser would lay them out.
QList<TablaInforme> tablasInforme(const QStringList& lineas) {
    static const QRegularExpression caption(QStringLiteral("^   <caption>(.*)</caption>$"));
    static const QRegularExpression celda(QStringLiteral("^     <t[dh][^>]*>(.*)</t[dh]>$"));
    QList<TablaInforme> tablas;
    for (const QString& l : lineas) {
        if (l == QLatin1String("<table class=\"reporte\">")) tablas.append(TablaInforme{});
        else if (const auto m = caption.match(l); m.hasMatch()) tablas.last().titulo = m.captured(1);
        else if (l == QLatin1String("   <tr>")) tablas.last().filas.append(QStringList{});
        else if (const auto c = celda.match(l); c.hasMatch()) tablas.last().filas.last() << c.captured(1);
    }
    return tablas;
}

TEST(Geoelectoral, InformeCadaCifraBajoSuEncabezadoYCadaFilaConLasColumnasDeSuTabla) {
    QStringList valores;
    for (int p = 0; p <= 120; ++p) valores << QStringLiteral("v%1").arg(p);
    valores[1] = QStringLiteral("Río <Verde> & Sur");
    const QStringList l = geoelectoral::lineasInforme(valores);

    EXPECT_EQ(l.mid(0, 3), QStringList({QStringLiteral(" <div id=\"title\">"), QStringLiteral("Río <Verde> & Sur"),
                                        QStringLiteral(" </div>")}));
    EXPECT_EQ(l.mid(l.size() - 3), QStringList({QStringLiteral("\t\t\t\t</div>"), QStringLiteral("  </body>"),
                                                QStringLiteral("</html>")}));
    const QList<TablaInforme> tablas = tablasInforme(l);
    ASSERT_EQ(tablas.size(), 6);
    for (const TablaInforme& t : tablas)
        for (int f = 1; f < t.filas.size(); ++f)
            EXPECT_EQ(t.filas[f].size(), t.filas[0].size()) << t.titulo.toStdString() << ", row " << f;

    // 2009 counts urban and non-urban sections only: each figure under its heading.
    const TablaInforme& secciones = tablas[4];
    ASSERT_EQ(secciones.filas.size(), 4);
    EXPECT_EQ(secciones.filas[0], QStringList({QStringLiteral("A&ntilde;o"), QStringLiteral("Urbanas"), QStringLiteral("Rurales"),
                                               QStringLiteral("No Urbanas"), QStringLiteral("Mixtas"), QStringLiteral("Total")}));
    EXPECT_EQ(secciones.filas[1], QStringList({QStringLiteral("1997-2003"), QStringLiteral("v32"), QStringLiteral("v33"),
                                               QStringLiteral("&nbsp;"), QStringLiteral("v34"), QStringLiteral("v35")}));
    EXPECT_EQ(secciones.filas[3], QStringList({QStringLiteral("2009"), QStringLiteral("v40"), QStringLiteral("&nbsp;"),
                                               QStringLiteral("v41"), QStringLiteral("&nbsp;"), QStringLiteral("v42")}));
    // The stations of 2009, with "Extraordinarias Contiguas": counts, then shares without a total.
    const TablaInforme& casillas = tablas[5];
    ASSERT_EQ(casillas.filas.size(), 9);
    EXPECT_EQ(casillas.filas[7], QStringList({QStringLiteral("2009"), QStringLiteral("v84"), QStringLiteral("v85"),
                                              QStringLiteral("v86"), QStringLiteral("v87"), QStringLiteral("v88")}));
    EXPECT_EQ(casillas.filas[8], QStringList({QStringLiteral("&nbsp;"), QStringLiteral("v89"), QStringLiteral("v90"),
                                              QStringLiteral("v91"), QStringLiteral("v92"), QStringLiteral("&nbsp;")}));
    EXPECT_EQ(casillas.filas[2], QStringList({QStringLiteral("&nbsp;"), QStringLiteral("v67"), QStringLiteral("v68"),
                                              QStringLiteral("v69"), QStringLiteral("&nbsp;"), QStringLiteral("&nbsp;")}));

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

QString valorEstatal(const QString& clave, const QString& columna) {
    TQuery* q = prueba::datosDePrueba().QGeneral;
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("select ") + columna + QStringLiteral(" from estatal where id_estatal=?"));
    q->SQL.Bind(clave);
    q->Open();
    return q->IsEmpty() ? QStringLiteral("<sin fila>") : q->Fields(0).AsString();
}

TEST(TFrmGeoelectoral, ElClicLlenaLasCajasYUnaClaveSinFilaLasVacia) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    w.show();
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
    QMouseEvent soltar(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w.Flash, &soltar);
    ASSERT_EQ(clics, QStringList{QStringLiteral("m5")});

    for (const char* caja : {"NxPE1", "NxPD1", "NxPL11", "NxPS15", "NXPC12", "LPC17"}) {
        const QString nombre = QString::fromLatin1(caja);
        QString columna;
        for (const auto& c : geoelectoral::cajas())
            if (c.caja == nombre) columna = c.columna;
        EXPECT_EQ(w.caja(nombre)->text(), valorEstatal(QStringLiteral("m5"), columna)) << caja;
    }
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
    EXPECT_TRUE(html.contains(QStringLiteral(" <div id=\"title\">\n") + valorEstatal(QStringLiteral("m5"), QStringLiteral("c1"))));
    EXPECT_EQ(html.count(QStringLiteral("<table class=\"reporte\">")), 6);
    // Read as a browser does: the sections (4 rows) and stations (9 rows) close
    // the page, every row as wide as its table, the 2009 figures under their headings.
    const QList<lectura::FilaPagina> filas = lectura::filasPagina(pagina);
    ASSERT_EQ(filas.size(), 2 + 2 + 2 + 2 + 4 + 9);
    for (int fila = int(filas.size()) - 13; fila < filas.size(); ++fila) EXPECT_EQ(filas[fila].size(), 6) << "row " << fila;
    const lectura::FilaPagina& secciones2009 = filas[filas.size() - 10];
    ASSERT_EQ(secciones2009.size(), 6);
    EXPECT_EQ(secciones2009[0].texto, QStringLiteral("2009"));
    EXPECT_EQ(secciones2009[3].texto, valorEstatal(QStringLiteral("m5"), QStringLiteral("c45")));  // "No Urbanas"
    EXPECT_EQ(secciones2009[5].texto, valorEstatal(QStringLiteral("m5"), QStringLiteral("c46")));  // "Total"
    const lectura::FilaPagina& porcentajes2009 = filas.last();
    ASSERT_EQ(porcentajes2009.size(), 6);
    EXPECT_EQ(porcentajes2009[4].texto, valorEstatal(QStringLiteral("m5"), QStringLiteral("c105")));  // EC share

    // A key that matches no row (and would break a spliced statement) empties every box.
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("x' or '1'='1"));
    for (const auto& c : geoelectoral::cajas()) EXPECT_TRUE(w.caja(c.caja)->text().isEmpty()) << c.caja.toStdString();
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
    EXPECT_TRUE(w.tfXPButton4->isEnabled());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
    w.close();
}

// Undoes, whatever the test's end, what it did to the test database.
struct AlTerminar {
    QString sql;
    ~AlTerminar() {
        try {
            prueba::ejecutar(sql);
        } catch (...) {
            ADD_FAILURE() << "could not undo: " << sql.toStdString();
        }
    }
};

TEST(TFrmGeoelectoral, LasCajasMuestranElTextoDeLaBaseTalCual) {
    REQUIERE_BASE();
    prueba::mensajesGrabados().limpiar();
    // Inside a transaction of the screens' connection, rolled back at the end: no other test sees it.
    prueba::ejecutar(QStringLiteral("start transaction"));
    AlTerminar deshacer{QStringLiteral("rollback")};
    prueba::ejecutar(QStringLiteral("update estatal set c2='<b>1</b>', c45='<i>2</i> & 3' where id_estatal='m5'"));
    TFrmGeoelectoral w;
    w.show();
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m5"));
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    struct Caso {
        const char* caja;
        QString texto;
    };
    for (const Caso& c : {Caso{"NxPE1", QStringLiteral("<b>1</b>")}, Caso{"NxPS10", QStringLiteral("<i>2</i> & 3")}}) {
        const QLabel* caja = w.caja(QString::fromLatin1(c.caja));
        EXPECT_EQ(caja->text(), c.texto) << c.caja;
        EXPECT_EQ(caja->textFormat(), Qt::PlainText) << c.caja;
        // Shown whole: as wide as the text with its tags, not as a bold "1".
        EXPECT_GE(caja->sizeHint().width(), caja->fontMetrics().horizontalAdvance(c.texto)) << c.caja;
    }
    w.close();
}

TEST(TFrmGeoelectoral, UnaConsultaFallidaNoDejaLasCifrasDelAreaAnterior) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    w.show();
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m5"));
    ASSERT_FALSE(w.caja(QStringLiteral("NxPE1"))->text().isEmpty());

    {
        // A table of the same name, on the screens' connection alone, makes the next query fail.
        prueba::ejecutar(QStringLiteral("create temporary table estatal (otra int)"));
        AlTerminar quitar{QStringLiteral("drop temporary table if exists estatal")};
        emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m6"));
    }
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
    for (const auto& c : geoelectoral::cajas()) EXPECT_TRUE(w.caja(c.caja)->text().isEmpty()) << c.caja.toStdString();
    EXPECT_FALSE(w.tfXPButton2->isEnabled());
    EXPECT_FALSE(w.tfXPButton4->isEnabled());

    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m6"));
    EXPECT_EQ(w.caja(QStringLiteral("NxPE1"))->text(), valorEstatal(QStringLiteral("m6"), QStringLiteral("c2")));
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
    EXPECT_TRUE(w.tfXPButton4->isEnabled());
    w.close();
}

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TFrmGeoelectoral, ExportarCopiaElLibroPreparadoYLoAbre) {
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    const QString copia = rutaPrograma(QStringLiteral("electoral.xlsx"));
    QFile::remove(copia);
    for (int vez = 0; vez < 2; ++vez) {  // the second time overwrites the first copy
        prueba::archivosAbiertos().clear();
        w.tfXPButton4Click();
        EXPECT_EQ(prueba::archivosAbiertos(), QStringList{copia});
    }
    const QString plantilla = rutaPrograma(QStringLiteral("excel\\informacion.xlsx"));
    const QByteArray libro = contenido(plantilla);
    ASSERT_FALSE(libro.isEmpty());
    EXPECT_EQ(contenido(copia), libro);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());

    // Without a readable template the copy fails, and the earlier copy stays as it was.
    QFile anterior(copia);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate) && anterior.write("libro anterior") > 0);
    anterior.close();
    const QString aparte = plantilla + QStringLiteral(".aparte");
    ASSERT_TRUE(QFile::rename(plantilla, aparte));
    struct Devolver {
        QString aparte, plantilla;
        ~Devolver() {
            QDir(plantilla).removeRecursively();
            QFile::rename(aparte, plantilla);
        }
    } devolver{aparte, plantilla};
    for (const char* falta : {"missing", "a folder in its place"}) {
        if (QLatin1String(falta) != QLatin1String("missing")) {
            ASSERT_TRUE(QDir().mkdir(plantilla));
        }
        prueba::mensajesGrabados().limpiar();
        prueba::archivosAbiertos().clear();
        w.tfXPButton4Click();
        EXPECT_EQ(contenido(copia), QByteArray("libro anterior")) << falta;
        EXPECT_TRUE(prueba::archivosAbiertos().isEmpty()) << falta;
        ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1) << falta;
        EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("advertencia"));
        EXPECT_EQ(QDir(QFileInfo(copia).path()).entryList({QStringLiteral("electoral.xlsx*")}, QDir::Files),
                  QStringList{QStringLiteral("electoral.xlsx")}) << falta;  // no half-written copy left beside it
    }
}

}  // namespace
