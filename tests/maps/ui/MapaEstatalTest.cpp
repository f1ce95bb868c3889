// The state results map window: the query on the test-size demo state, the
// data file it writes, the two-step load and the printed page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "services/ui/RejillaDatos.h"
#include "support/Soporte.h"

namespace {

QString leerTexto(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Selects an item as the user does: the list changes and its handler runs.
void elegir(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

TEST(TFrmMapa, ConsultaDatosRecargaPorElFondoEImprime) {
    REQUIERE_BASE();
    TDatos& datos = prueba::datosDePrueba();
    prueba::mensajesGrabados().limpiar();
    TFrmMapa w;
    w.show();
    EXPECT_FALSE(w.tfXPButton4->isEnabled());

    // Changing the election resets party and years.
    elegir(w.FCBEleccion, QStringLiteral("DIPUTADOS"));
    elegir(w.FCBFuerzas, QStringLiteral("NA"));
    EXPECT_EQ(w.FCBAno->count(), 3);
    elegir(w.FCBEleccion, QStringLiteral("AYUNTAMIENTOS"));
    EXPECT_EQ(w.FCBFuerzas->currentText(), QStringLiteral("PAN"));
    EXPECT_EQ(w.FCBAno->count(), 6);
    EXPECT_EQ(w.FCBAno->currentText(), QStringLiteral("1997"));

    QStringList cargas;
    QObject::connect(w.MovieFlash, &TShockwaveFlash::movieCargada, [&](const QString& r) { cargas << r; });
    const QString fondo = rutaPrograma(QStringLiteral("swf\\fondo.swf"));
    const QString mapa = rutaPrograma(QStringLiteral("swf\\mapa\\Resultado_Grafico.swf"));

    elegir(w.FCBEleccion, QStringLiteral("GOBERNADOR"));
    elegir(w.FCBFuerzas, QStringLiteral("PRI"));
    elegir(w.FCBAno, QStringLiteral("2003"));
    w.tfXPButton1->click();
    elegir(w.FCBFuerzas, QStringLiteral("PAN"));  // the years start over at 1997
    elegir(w.FCBAno, QStringLiteral("2003"));
    w.tfXPButton1->click();
    EXPECT_EQ(cargas, QStringList({fondo, mapa, fondo, mapa}));
    EXPECT_TRUE(w.tfXPButton4->isEnabled());
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();

    // The second query is the one in the file and on the map.
    TQuery* q = datos.QGeneral;
    q->abrir(QStringLiteral("select municipio, porcentaje from gobernador where seccion='Total' and partido=1 and ano=2003 order by municipio"));
    ASSERT_EQ(q->RecordCount(), 18);
    const QString archivo = QString::fromLatin1([] {
        QFile f(rutaPrograma(QStringLiteral("swf\\mapa\\xml\\datos.xml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    EXPECT_TRUE(archivo.startsWith(QStringLiteral("<datos>\r\n<c1>0x84BBFF</c1>\r\n")));
    EXPECT_TRUE(archivo.endsWith(QStringLiteral("<titulo>Gobernador 2003</titulo>\r\n<archivo>0.swf</archivo>\r\n</datos>\r\n")));
    double minimo = 1e9, maximo = -1;
    QString idMaximo;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString m = q->FieldByName(QStringLiteral("municipio")).AsString();
        const QString p = q->FieldByName(QStringLiteral("porcentaje")).AsString();
        EXPECT_TRUE(archivo.contains(QStringLiteral("\r\n<m%1>%2</m%1>\r\n").arg(m, p))) << m.toStdString();
        minimo = std::min(minimo, p.toDouble());
        if (p.toDouble() > maximo) maximo = p.toDouble(), idMaximo = QLatin1Char('m') + m;
    }
    ASSERT_LT(minimo, maximo);
    EXPECT_EQ(w.MovieFlash->colorDeArea(idMaximo), QColor(0x0052BA));
    EXPECT_EQ(w.NGResultados->RowCount(), 18);

    // The page: the template, 18 rows (the last "resaltada") and the coloured map beside it.
    prueba::archivosAbiertos().clear();
    w.tfXPButton4->click();
    const QString pagina = rutaPrograma(QStringLiteral("swf\\mapa\\mapa.html"));
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QString html = leerTexto(pagina);
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"mapa.svg\"")));
    EXPECT_EQ(html.split(QStringLiteral("\n")).count(QStringLiteral("<tr>")), 18);
    const QStringList estilos = [&] {
        QStringList e;
        auto it = QRegularExpression(QStringLiteral("<td  class=\"(\\w+)\">")).globalMatch(html);
        while (it.hasNext()) e << it.next().captured(1);
        return e;
    }();
    ASSERT_EQ(estilos.size(), 18);
    EXPECT_EQ(estilos.first(), QStringLiteral("blanca"));
    EXPECT_EQ(estilos.last(), QStringLiteral("resaltada"));
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</html>")));
    const QString svg = leerTexto(rutaPrograma(QStringLiteral("swf\\mapa\\mapa.svg")));
    EXPECT_EQ(svg.toUtf8(), w.MovieFlash->svgMostrado());
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#0052BA\"")));
    EXPECT_FALSE(svg.contains(QStringLiteral("Sin datos")));  // every municipality has its value

    w.close();
    EXPECT_FALSE(datos.Qgob->Active());
    EXPECT_FALSE(w.MovieFlash->Playing());
}

}  // namespace
