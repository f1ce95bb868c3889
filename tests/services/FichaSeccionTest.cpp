// The section dossier: its figures against the database for one section of
// the test state, the winner and margin of stated rows, database text
// escaped, an unknown section refused, and the printed page at most two A4
// sheets (headless Chromium and pdfinfo, when installed).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "services/FichaSeccion.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

class FichaSeccionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before each test the database requirement is checked, the test data is loaded, and the
        // record of opened files is emptied, so each test sees only what it opens.
        REQUIERE_BASE();
        prueba::datosDePrueba();
        prueba::archivosAbiertos().clear();
        // US English fixes formatting, so the "%.2f" strings and QLocale grouping (1234 → "1,234")
        // match the page. TearDown restores the system locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Writes and opens the dossier of `seccion`; its page as a browser reads it.
    lectura::Pagina ficha(const QString& seccion) {
        // The path is kept for tests that read the raw HTML or compare it with the opened files.
        ruta = ficha::abrir(seccion);
        return lectura::leerPagina(ruta);
    }
    // The cells' texts of the data row whose first cells read `inicio`.
    static QStringList fila(const lectura::Pagina& p, const QStringList& inicio) {
        // Returns the first data row whose leading trimmed cell texts equal `inicio`, or an empty
        // list. For example, {"Diputados","2009"} matches whatever cells follow those two.
        for (const lectura::FilaPagina& f : p.filasDeDatos()) {
            QStringList textos;
            for (const lectura::Celda& c : f) textos << c.texto.trimmed();
            if (textos.mid(0, inicio.size()) == inicio) return textos;
        }
        return {};
    }

    QString ruta;
};

TEST_F(FichaSeccionTest, LasCifrasDeUnaSeccionSonLasDeLaBase) {
    const QString s = QStringLiteral("0001");
    const lectura::Pagina p = ficha(s);
    // Exactly one file is opened, and it is the dossier itself.
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{ruta});
    EXPECT_EQ(p.titulos, QStringList{QStringLiteral("Ficha de la Sección 0001")});

    // Deputies 2009, from the table itself: the two best shares and the turnout.
    const auto partidos = prueba::consultar(QStringLiteral(
        "select partido, porcentaje, ln, ve from diputados where seccion='0001' and ano=2009 order by gano desc, "
        "porcentaje desc"));
    ASSERT_GE(partidos.size(), 2);
    // Party numbers index this list from one: 1 → PAN, 2 → PRI, 3 → PRD, 7 → PVEM.
    const QStringList siglas{QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"), QStringLiteral("C"),
                             QStringLiteral("NA"), QStringLiteral("PT"), QStringLiteral("PVEM")};
    // Ordering by gano, then share, puts the marked winner first (or the best share when none is
    // marked) and the runner-up second.
    const double primero = partidos[0][1].toDouble(), segundo = partidos[1][1].toDouble();
    // Turnout is 100·ve/ln from the winner's row; for example, 300 of 400 gives 75.00.
    const double participacion = 100.0 * partidos[0][3].toDouble() / partidos[0][2].toDouble();
    // The expected row is contest, year, winner and share, second and share, the margin in points
    // without %, ln, ve and turnout.
    EXPECT_EQ(fila(p, {QStringLiteral("Diputados"), QStringLiteral("2009")}),
              (QStringList{QStringLiteral("Diputados"), QStringLiteral("2009"), siglas.at(partidos[0][0].toInt() - 1),
                           QString::asprintf("%.2f%%", primero), siglas.at(partidos[1][0].toInt() - 1),
                           QString::asprintf("%.2f%%", segundo), QString::asprintf("%.2f", primero - segundo),
                           partidos[0][2].toString(), partidos[0][3].toString(),
                           QString::asprintf("%.2f%%", participacion)}));
    // Every election of the section: three for governor, six for each of the others.
    int contiendas = 0;
    // Each contest type is checked for every year from 1997 to 2012; only years with a row count.
    for (const char* tipo : {"Gobernador", "Diputados", "Ayuntamientos"})
        for (int ano = 1997; ano <= 2012; ++ano) contiendas += !fila(p, {QLatin1String(tipo), QString::number(ano)}).isEmpty();
    EXPECT_EQ(contiendas, 3 + 6 + 6);

    const auto analisis = prueba::consultar(QStringLiteral("select volatilidadd, rd2 from analisis where seccion='0001'"));
    ASSERT_EQ(analisis.size(), 1);
    // The analysis row is found by "Diputados" and the formatted volatility. It has nine cells,
    // one of them the PRI value of rd2.
    EXPECT_EQ(fila(p, {QStringLiteral("Diputados"), QString::asprintf("%.2f%%", analisis[0][0].toDouble())}).size(), 9);
    EXPECT_TRUE(fila(p, {QStringLiteral("Diputados"), QString::asprintf("%.2f%%", analisis[0][0].toDouble())})
                    .contains(QString::asprintf("PRI: %.2f", analisis[0][1].toDouble())));

    const auto padron = prueba::consultar(QStringLiteral("select count(*) from padron where seccion='0001'"));
    // value(1) gives an empty string when the row is missing, so a missing row shows as a mismatch
    // instead of a crash.
    EXPECT_EQ(fila(p, {QStringLiteral("Ciudadanos en el padrón")}).value(1), padron[0][0].toString());
    const auto censo = prueba::consultar(QStringLiteral("select Pob_tot from geopoblacion where seccion='0001'"));
    EXPECT_EQ(fila(p, {QStringLiteral("Población (censo 2010)")}).value(1),
              QLocale().toString(censo[0][0].toLongLong()));
    for (const auto& l : prueba::consultar(QStringLiteral("select ano, lista from electoral where seccion='0001'")))
        EXPECT_EQ(fila(p, {QStringLiteral("Lista nominal ") + l[0].toString()}).value(1),
                  QLocale().toString(l[1].toLongLong()));

    // Colonies and the cartography sheet, as the page names them.
    QFile pagina(ruta);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    for (const auto& c : prueba::consultar(QStringLiteral("select nombre from colonias where seccion='0001'")))
        EXPECT_TRUE(html.contains(c[0].toString().toHtmlEscaped())) << c[0].toString().toStdString();
    // The page stands alone, in a file of its own: the map and the style sheet are inside it.
    EXPECT_EQ(ruta, rutaPrograma(QStringLiteral("html\\RE_FICHA_0001.html")));
    QFile mapa(rutaPrograma(QStringLiteral("cartografia\\seccion0001.svg")));
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    // The map is inlined as a base64 data URI of the exact SVG bytes. The page has no cartografia
    // path and no link to estilo.css, and its style sits in a <style> block.
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"data:image/svg+xml;base64,") +
                              QString::fromLatin1(mapa.readAll().toBase64()) + QLatin1Char('"')));
    EXPECT_FALSE(html.contains(QStringLiteral("cartografia/")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"estilo.css\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<style>")));
}

