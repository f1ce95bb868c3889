// The support files beside the program: every page template the screens
// load (UTF-8, declaring it, with a style sheet that the page finds from
// where it is written), every picture the screens and pages look up, and
// the weights file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "profitability/Parametros.h"
#include "services/Programa.h"
#include "services/Reporte.h"

namespace {

struct Plantilla {
    QString plantilla;
    QString salida;  // where the page is written: its links start there
};

QList<Plantilla> plantillas() {
    QList<Plantilla> todas = {
        {QStringLiteral("html\\header.txt"), QStringLiteral("html\\RE_RXS.html")},
        {QStringLiteral("html\\headercomparativo.txt"), QStringLiteral("html\\RE_COMP.html")},
        {QStringLiteral("html\\headerVol.txt"), QStringLiteral("swf\\vol\\mapa.html")},
        {QStringLiteral("html\\headerMapa.txt"), QStringLiteral("swf\\mapa\\mapa.html")},
        {QStringLiteral("html\\headeropcion.txt"), QStringLiteral("html\\RE_OPG.html")},
        {QStringLiteral("html\\headerEstatal.txt"), QStringLiteral("html\\RE_Electoral.html")},
        {QStringLiteral("html\\headerwal.txt"), QStringLiteral("swf\\wal\\mapa.html")},
        {QStringLiteral("html\\headerRent.txt"), QStringLiteral("html\\Rentabilidad.html")},
        {QStringLiteral("html\\headerCambios.txt"), QStringLiteral("html\\RE_CAMBIOS.html")},
    };
    const auto concentrado = [&todas](QChar tipo, std::initializer_list<int> anos) {
        for (const int ano : anos) {
            todas.append({QStringLiteral("html\\headerConcentrado%1%2.txt").arg(tipo).arg(ano), QStringLiteral("html\\RC.html")});
        }
    };
    concentrado(QLatin1Char('g'), {1997, 2003, 2009});
    concentrado(QLatin1Char('d'), {1997, 2000, 2003, 2006, 2009, 2012});
    concentrado(QLatin1Char('a'), {1997, 2000, 2003, 2006, 2009, 2012});
    return todas;
}

// The files a page refers to (style sheet, pictures), as paths from the program folder.
QStringList referencias(const QString& texto, const QString& salida) {
    static const QRegularExpression enlace(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    const QString carpetaPagina = QFileInfo(rutaPrograma(salida)).absolutePath() + QLatin1Char('/');
    QStringList rutas;
    for (auto it = enlace.globalMatch(texto); it.hasNext();) {
        const QString destino = it.next().captured(1);
        if (destino.contains(QStringLiteral("Resultado_Grafico")) || destino.endsWith(QStringLiteral(".svg"))) {
            continue;  // the map picture, written by the map screen with the page
        }
        rutas << QFileInfo(carpetaPagina + destino).absoluteFilePath();
    }
    return rutas;
}

TEST(ArchivosSoporte, CadaPlantillaEsUtf8LoDeclaraYEncuentraSuEstiloYSusImagenes) {
    for (const Plantilla& p : plantillas()) {
        const QString& plantilla = p.plantilla;
        SCOPED_TRACE(plantilla.toStdString());
        QFile archivo(rutaPrograma(plantilla));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = archivo.readAll();
        const QString texto = QString::fromUtf8(bytes);
        EXPECT_EQ(texto.toUtf8(), bytes) << "not UTF-8";
        EXPECT_TRUE(texto.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(texto.contains(QStringLiteral("<body>")));
        EXPECT_FALSE(texto.contains(QStringLiteral("</body>")));  // the program closes the page
        const QStringList rutas = referencias(texto, p.salida);
        EXPECT_TRUE(std::any_of(rutas.begin(), rutas.end(), [](const QString& r) { return r.endsWith(QStringLiteral("/html/estilo.css")); }));
        for (const QString& ruta : rutas) EXPECT_TRUE(QFile::exists(ruta)) << qPrintable(ruta);
    }
}

TEST(ArchivosSoporte, LaHojaDeEstiloDefineLoQueUsanLasLineasDelCuerpo) {
    const QString css = QString::fromUtf8([] {
        QFile f(rutaPrograma(QStringLiteral("html\\estilo.css")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    for (const char* selector : {"#title", "#logo", "#content", ".reporte", ".resaltada", ".blanca", ".style1",
                                 ".style2", ".style3", "@page", "@media print"}) {
        EXPECT_TRUE(css.contains(QString::fromLatin1(selector))) << selector;
    }
}

// Every picture as the screens and pages name it, and its size where the
// window lays it out by size.
TEST(ArchivosSoporte, ImagenesDeCadaListaYDeCadaRutaDePagina) {
    struct Grupo {
        QString patron;  // %1 = number
        int desde, hasta;
        QSize tamano;    // empty: any
    };
    QList<Grupo> grupos = {
        {QStringLiteral("images/partidos/gobernador/%1.png"), 0, 6, QSize(24, 24)},
        {QStringLiteral("images/partidos/dipayun/%1.png"), 0, 7, QSize(24, 24)},
        {QStringLiteral("images/partidos/2012/%1.png"), 0, 7, QSize(24, 24)},
        {QStringLiteral("images/comparativo/gobernador/%1.jpg"), 0, 5, {}},
        {QStringLiteral("images/comparativo/dipayun/%1.jpg"), 0, 6, {}},
        {QStringLiteral("images/opg/%1.png"), 0, 20, QSize(90, 24)},
        {QStringLiteral("html/images/opg/%1.jpg"), 0, 20, QSize(90, 24)},
        {QStringLiteral("images/principal/boton%1.png"), 1, 7, {}},
    };
    // the results page's logos: "G" or "DA" + party, written "1" or "01"
    const auto logosAno = [&grupos](int ano, const QString& prefijo, int partidos) {
        for (const QString& cero : {QString(), QStringLiteral("0")}) {
            grupos.append({QStringLiteral("html/images/rxs/") + QString::number(ano) + QLatin1Char('/') + prefijo + cero +
                               QStringLiteral("%1.jpg"),
                           1, partidos, {}});
        }
    };
    for (const int ano : {1997, 2003, 2009}) logosAno(ano, QStringLiteral("G"), 6);
    for (const int ano : {1997, 2000, 2003, 2006, 2009, 2012}) logosAno(ano, QStringLiteral("DA"), 7);
    for (const Grupo& g : grupos) {
        for (int n = g.desde; n <= g.hasta; ++n) {
            const QString ruta = carpetaPrograma() + g.patron.arg(n);
            const QImage imagen(ruta);
            EXPECT_FALSE(imagen.isNull()) << qPrintable(ruta);
            if (!g.tamano.isEmpty()) {
                EXPECT_EQ(imagen.size(), g.tamano) << qPrintable(ruta);
            }
        }
    }
    EXPECT_EQ(QImage(carpetaPrograma() + QStringLiteral("images/principal/splash.png")).size(), QSize(829, 374));
    EXPECT_EQ(QImage(carpetaPrograma() + QStringLiteral("images/principal/instituto.png")).width(), 617);
    EXPECT_FALSE(QImage(carpetaPrograma() + QStringLiteral("images/principal/bienvenida.png")).isNull());
}

// The shipped file: the weights the demo loader computes the first scores
// with (documented in the README), written as the program writes it (CR LF);
// the copy beside the program is the user's, rewritten by "Procesar...".
TEST(ArchivosSoporte, ElArchivoDePesosTraePesosSensatos) {
    const QString ruta = QStringLiteral(SUFRAGIA_RAIZ "/support/parametros.ini");
    EXPECT_EQ(rentabilidad::leerParametros(ruta), (rentabilidad::Posiciones{10, 20, 15, 25, 30}));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("10\r\n20\r\n15\r\n25\r\n30\r\n"));
}

}  // namespace

namespace {

// The self-check names every missing support file, not only the first: the
// build's program folder has them all; an emptied copy misses every one.
TEST(ArchivosSoporte, ElAutodiagnosticoNombraCadaArchivoQueFalta) {
    EXPECT_TRUE(archivosDeSoporteFaltantes().isEmpty()) << archivosDeSoporteFaltantes().join(QLatin1Char('\n')).toStdString();
    QTemporaryDir vacia;
    ASSERT_TRUE(vacia.isValid());
    QDir(vacia.path()).mkpath(QStringLiteral("html"));
    QFile css(vacia.filePath(QStringLiteral("html/estilo.css")));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.close();
    const QStringList faltan = archivosDeSoporteFaltantes(vacia.path());
    EXPECT_EQ(faltan.size(), archivosDeSoporte().size() - 1);
    EXPECT_TRUE(faltan.contains(QDir::toNativeSeparators(vacia.filePath(QStringLiteral("parametros.ini")))));
    EXPECT_TRUE(faltan.contains(QDir::toNativeSeparators(vacia.filePath(QStringLiteral("swf/mapa/Resultado_Grafico.svg")))));
    EXPECT_FALSE(faltan.contains(QDir::toNativeSeparators(vacia.filePath(QStringLiteral("html/estilo.css")))));
}

}  // namespace
