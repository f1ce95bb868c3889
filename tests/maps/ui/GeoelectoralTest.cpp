// The geo-electoral information window: a click on the map fills the boxes
// from `estatal`, the printed page of six tables, the prepared workbook.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QLabel>
#include <QToolButton>

#include "maps/Geoelectoral.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

TEST(TFrmGeoelectoral, ElClicLlenaLasCajasYUnaClaveSinFilaLasVacia) {
    REQUIERE_BASE();
    // The figures of municipality 5, the area clicked below.
    prueba::TablaDePrueba estatal(QStringLiteral("estatal"));
    estatal.agregar(QStringLiteral("id_estatal,c1,c2,c9,c35,c45,c46,c50,c93,c105,c114"),
                    {{QStringLiteral("m5"), QStringLiteral("Fuentealba"), QStringLiteral("45,210"),
                      QStringLiteral("312.5"), QStringLiteral("30,118"), QStringLiteral("12"), QStringLiteral("77"),
                      QStringLiteral("41"), QStringLiteral("57"), QStringLiteral("0.85"), QStringLiteral("3")}});
    prueba::mensajesGrabados().limpiar();
    TFrmGeoelectoral w;
    w.show();
    EXPECT_FALSE(w.tfXPButton2->isEnabled());
    EXPECT_FALSE(w.tfXPButton4->isEnabled());
    EXPECT_EQ(w.Flash->Movie(), rutaPrograma(QStringLiteral("swf\\informacion.swf")));
    ASSERT_TRUE(w.Flash->documento().valido());
    ASSERT_TRUE(w.Flash->Playing());
    EXPECT_EQ(w.caja(QStringLiteral("LPC1"))->text(), QStringLiteral("%"));
    EXPECT_EQ(w.Flash->textoElemento(QStringLiteral("rotuloSeleccion")), QStringLiteral("Elija un municipio para ver su información"));

    // The area of municipality 5, clicked on the map.
    QStringList clics;
    QObject::connect(w.Flash, &TShockwaveFlash::FSCommand, [&](const QString&, const QString& a) { clics << a; });
    const QPointF punto = w.Flash->puntoDeArea(QStringLiteral("m5"));
    const QPointF global = w.Flash->mapToGlobal(punto);
    QMouseEvent soltar(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w.Flash, &soltar);
    ASSERT_EQ(clics, QStringList{QStringLiteral("m5")});

    const struct {
        const char* caja;
        const char* valor;
    } cajas[] = {{"NxPE1", "45,210"}, {"NxPD1", "312.5"}, {"NxPL11", "30,118"}, {"NxPS15", "41"},
                 {"NXPC12", "57"},    {"LPC17", "3"},      {"NxPE2", ""}};
    for (const auto& c : cajas)
        EXPECT_EQ(w.caja(QString::fromLatin1(c.caja))->text(), QString::fromLatin1(c.valor)) << c.caja;
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
    // The map's caption names the municipality whose figures are shown, and the state after its button.
    const QString nombre = w.Flash->nombreDeArea(QStringLiteral("m5"));
    EXPECT_NE(nombre, QStringLiteral("m5"));
    EXPECT_EQ(w.Flash->textoElemento(QStringLiteral("rotuloSeleccion")),
              QStringLiteral("Información del municipio de %1: elija otro o «Todo el estado»").arg(nombre));
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("estado"));
    EXPECT_TRUE(w.Flash->textoElemento(QStringLiteral("rotuloSeleccion")).startsWith(QStringLiteral("Información de todo el estado")));
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m5"));

    // The report prints the row of the last click.
    prueba::archivosAbiertos().clear();
    w.tfXPButton2->click();
    const QString pagina = rutaPrograma(QStringLiteral("html\\RE_Electoral.html"));
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral(" <div id=\"title\">\nFuentealba\n")));
    EXPECT_EQ(html.count(QStringLiteral("<table class=\"reporte\">")), 6);
    // Read as a browser does: the sections (4 rows) and stations (9 rows) close
    // the page, every row as wide as its table, the 2009 figures under their headings.
    const QList<lectura::FilaPagina> filas = lectura::filasPagina(pagina);
    ASSERT_EQ(filas.size(), 2 + 2 + 2 + 2 + 4 + 9);
    for (int fila = int(filas.size()) - 13; fila < filas.size(); ++fila) EXPECT_EQ(filas[fila].size(), 6) << "row " << fila;
    const lectura::FilaPagina& secciones2009 = filas[filas.size() - 10];
    ASSERT_EQ(secciones2009.size(), 6);
    EXPECT_EQ(secciones2009[0].texto, QStringLiteral("2009"));
    EXPECT_EQ(secciones2009[3].texto, QStringLiteral("12"));  // "No Urbanas"
    EXPECT_EQ(secciones2009[5].texto, QStringLiteral("77"));  // "Total"
    const lectura::FilaPagina& porcentajes2009 = filas.last();
    ASSERT_EQ(porcentajes2009.size(), 6);
    EXPECT_EQ(porcentajes2009[4].texto, QStringLiteral("0.85"));  // EC share

    // A key that matches no row (and would break a spliced statement) empties every box.
    emit w.Flash->FSCommand(QStringLiteral("area"), QStringLiteral("x' or '1'='1"));
    for (const auto& c : geoelectoral::cajas()) EXPECT_TRUE(w.caja(c.caja)->text().isEmpty()) << c.caja.toStdString();
    EXPECT_TRUE(w.tfXPButton2->isEnabled());
    EXPECT_TRUE(w.tfXPButton4->isEnabled());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
    w.close();
}

