// The report writer: template + body lines -> a UTF-8 page in the program
// folder, opened through the shell; the progress bar; the failures.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Soporte.h"

namespace {

using prueba::CarpetaEnPrograma;
using prueba::ProgresoGrabado;

// Missing files read as a marker, not as empty bytes, so they cannot match the empty-template case
// that expects "".
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper returns only from the helper, not from the calling test.
void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ReporteTest : public ::testing::Test {
protected:
    // Both recorders are shared across tests, so they are emptied first.
    void SetUp() override {
        prueba::archivosAbiertos().clear();
        prueba::mensajesGrabados().limpiar();
    }
    // Template and output names as the screens give them, with backslashes.
    QString plantilla(const QString& nombre) const { return nombre_ + QLatin1Char('\\') + nombre; }
    // The same output file in two forms. salidaRel is the backslash path the screens pass,
    // relative to the program folder. salida is the absolute forward-slash path that terminar
    // returns and the shell opener receives.
    QString salidaRel() const { return nombre_ + QStringLiteral("\\salida\\RE.html"); }
    QString salida() const { return carpeta.ruta() + QStringLiteral("salida/RE.html"); }

    // One folder per test process: CTest runs the cases of this file side by side.
    const QString nombre_ = QStringLiteral("prueba_reporte_%1").arg(QCoreApplication::applicationPid());
    // ruta() ends in a slash, since file names are appended to it directly.
    CarpetaEnPrograma carpeta{nombre_};
};

TEST_F(ReporteTest, LasLineasDeLaPlantillaSeConservanYLasDelCuerpoVanEnLineasPropias) {
    struct Caso {
        const char* nombre;
        QByteArray plantilla;
        QByteArray esperado;
    };
    // The two body lines each end in a line break of their own, whatever the template's last line
    // looked like.
    const QByteArray cuerpo = "<tr>\n</table>\n";
    const Caso casos[] = {
        {"final line break", "<html>\n <body>\n", "<html>\n <body>\n"},
        {"no final line break", "<html>\n <body>", "<html>\n <body>\n"},
        {"CR LF line ends", "<html>\r\n\t<body>\r\n", "<html>\n\t<body>\n"},
        {"byte-order mark", "\xEF\xBB\xBF<html>\n", "<html>\n"},
        {"blank lines and trailing blanks kept", "<html>\n\n  \n", "<html>\n\n  \n"},
        {"empty template", "", ""},
    };
    // Every case rewrites header.txt and writes the same output file. Each case therefore also
    // shows that a new report replaces the previous page.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escribir(carpeta.ruta() + QStringLiteral("header.txt"), caso.plantilla);
        Reporte reporte(plantilla(QStringLiteral("header.txt")), salidaRel());
        reporte << QStringLiteral("<tr>") << QStringLiteral("</table>");
        EXPECT_EQ(reporte.terminar(), salida());
        // For the CR LF case, "<html>\r\n\t<body>\r\n" becomes "<html>\n\t<body>\n", and the body
        // "<tr>\n</table>\n" follows it.
        EXPECT_EQ(leer(salida()), caso.esperado + cuerpo);
    }
}

TEST_F(ReporteTest, EscribeUtf8YAbreLaPaginaConElShell) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<meta charset=\"utf-8\">\n<p>Año</p>\n");
    Reporte reporte(plantilla(QStringLiteral("header.txt")), salidaRel());
    reporte << QStringLiteral("<td>Colón, Peñasco</td>");
    reporte.terminar();
    EXPECT_EQ(leer(salida()), QByteArray("<meta charset=\"utf-8\">\n<p>Año</p>\n<td>Colón, Peñasco</td>\n"));
    // The opener got the absolute page path once, and success shows no box.
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{salida()});
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

// The first page is far longer than the second. Any bytes left behind instead of truncating would
// trail after "segunda\n".
TEST_F(ReporteTest, ElMismoReporteDosVecesDejaSoloElSegundo) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<html>\n");
    {
        Reporte primero(plantilla(QStringLiteral("header.txt")), salidaRel());
        for (int i = 0; i < 100; ++i) primero << QStringLiteral("<tr><td>primera vez, fila larga</td></tr>");
        primero.terminar();
    }
    Reporte segundo(plantilla(QStringLiteral("header.txt")), salidaRel());
    segundo << QStringLiteral("segunda");
    segundo.terminar();
    EXPECT_EQ(leer(salida()), QByteArray("<html>\nsegunda\n"));
}

TEST_F(ReporteTest, LaCarpetaDelProgramaEsLaDelEjecutableNoLaDeTrabajo) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<html>\n");
    QTemporaryDir otra;
    const QString anterior = QDir::currentPath();
    // The working directory is moved away to show that relative template and output names resolve
    // against the executable's folder. It is restored before the checks run.
    ASSERT_TRUE(QDir::setCurrent(otra.path()));
    Reporte reporte(plantilla(QStringLiteral("header.txt")), salidaRel());
    const QString ruta = reporte.terminar();
    QDir::setCurrent(anterior);
    EXPECT_TRUE(ruta.startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/'))) << qPrintable(ruta);
    EXPECT_TRUE(QFile::exists(salida()));
    EXPECT_FALSE(QFile::exists(otra.filePath(nombre_ + QStringLiteral("/salida/RE.html"))));
}

