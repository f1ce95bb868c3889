// The geo-electoral information window: a click on the map fills the boxes
// from `estatal`, the printed page of six tables, the prepared workbook.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QLabel>
#include <QToolButton>

#include "maps/Geoelectoral.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "support/Soporte.h"

namespace {

TEST(TFrmGeoelectoral, ElClicLlenaLasCajasYUnaClaveSinFilaLasVacia) {
    REQUIERE_BASE();
    // The figures of municipality 5, the area clicked below.
    prueba::TablaDePrueba estatal(QStringLiteral("estatal"));
    estatal.agregar(QStringLiteral("id_estatal,c1,c2,c9,c35,c50,c93,c114"),
                    {{QStringLiteral("m5"), QStringLiteral("Fuentealba"), QStringLiteral("45,210"),
                      QStringLiteral("312.5"), QStringLiteral("30,118"), QStringLiteral("41"), QStringLiteral("57"),
                      QStringLiteral("3")}});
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

    const struct {
        const char* caja;
        const char* valor;
    } cajas[] = {{"NxPE1", "45,210"}, {"NxPD1", "312.5"}, {"NxPL11", "30,118"}, {"NxPS15", "41"},
                 {"NXPC12", "57"},    {"LPC17", "3"},      {"NxPE2", ""}};
    for (const auto& c : cajas)
        EXPECT_EQ(w.caja(QString::fromLatin1(c.caja))->text(), QString::fromLatin1(c.valor)) << c.caja;
    EXPECT_TRUE(w.tfXPButton2->isEnabled());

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
    QFile::remove(copia);
    for (int vez = 0; vez < 2; ++vez) {  // the second time overwrites the first copy
        prueba::archivosAbiertos().clear();
        w.tfXPButton4Click();
        EXPECT_EQ(prueba::archivosAbiertos(), QStringList{copia});
    }
    QFile original(rutaPrograma(QStringLiteral("excel\\informacion.xlsx"))), copiado(copia);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copiado.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), copiado.readAll());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

}  // namespace