// A figure of the loaded state, read straight from its table.
QString valorEstatal(const QString& clave, const QString& columna) {
    TQuery* q = prueba::datosDePrueba().QGeneral;
    q->abrir(QStringLiteral("select ") + columna + QStringLiteral(" from estatal where id_estatal=?"), {clave});
    return q->IsEmpty() ? QStringLiteral("<sin fila>") : q->Fields(0).AsString();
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
        protegido([&] { w.tfXPButton4Click(); });  // as the button's handler runs it
        EXPECT_EQ(contenido(copia), QByteArray("libro anterior")) << falta;
        EXPECT_TRUE(prueba::archivosAbiertos().isEmpty()) << falta;
        ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1) << falta;
        EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
        EXPECT_EQ(QDir(QFileInfo(copia).path()).entryList({QStringLiteral("electoral.xlsx*")}, QDir::Files),
                  QStringList{QStringLiteral("electoral.xlsx")}) << falta;  // no half-written copy left beside it
    }
}

// A full disk (a file-size limit): neither the workbook copy nor the page
// replaces the earlier file, the box says why, and nothing is opened.
TEST(TFrmGeoelectoral, SinEspacioElLibroYLaPaginaAnterioresQuedanYNadaSeAbre) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    TFrmGeoelectoral w;
    const QStringList archivos{rutaPrograma(QStringLiteral("electoral.xlsx")),
                               rutaPrograma(QStringLiteral("html\\RE_Electoral.html"))};
    for (const QString& a : archivos) {
        QFile anterior(a);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate) && anterior.write("el anterior") > 0);
    }
    const QList<std::function<void()>> acciones{[&] { w.tfXPButton4Click(); }, [&] { w.tfXPButton2Click(); }};
    for (int i = 0; i < acciones.size(); ++i) {
        SCOPED_TRACE(archivos.at(i).toStdString());
        prueba::mensajesGrabados().limpiar();
        prueba::archivosAbiertos().clear();
        {
            prueba::DiscoLleno lleno(2048);
            protegido(acciones.at(i));
        }
        ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
        EXPECT_EQ(prueba::mensajesGrabados().cajas[0].texto,
                  QStringLiteral("No se puede escribir el archivo \"%1\": No hay espacio en el disco.")
                      .arg(QDir::toNativeSeparators(archivos.at(i))));
        EXPECT_EQ(contenido(archivos.at(i)), QByteArray("el anterior"));
        EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
    }
}

}  // namespace
