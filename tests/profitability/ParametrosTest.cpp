// The weights file read and written back, and the text in which a score
// reaches the database.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "profitability/Parametros.h"
#include "profitability/Rentabilidad.h"

using namespace rentabilidad;

namespace {

class ArchivoParametrosTest : public ::testing::Test {
  protected:
    // Returns ruta so the call can be passed straight to leerParametros; the QFile closes when it
    // leaves scope, so the contents are on disk before the caller reads them.
    QString escribir(const QByteArray& contenido) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    QTemporaryDir carpeta;
    // Declared after carpeta because members start in declaration order, so the temporary folder
    // already exists when this path inside it is built.
    const QString ruta = carpeta.filePath(QStringLiteral("parametros.ini"));
};

TEST_F(ArchivoParametrosTest, CadaLineaDaElPesoDeSuSelectorONinguno) {
    struct Caso {
        const char* contenido;
        Posiciones posiciones;
    };
    // Three hundred sevens and then "20": the long line gives -1, and the 20 landing in the second
    // slot shows the whole long line was used up instead of spilling into the next.
    const QByteArray largo = QByteArray(300, '7') + "\n20\n";
    // In each expected result, -1 marks a line that is not an accepted value, and 0 marks a
    // selector with no line at all.
    const Caso casos[] = {
        {"10\n20\n30\n40\n50\n", {10, 20, 30, 40, 50}},
        {"10\n20\n", {10, 20, 0, 0, 0}},                        // fewer lines: the rest stay at 0
        {"1\n2\n3\n4\n5\n6\n", {1, 2, 3, 4, 5}},                // a sixth line is ignored
        {"7\r\n8\r\n150\r\n9\r\n100\r\n", {7, 8, -1, 9, 100}},  // "150" is no item
        {"05\n 5\n5.0\n\nabc\n", {-1, -1, -1, -1, -1}},
        {"", {0, 0, 0, 0, 0}},
        {largo.constData(),
         {-1, 20, 0, 0, 0}},  // a line is read whole, its first 255 characters kept
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contenido);
        EXPECT_EQ(leerParametros(escribir(c.contenido)), c.posiciones);
    }
}

TEST_F(ArchivoParametrosTest, SinArchivoTodosLosPesosEnCero) {
    EXPECT_EQ(leerParametros(ruta), (Posiciones{0, 0, 0, 0, 0}));
}

TEST_F(ArchivoParametrosTest, EscribirReemplazaElArchivoPorLosCincoTextos) {
    // Seven lines first, so the exact comparison below also shows the old extra lines are gone and
    // the file is not merely overwritten at its start.
    escribir("1\n2\n3\n4\n5\n6\n7\n");
    escribirParametros(ruta, {QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("100"),
                              QStringLiteral("3"), QStringLiteral("40")});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n25\r\n100\r\n3\r\n40\r\n"));
}

TEST_F(ArchivoParametrosTest, UnArchivoQueNoSePuedeEscribirNiLeerDiceCualYPorQue) {
    // A folder at ruta makes both writing and reading fail; the message must name the path with
    // native separators.
    ASSERT_TRUE(QDir().mkpath(ruta));  // a folder where the file should be
    try {
        escribirParametros(ruta, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4"), QStringLiteral("5")});
        ADD_FAILURE() << "written into a folder";
    } catch (const ErrorArchivo& e) {
        EXPECT_TRUE(
            e.mensaje().startsWith(QStringLiteral("No se puede escribir el archivo")));
        EXPECT_TRUE(e.mensaje().contains(QDir::toNativeSeparators(ruta)))
            << e.mensaje().toStdString();
    }
    EXPECT_THROW(leerParametros(ruta), ErrorArchivo);
}

TEST(TextoPuntaje, DosDecimalesConPuntoYSinSeparadorDeMilesEnCualquierIdioma) {
    const QLocale antes;
    // German writes a decimal comma, so each text proves the point is fixed; 0.125 gives "0.13"
    // and 1234.5 has no thousands separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Caso {
        double valor;
        const char* texto;
    };
    const Caso casos[] = {{0, "0.00"},       {37.5, "37.50"},       {0.125, "0.13"},
                          {59.499, "59.50"}, {96.8333333, "96.83"}, {1234.5, "1234.50"}};
    for (const Caso& c : casos) EXPECT_EQ(textoPuntaje(c.valor), QLatin1String(c.texto)) << c.valor;
    QLocale::setDefault(antes);
}

}  // namespace