// Expected events: "mostrar" and "0" on construction. Then row 1 of 3 gives 33, row 2 gives 66
// (66.67 truncated) and row 3 gives 100. A total of 0 reports 0, and "ocultar" comes from terminar
// before the page is saved.
TEST_F(ReporteTest, LaBarraApareceEnCeroAvanzaPorPorcentajeTruncadoYSeOcultaAntesDeGuardar) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<html>\n");
    ProgresoGrabado barra;
    Reporte reporte(plantilla(QStringLiteral("header.txt")), salidaRel(), &barra);
    EXPECT_TRUE(barra.visible);
    for (int fila = 1; fila <= 3; ++fila) reporte.avance(fila, 3);
    reporte.avance(5, 0);  // an empty query: no division by zero
    reporte.terminar();
    EXPECT_EQ(barra.eventos, (QStringList{QStringLiteral("mostrar"), QStringLiteral("0"), QStringLiteral("33"),
                                          QStringLiteral("66"), QStringLiteral("100"), QStringLiteral("0"),
                                          QStringLiteral("ocultar")}));
}

TEST_F(ReporteTest, UnaPlantillaQueFaltaNombraElArchivoNoEscribeNiAbreNadaYOcultaLaBarra) {
    ProgresoGrabado barra;
    try {
        // A missing template throws from the constructor itself. The message carries the full
        // resolved path, and the bar shown by the constructor is hidden again.
        Reporte reporte(plantilla(QStringLiteral("headerNoExiste.txt")), salidaRel(), &barra);
        FAIL() << "no error for a missing template";
    } catch (const ErrorArchivo& e) {
        EXPECT_TRUE(e.mensaje().contains(carpeta.ruta() + QStringLiteral("headerNoExiste.txt"))) << qPrintable(e.mensaje());
    }
    EXPECT_FALSE(barra.visible);
    EXPECT_FALSE(QFile::exists(salida()));
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

TEST_F(ReporteTest, UnaSalidaSinPermisoEsUnErrorQueNombraElArchivoYNoAbreNada) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<html>\n");
    // A plain file named "archivo" stands where the output needs a folder, so the page cannot be
    // created there.
    escribir(carpeta.ruta() + QStringLiteral("archivo"), "not a folder");
    ProgresoGrabado barra;
    Reporte reporte(plantilla(QStringLiteral("header.txt")), nombre_ + QStringLiteral("\\archivo\\RE.html"), &barra);
    try {
        reporte.terminar();
        FAIL() << "no error for an unwritable output";
    } catch (const ErrorArchivo& e) {
        // The message names the output with forward slashes, as resolved, not with the backslashes
        // passed in.
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("archivo/RE.html"))) << qPrintable(e.mensaje());
    }
    EXPECT_FALSE(barra.visible);
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

TEST_F(ReporteTest, UnaPaginaQueNadaAbreSeGuardaYSeDiceDonde) {
    escribir(carpeta.ruta() + QStringLiteral("header.txt"), "<html>\n");
    // An opener that returns false means nothing opened the page. The previous opener is restored
    // right after terminar, before any check can stop the test.
    const AbridorShell anterior = instalarAbridorShell([](const QString&) { return false; });
    Reporte reporte(plantilla(QStringLiteral("header.txt")), salidaRel());
    reporte.terminar();
    instalarAbridorShell(anterior);
    EXPECT_TRUE(QFile::exists(salida()));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("advertencia"));
    // The page is still saved, and a single warning box tells its path.
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.first().texto.contains(salida()));
}

TEST_F(ReporteTest, ElNombreDeLaPeliculaSeReemplazaEnTodoElTexto) {
    escribir(carpeta.ruta() + QStringLiteral("headerVol.txt"),
             "<img src=\"Resultado_Grafico.swf\">\n<embed src=\"Resultado_Grafico.swf\">\n");
    Reporte reporte(plantilla(QStringLiteral("headerVol.txt")), salidaRel());
    reporte << QStringLiteral("</html>");
    reporte.reemplazar(QStringLiteral("Resultado_Grafico.swf"), QStringLiteral("3vol.svg"));
    reporte.terminar();
    EXPECT_EQ(leer(salida()), QByteArray("<img src=\"3vol.svg\">\n<embed src=\"3vol.svg\">\n</html>\n"));
}

TEST(ReemplazarTexto, DeIzquierdaADerechaSinTraslaparNiVolverABuscar) {
    struct Caso {
        const char* texto;
        const char* patron;
        const char* reemplazo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"aXbXc", "X", "XX", "aXXbXXc"},          // the replacement is not scanned again
        {"aXbXc", "", "Y", "aXbXc"},              // empty pattern: unchanged
        {"abc", "X", "Y", "abc"},                 // no match
        {"", "X", "Y", ""},                       // empty text
        {"aaaa", "aa", "b", "bb"},                // occurrences do not overlap
        {"aaa", "aa", "b", "ba"},                 // the leftmost one wins
        {"XabX", "X", "", "ab"},                  // at both ends, removed
        {"x.swf X.SWF", "x.swf", "m.svg", "m.svg X.SWF"},  // case-sensitive
        {"ñandú", "ú", "u", "ñandu"},
    };
    for (const Caso& c : casos) {
        // Each case is checked alone; the stream prints the text and the pattern of a failing one.
        EXPECT_EQ(ReemplazarTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.patron), QString::fromUtf8(c.reemplazo)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.patron;
    }
}

}  // namespace