// A second dossier leaves the first in place; a dossier that the disk
// refuses (a file-size limit) leaves the earlier page of the section as it
// was, says why, and opens nothing.
TEST_F(FichaSeccionTest, CadaSeccionEnSuArchivoYSinEspacioQuedaElAnterior) {
    const QString primera = ficha::abrir(QStringLiteral("0001"));
    const QString segunda = ficha::abrir(QStringLiteral("0002"));
    // Two sections give two different files, and each keeps its own title.
    EXPECT_NE(primera, segunda);
    EXPECT_EQ(lectura::leerPagina(primera).titulos, QStringList{QStringLiteral("Ficha de la Sección 0001")});
    EXPECT_EQ(lectura::leerPagina(segunda).titulos, QStringList{QStringLiteral("Ficha de la Sección 0002")});

    QFile archivo(primera);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray antes = archivo.readAll();
    archivo.close();
    // The earlier page must exceed the 4096-byte limit, so the rewrite really hits it.
    ASSERT_GT(antes.size(), 4096);
    prueba::archivosAbiertos().clear();
    try {
        // The limit lasts only while this object lives inside the try block.
        prueba::DiscoLleno lleno(4096);
        ficha::abrir(QStringLiteral("0001"));
        ADD_FAILURE() << "written whole";
    } catch (const ErrorArchivo& e) {
        // The message names the page in native separators and ends with the disk-space reason.
        EXPECT_EQ(e.mensaje(), QStringLiteral("No se puede escribir el archivo \"%1\": No hay espacio en el disco.")
                                   .arg(QDir::toNativeSeparators(primera)));
    }
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The earlier page's bytes must be unchanged, and no file may have been opened.
    EXPECT_EQ(archivo.readAll(), antes);
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

TEST_F(FichaSeccionTest, GanadorMargenYTextosDeLaBaseEscapados) {
    // In 2009, PRD is marked and beats PRI by 32.5 − 30.0 = 2.50, with turnout 300/400 = 75.00%;
    // the 10% row comes third and is left out. In 2012 nobody is marked, so PAN at 41.0 beats PVEM
    // at 40.0 by 1.00.
    prueba::TablaDePrueba resultados(QStringLiteral("diputados"));
    // 2009: the marked winner (PRD) ahead of PRI by 2.5 points; 2012: nobody marked, the best share wins.
    resultados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,porcentaje,gano"),
                       {{2009, 3, 4, QStringLiteral("0999"), 2, 400, 300, 30.0, 0},
                        {2009, 3, 4, QStringLiteral("0999"), 3, 400, 300, 32.5, 1},
                        {2009, 3, 4, QStringLiteral("0999"), 1, 400, 300, 10.0, 0},
                        {2012, 3, 4, QStringLiteral("0999"), 1, 500, 100, 41.0, 0},
                        {2012, 3, 4, QStringLiteral("0999"), 7, 500, 100, 40.0, 0}});
    prueba::TablaDePrueba colonias(QStringLiteral("colonias"));
    colonias.agregar(QStringLiteral("seccion,nombre"),
                     {{QStringLiteral("0999"), QStringLiteral("<b>Flores</b> & \"Sur\"")},
                      {QStringLiteral("0999"), QStringLiteral("Nul") + QChar(0) + QStringLiteral("Bel") + QChar(7) +
                                                   QStringLiteral("Esc") + QChar(0x1B) + QStringLiteral("[2J \u202EetroN")}});

    const lectura::Pagina p = ficha(QStringLiteral("0999"));
    EXPECT_EQ(fila(p, {QStringLiteral("Diputados"), QStringLiteral("2009")}),
              (QStringList{QStringLiteral("Diputados"), QStringLiteral("2009"), QStringLiteral("PRD"),
                           QStringLiteral("32.50%"), QStringLiteral("PRI"), QStringLiteral("30.00%"),
                           QStringLiteral("2.50"), QStringLiteral("400"), QStringLiteral("300"),
                           QStringLiteral("75.00%")}));
    EXPECT_EQ(fila(p, {QStringLiteral("Diputados"), QStringLiteral("2012")}).mid(2, 5),
              (QStringList{QStringLiteral("PAN"), QStringLiteral("41.00%"), QStringLiteral("PVEM"),
                           QStringLiteral("40.00%"), QStringLiteral("1.00")}));
    // The margin column's heading appears once on the page.
    EXPECT_EQ(p.encabezados(QStringLiteral("Margen (puntos)")), 1);
    QFile pagina(ruta);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    // <, >, & and " in database text must reach the page as entities, never as markup.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Flores&lt;/b&gt; &amp; &quot;Sur&quot;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Flores")));
    // Control characters shown as the replacement character, the direction override dropped.
    EXPECT_TRUE(html.contains(QStringLiteral("Nul\uFFFDBel\uFFFDEsc\uFFFD[2J etroN")));
    // None of NUL, BEL, ESC or U+202E may remain anywhere in the page.
    for (const QChar c : {QChar(0), QChar(7), QChar(0x1B), QChar(0x202E)}) EXPECT_FALSE(html.contains(c)) << c.unicode();
}

