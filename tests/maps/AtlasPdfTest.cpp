// The municipal atlas read back with poppler's pdfinfo and pdftotext: its
// pages, contents, headings, numbers and the figures of the sections'
// tables; a failed atlas leaves nothing behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

#include "common/Errores.h"
#include "maps/AtlasPdf.h"
#include "maps/GeoDePrueba.h"
#include "support/Ayudas.h"
#include "support/Soporte.h"

namespace {

// Waits up to 60 s. On a timeout, a failed start or a non-zero exit it records a non-fatal failure
// with the program's stderr and returns an empty string, so the caller's own checks then fail
// instead of the test stopping.
QString correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo. It returns -1 when that line is missing, for instance after
// correr failed, and -1 never equals an expected count.
int paginas(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(correr(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of page `n`, its columns kept on their lines.
QString pagina(const QString& pdf, int n) {
    // -f and -l both set to n limit the output to page n. "-" sends the text to stdout, and
    // -layout keeps a table row's columns on one line, which the row patterns below rely on.
    return correr(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                   QString::number(n), pdf, QStringLiteral("-")});
}

// Only pdftotext is looked for; pdfinfo is called without its own check.
bool hayPoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

}  // namespace

TEST(AtlasPdfTest, DosMunicipiosLeidosDeVuelta) {
    REQUIERE_BASE();
    if (!hayPoppler()) GTEST_SKIP() << "poppler-utils missing";
    prueba::AtlasDePrueba estado;
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas_pdf"));
    const QString ruta = carpeta.ruta() + QStringLiteral("atlas.pdf");
    prueba::ProgresoGrabado progreso;
    // Municipalities 1 and 2 with a progress recorder. Party 2, 2012 and 2009 match the "Cambio de
    // PRI, 2012 contra 2009" heading checked on page 2.
    const int n = atlas_pdf::escribir(ruta, {1, 2}, {catalogos::Eleccion::Diputados, 2012, 2009, 2}, &progreso);
    // Contents; each municipality its maps page and one page of sections.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(paginas(ruta), 5);
    // When the atlas is done, the progress display is hidden and its last position is 100.
    EXPECT_FALSE(progreso.visible);
    EXPECT_EQ(progreso.posiciones.last(), 100);

    const QString contenido = pagina(ruta, 1);
    EXPECT_TRUE(contenido.contains(QStringLiteral("Atlas del municipio")));
    EXPECT_TRUE(contenido.contains(QStringLiteral("Contenido")));
    // Municipality 1 starts on page 2 and municipality 2 on page 4, because each takes two pages
    // after the contents. The \n anchors the page number at the end of the line.
    EXPECT_TRUE(contenido.contains(QRegularExpression(QStringLiteral("1\\. %1\\s+2\\n").arg(catalogos::municipio(1)))))
        << contenido.toStdString();
    EXPECT_TRUE(contenido.contains(QRegularExpression(QStringLiteral("2\\. %1\\s+4\\n").arg(catalogos::municipio(2)))));
    EXPECT_TRUE(contenido.contains(QStringLiteral("Página 1 de 5")));

    // The page the contents name holds the municipality's heading, maps, chart and figures.
    const QString mapas = pagina(ruta, 2);
    for (const QString& t : {QStringLiteral("1. %1").arg(catalogos::municipio(1)), QStringLiteral("2 secciones"),
                             QStringLiteral("Margen del ganador (puntos)"),
                             QStringLiteral("Cambio de PRI, 2012 contra 2009 (puntos)"),
                             QStringLiteral("Resultados por año"), QStringLiteral("El municipio y el estado, 2012"),
                             QStringLiteral("Página 2 de 5")})
        EXPECT_TRUE(mapas.contains(t)) << t.toStdString() << "\n" << mapas.toStdString();

    // The table of its sections: winner, runner-up, margin, turnout, the party's shares and swing.
    const QString tabla = pagina(ruta, 3);
    // Section 0101: winner PAN, runner-up PRI, margin 15.0, turnout 60.0, then PRI 30.0 in 2012
    // and 40.0 in 2009, so the swing is 30 − 40 = −10.0.
    EXPECT_TRUE(tabla.contains(QRegularExpression(
        QStringLiteral("0101\\s+PAN\\s+PRI\\s+15\\.0\\s+60\\.0\\s+30\\.0\\s+40\\.0\\s+-10\\.0"))))
        << tabla.toStdString();
    // Section 0102: margin 2.0, turnout 50.0, PRI 50.0 against 45.0, swing +5.0.
    EXPECT_TRUE(tabla.contains(QRegularExpression(
        QStringLiteral("0102\\s+PRI\\s+PAN\\s+2\\.0\\s+50\\.0\\s+50\\.0\\s+45\\.0\\s+5\\.0"))));
    // 0201 belongs to municipality 2, so it must not appear on municipality 1's table page.
    EXPECT_FALSE(tabla.contains(QStringLiteral("0201")));
    const QString otra = pagina(ruta, 5);
    // For 0201 the line ends after PRI's 35.0: with no 2009 figure there is no comparison share
    // and no swing, so the row is shorter.
    EXPECT_TRUE(otra.contains(QRegularExpression(QStringLiteral("0201\\s+PRD\\s+PRI\\s+5\\.0\\s+70\\.0\\s+35\\.0\\n"))))
        << otra.toStdString();
    EXPECT_TRUE(otra.contains(QStringLiteral("Página 5 de 5")));
    // The metadata that pdfinfo reports carries the program's name.
    EXPECT_TRUE(correr(QStringLiteral("pdfinfo"), {ruta}).contains(QStringLiteral("Sufragia Electoral")));
}

TEST(AtlasPdfTest, LosDieciochoMunicipiosDelEstadoCargado) {
    REQUIERE_BASE();
    if (!hayPoppler()) GTEST_SKIP() << "poppler-utils missing";
    prueba::GeoDePrueba geo;  // the loaded results, one outline: the maps may be nearly empty
    // One square under a section number that has no results gives the atlas at least one outline.
    // The last test shows that having none makes escribir throw.
    geo.cuadro(QStringLiteral("9999"), 1, 1, -100, 20);
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas_pdf"));
    const QString ruta = carpeta.ruta() + QStringLiteral("estado.pdf");
    QVector<int> todos;
    for (int m = 1; m <= catalogos::kMunicipios; ++m) todos << m;
    // No progress recorder is passed here, so escribir is also run without one.
    const int n = atlas_pdf::escribir(ruta, todos, {catalogos::Eleccion::Ayuntamientos, 2009, 2006, 1});
    // 1 + each municipality's maps page and its table pages, from a count of the test's own.
    int esperadas = 1;
    for (const QVariantList& f : prueba::consultar(QStringLiteral(
             "select municipio, count(distinct seccion) from ayuntamientos where ano=2009 and seccion<>'Total' "
             "group by municipio")))
        esperadas += 1 + int(std::ceil(f.at(1).toDouble() / atlas_pdf::kFilasPorPagina));
    EXPECT_EQ(n, esperadas);
    EXPECT_EQ(paginas(ruta), esperadas);
    const QString contenido = pagina(ruta, 1);
    for (int m = 1; m <= catalogos::kMunicipios; ++m)
        EXPECT_TRUE(contenido.contains(QStringLiteral("%1. %2").arg(m).arg(catalogos::municipio(m))));
    // The last page's footer names itself as the last page of the expected total.
    EXPECT_TRUE(pagina(ruta, esperadas).contains(QStringLiteral("Página %1 de %1").arg(esperadas)));
}

// A failed atlas must leave no temporary or partial file, and must not replace a file already at
// the path.
TEST(AtlasPdfTest, SinContornosNoQuedaNadaYElArchivoAnteriorSigue) {
    REQUIERE_BASE();
    prueba::GeoDePrueba geo;  // empty
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_atlas_pdf"));
    const QString ruta = carpeta.ruta() + QStringLiteral("atlas.pdf");
    {
        QFile anterior(ruta);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    // With no outlines loaded and default options, escribir throws ErrorAplicacion.
    EXPECT_THROW(atlas_pdf::escribir(ruta, {1}, {}), ErrorAplicacion);
    // QDir::Hidden is included so that a leftover hidden temporary file would also show up in the
    // listing.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("atlas.pdf")});
    QFile leido(ruta);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), QByteArray("anterior"));
}
