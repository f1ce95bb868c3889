// The state results map window: the query on the test-size demo state, the
// data file it writes, the two-step load and the printed page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QToolButton>
#include <functional>

#include "maps/ui/TFrmMapa.h"
#include "services/ui/TShockwaveFlash.h"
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

// The screen writes its data file and page into the program folder: its
// tests take turns (CTest runs test programs side by side).
class TFrmMapaTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        prueba::datosDePrueba();
        ASSERT_TRUE(candado.lock());
    }
    QLockFile candado{rutaPrograma(QStringLiteral("swf\\mapa\\pruebas.lock"))};
};

TEST_F(TFrmMapaTest, ConsultaDatosRecargaPorElFondoEImprime) {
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

// The page's title (also the browser's) names election, year and party.
QString tituloImpreso(TFrmMapa& w) {
    prueba::archivosAbiertos().clear();
    w.tfXPButton4->click();
    const QString pagina = rutaPrograma(QStringLiteral("swf\\mapa\\mapa.html"));
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QString html = leerTexto(pagina);
    const auto titulo = QRegularExpression(QStringLiteral("<div id=\"title\">(.*)</div>")).match(html);
    const auto enNavegador = QRegularExpression(QStringLiteral("<title>Mapa Estatal de Resultados - (.*)</title>")).match(html);
    EXPECT_EQ(titulo.captured(1), enNavegador.captured(1));
    return titulo.captured(1);
}

TEST_F(TFrmMapaTest, LaPaginaNombraEleccionAnoYPartido) {
    prueba::mensajesGrabados().limpiar();
    TFrmMapa w;
    w.show();
    elegir(w.FCBEleccion, QStringLiteral("DIPUTADOS"));
    // PRI and PVEM share one colour scale: only the title tells their maps apart.
    elegir(w.FCBFuerzas, QStringLiteral("PRI"));
    elegir(w.FCBAno, QStringLiteral("2012"));
    w.tfXPButton1->click();
    EXPECT_EQ(tituloImpreso(w), QStringLiteral("Elección de Diputados 2012 - PRI"));
    elegir(w.FCBFuerzas, QStringLiteral("PVEM"));
    elegir(w.FCBAno, QStringLiteral("2012"));
    w.tfXPButton1->click();
    elegir(w.FCBEleccion, QStringLiteral("GOBERNADOR"));  // chosen, not run: the page keeps the query shown
    EXPECT_EQ(tituloImpreso(w), QStringLiteral("Elección de Diputados 2012 - PVEM"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

// Undoes, whatever the test's end, what it did.
struct AlTerminar {
    std::function<void()> deshacer;
    ~AlTerminar() { deshacer(); }
};

TEST_F(TFrmMapaTest, UnaConsultaFallidaNoDejaNadaDeLaAnteriorParaImprimir) {
    TDatos& datos = prueba::datosDePrueba();
    TFrmMapa w;
    w.show();
    const auto ejecutar = [&](const char* eleccion, const char* partido, const char* ano) {
        prueba::mensajesGrabados().limpiar();
        elegir(w.FCBEleccion, QString::fromUtf8(eleccion));
        elegir(w.FCBFuerzas, QString::fromUtf8(partido));
        elegir(w.FCBAno, QString::fromUtf8(ano));
        w.tfXPButton1->click();
    };
    const auto nadaMostrado = [&](const char* como) {
        ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1) << como;
        EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("error")) << como;
        EXPECT_FALSE(w.tfXPButton4->isEnabled()) << como;
        EXPECT_EQ(w.NGResultados->RowCount(), 0) << como;
        EXPECT_FALSE(datos.Qgob->Active()) << como;
        EXPECT_TRUE(w.MovieFlash->svgMostrado().isEmpty()) << como;
        EXPECT_FALSE(w.MovieFlash->documento().valido()) << como;
    };
    const auto todoMostrado = [&](const char* titulo) {
        EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(w.tfXPButton4->isEnabled());
        EXPECT_EQ(w.NGResultados->RowCount(), 18);
        EXPECT_EQ(w.MovieFlash->datos().texto(QStringLiteral("titulo")), QString::fromUtf8(titulo));
    };

    ejecutar("DIPUTADOS", "PAN", "2012");
    todoMostrado("Diputados 2012");

    // The data file cannot be written (a folder stands in its place).
    const QString archivo = rutaPrograma(QStringLiteral("swf\\mapa\\xml\\datos.xml"));
    {
        ASSERT_TRUE(QFile::remove(archivo));
        ASSERT_TRUE(QDir().mkdir(archivo));
        AlTerminar quitar{[&] { QDir(archivo).removeRecursively(); }};
        ejecutar("GOBERNADOR", "PAN", "1997");
    }
    nadaMostrado("data file");
    ejecutar("GOBERNADOR", "PAN", "1997");
    todoMostrado("Gobernador 1997");

    // The query fails: a table of the same name, on the screens' connection alone.
    {
        prueba::ejecutar(QStringLiteral("create temporary table municipios (otra int)"));
        AlTerminar quitar{[] { prueba::ejecutar(QStringLiteral("drop temporary table if exists municipios")); }};
        ejecutar("AYUNTAMIENTOS", "PRD", "2003");
    }
    nadaMostrado("query");
    ejecutar("AYUNTAMIENTOS", "PRD", "2003");
    todoMostrado("Ayuntamientos 2003");
}

}  // namespace