// Section 0998 has no results. escribirFicha refuses it with that exact message, and although a
// Reporte was built, no file was opened.
TEST_F(FichaSeccionTest, UnaSeccionSinResultadosSeRechazaSinAbrirNada) {
    Reporte reporte(ficha::plantilla(), ficha::archivo(QStringLiteral("0998")));
    try {
        ficha::escribirFicha(reporte, QStringLiteral("0998"));
        FAIL() << "no error";
    } catch (const ErrorAplicacion& e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("No existe la sección 0998."));
    }
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

// The section with the most colonies and localities of the test state, printed
// by a real browser: at most two A4 pages.
TEST_F(FichaSeccionTest, SeImprimeEnDosHojasA4ComoMucho) {
    // The tools are looked up at fixed paths; without either one, the test is skipped.
    const QString chromium = QStringLiteral("/usr/bin/chromium"), pdfinfo = QStringLiteral("/usr/bin/pdfinfo");
    if (!QFileInfo::exists(chromium) || !QFileInfo::exists(pdfinfo))
        GTEST_SKIP() << "chromium or pdfinfo not installed (scripts/install-deps --gui-tools)";
    // This picks the section with the most colony and locality rows combined; a tie goes to the
    // lowest section number.
    const auto mayor = prueba::consultar(QStringLiteral(
        "select seccion from (select seccion from colonias union all select seccion from localidades) l "
        "group by seccion order by count(*) desc, seccion limit 1"));
    ASSERT_EQ(mayor.size(), 1);
    ficha(mayor[0][0].toString());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
    QProcess navegador;
    // The profile folder lives in the temporary folder, and headers and footers are off, so the
    // PDF holds only the page.
    navegador.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                               QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("perfil")),
                               QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf,
                               QStringLiteral("file://") + ruta});
    // The browser gets up to two minutes. If no PDF appears, its standard error is shown.
    ASSERT_TRUE(navegador.waitForFinished(120000));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << navegador.readAllStandardError().toStdString();

    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString salida = QString::fromUtf8(info.readAllStandardOutput());
    // The page count comes from pdfinfo's "Pages:" line. It must be one or two, and the size line
    // must say A4.
    const QRegularExpressionMatch paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(salida);
    ASSERT_TRUE(paginas.hasMatch()) << salida.toStdString();
    EXPECT_GE(paginas.captured(1).toInt(), 1);
    EXPECT_LE(paginas.captured(1).toInt(), 2);
    EXPECT_TRUE(salida.contains(QStringLiteral("(A4)"))) << salida.toStdString();
}

}  // namespace
