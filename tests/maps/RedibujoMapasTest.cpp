// "Redibujar mapas" without its window: the map generator run over the test
// database's cartography into a program folder draws every document and
// sheet, stating the plane; a link to the installed sheets gives way to the
// user's own folder without touching what it pointed to; a
// failed run (no server) says why and leaves the documents as they were.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "services/RedibujoMapas.h"
#include "services/DocumentoMapa.h"
#include "support/Soporte.h"

namespace {

int secciones() {
    return prueba::consultar(QStringLiteral("select count(*) from geo_secciones")).value(0).value(0).toInt();
}

TEST(RedibujoMapas, DibujaDocumentosYHojasDesdeLaBase) {
    REQUIERE_BASE();
    if (redibujo::programa().isEmpty()) GTEST_SKIP() << "mapgen is not built beside the tests";
    const int n = secciones();
    if (n == 0) GTEST_SKIP() << "no cartography loaded";
    // The user's program folder links to the installed sheets.
    QTemporaryDir instalada, dir;
    QFile vieja(instalada.filePath(QStringLiteral("seccion9999.svg")));
    ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
    vieja.close();
    ASSERT_TRUE(QFile::link(instalada.path(), dir.filePath(QStringLiteral("cartografia"))));

    const QString resumen = redibujo::redibujarMapas(nullptr, dir.path());
    EXPECT_TRUE(resumen.contains(QStringLiteral("UTM zona 12N"))) << resumen.toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("cartografia"))).entryList({QStringLiteral("*.svg")}).size(), 2 * n);
    // The link gave way to a folder of the user's; the installed sheets are untouched.
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("cartografia"))).isSymLink());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cartografia/seccion9999.svg"))));
    EXPECT_TRUE(QFile::exists(vieja.fileName()));
    const DocumentoMapa estado = DocumentoMapa::leerArchivo(dir.filePath(QStringLiteral("swf/mapa/Resultado_Grafico.svg")));
    ASSERT_TRUE(estado.valido());
    EXPECT_EQ(estado.areas().size(), 18);
    EXPECT_EQ(estado.atributoRaiz(QStringLiteral("data-proyeccion")), QStringLiteral("UTM zona 12N (EPSG:32612)"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("swf/vol"))).entryList({QStringLiteral("*.svg")}).size(), 24);
}

TEST(RedibujoMapas, SinServidorLoDiceYNoTocaNada) {
    if (redibujo::programa().isEmpty()) GTEST_SKIP() << "mapgen is not built beside the tests";
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("swf/mapa")));
    QFile antes(dir.filePath(QStringLiteral("swf/mapa/Resultado_Grafico.svg")));
    ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
    antes.write("<svg/>");
    antes.close();
    QProcess mapgen;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("SUFRAGIA_DB_HOST"), QStringLiteral("127.0.0.1"));
    entorno.insert(QStringLiteral("SUFRAGIA_DB_PORT"), QStringLiteral("1"));  // nothing listens there
    mapgen.setProcessEnvironment(entorno);
    mapgen.start(redibujo::programa(), {QStringLiteral("--base"), QStringLiteral("--programa"), dir.path()});
    ASSERT_TRUE(mapgen.waitForFinished(120000));
    EXPECT_EQ(mapgen.exitCode(), 1);
    EXPECT_TRUE(mapgen.readAllStandardError().startsWith("mapgen: "));
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    EXPECT_EQ(antes.readAll(), QByteArray("<svg/>"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("cartografia"))).exists());
}

}  // namespace
