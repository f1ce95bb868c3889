// The open-data writer: RFC 4180 quoting read back by Python's csv module,
// CR LF rows, UTF-8 with its byte-order mark, numbers in their plain form
// whatever the locale, formulas and control characters kept from the
// spreadsheet, and a failed write that leaves no file behind.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <iterator>

#include "common/Errores.h"
#include "services/Csv.h"
#include "support/Lectura.h"

namespace {

TEST(Csv, LosCamposDificilesSeLeenIgualConUnLectorReal) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("datos.csv"));
    // The rows hold a comma with embedded quotes, a bare LF, a CR LF inside a field, an empty
    // field and a non-ASCII header.
    const QList<QStringList> filas{
        {QStringLiteral("Sección"), QStringLiteral("Colonia"), QStringLiteral("Votos")},
        {QStringLiteral("0123"), QStringLiteral("Centro, \"El Llano\""), QStringLiteral("1234567")},
        {QStringLiteral("0007"), QStringLiteral("Dos\nrenglones"), QString()},
        {QStringLiteral("0042"), QStringLiteral("Castañares\r\nSur"), QStringLiteral("-3.5")},
    };
    EscritorCsv csv(ruta);
    for (const QStringList& f : filas) csv.fila(f);
    // The file appears only after terminar; a writer dropped before it leaves the earlier file in
    // place.
    csv.terminar();

    // Reading the file back must give exactly the rows written, including the line breaks inside
    // fields.
    EXPECT_EQ(lectura::leerCsv(ruta), filas);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // The file starts with the UTF-8 byte-order mark EF BB BF, and "ó" is written as C3 B3. Each
    // row ends in CR LF. A field with a comma or quote is wrapped in quotes with each inner quote
    // doubled, and plain fields stay bare.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFSecci\xC3\xB3n,Colonia,Votos\r\n0123,\"Centro, \"\"El Llano\"\"\",1234567\r\n"));
    // The last row also ends in CR LF, and "-3.5" carries no prefix because it is a number.
    EXPECT_TRUE(bytes.endsWith("-3.5\r\n"));
}

// A text that a spreadsheet would run ("=HYPERLINK(...)", "@SUM(...)", a
// leading tab) is read as text; numbers stay numbers; control characters
// and direction overrides from the database do not reach the file.
TEST(Csv, FormulasYCaracteresDeControlNoLleganComoTalesAlArchivo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("datos.csv"));
    // A leading =, +, -, @, tab or CR gets an apostrophe, but "-3.5", "+12" and a lone "-" stay as
    // they are, and so does an "=" inside the text. BEL, ESC and NUL become U+FFFD. Direction
    // controls such as U+202E and U+2067 are dropped.
    const struct {
        QString escrito, leido;
    } casos[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), QStringLiteral("'=HYPERLINK(\"http://x\",\"y\")")},
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("+cmd|' /C calc'!A0"), QStringLiteral("'+cmd|' /C calc'!A0")},
        {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {QStringLiteral("\r=1"), QStringLiteral("'\r=1")},
        {QStringLiteral("-3.5"), QStringLiteral("-3.5")},
        {QStringLiteral("+12"), QStringLiteral("+12")},
        {QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("Castañares = Sur"), QStringLiteral("Castañares = Sur")},
        {QStringLiteral("Dos") + QChar(7) + QStringLiteral("campanas") + QChar(0x1B) + QStringLiteral("[31m y un NUL") +
             QChar(0) + QStringLiteral("!"),
         QStringLiteral("Dos\uFFFDcampanas\uFFFD[31m y un NUL\uFFFD!")},
        {QStringLiteral("Calle \u202Eovet\u202C 12 \u2067x\u2069"), QStringLiteral("Calle ovet 12 x")},
    };
    EscritorCsv csv(ruta);
    // One single-field row per case, so row i read back belongs to case i.
    for (const auto& c : casos) csv.fila({c.escrito});
    csv.terminar();
    const QList<QStringList> filas = lectura::leerCsv(ruta);
    // ASSERT on the count first, so the loop below cannot index past the cases.
    ASSERT_EQ(filas.size(), int(std::size(casos)));
    for (int i = 0; i < filas.size(); ++i) EXPECT_EQ(filas.at(i), QStringList{casos[i].leido}) << i;
}

TEST(Csv, UnArchivoQueNoSePuedeEscribirNoDejaNadaYLoDice) {
    QTemporaryDir dir;
    // The folder no-existe is never created, so the write must fail.
    const QString ruta = dir.filePath(QStringLiteral("no-existe/datos.csv"));
    // The error may come from the constructor, from fila or from terminar; any of them passes, as
    // long as it is an ErrorArchivo.
    try {
        EscritorCsv csv(ruta);
        csv.fila({QStringLiteral("a")});
        csv.terminar();
        FAIL() << "no error";
    } catch (const ErrorArchivo& e) {
        EXPECT_TRUE(e.mensaje().contains(ruta)) << e.mensaje().toStdString();
    }
    // After the failure, no file and no partial file is left at the path.
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST(Csv, UnArchivoSinTerminarNoApareceYElAnteriorQuedaEntero) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("datos.csv"));
    {
        EscritorCsv csv(ruta);
        csv.fila({QStringLiteral("antes")});
        csv.terminar();
    }
    {
        // The second writer never reaches terminar. The earlier file must still read as one row,
        // so unfinished content never replaces it.
        EscritorCsv csv(ruta);
        csv.fila({QStringLiteral("a medias")});
    }  // dropped before terminar, as when an error ends the handler
    EXPECT_EQ(lectura::leerCsv(ruta), (QList<QStringList>{{QStringLiteral("antes")}}));
}

// Each case is checked under the German default locale. 0.1+0.2 gives its full round-trip digits,
// 1e7 is written without an exponent, and "0123" keeps its zero. Comma-grouped texts such as
// "4,761" lose their separators, while "1,5" and "Centro, 1,000" are not valid groupings and stay
// as given. Both an invalid QVariant and a null Int give "".
TEST(Csv, ValoresDeLaBaseEnSuFormaLlana) {
    const struct {
        QVariant valor;
        const char* esperado;
    } casos[] = {
        {QVariant(1234567), "1234567"},      {QVariant(qlonglong(-12)), "-12"},
        {QVariant(45.2), "45.2"},            {QVariant(0.1 + 0.2), "0.30000000000000004"},
        {QVariant(1e7), "10000000"},         {QVariant(QStringLiteral("0123")), "0123"},
        {QVariant(QStringLiteral("N.C.")), "N.C."}, {QVariant(), ""},
        {QVariant(QStringLiteral("4,761")), "4761"}, {QVariant(QStringLiteral("-1,234,567.50")), "-1234567.50"},
        {QVariant(QStringLiteral("1,5")), "1,5"},     {QVariant(QStringLiteral("Centro, 1,000")), "Centro, 1,000"},
        {QVariant(QMetaType(QMetaType::Int)), ""},
    };
    // The German locale would show a decimal comma if the conversion depended on the locale. The
    // saved locale is restored afterwards, because EXPECT never returns early.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : casos) EXPECT_EQ(csv::texto(c.valor), QLatin1String(c.esperado)) << c.esperado;
    QLocale::setDefault(antes);
}

// Each case is checked in its own locale. German "45,20%" drops the percent sign and turns the
// comma into a point, keeping the trailing zero ("45.20"). "1.234.567" loses its group points.
// Years, zero-padded codes and non-numeric text pass through unchanged.
TEST(Csv, LasCifrasMostradasVuelvenASuFormaLlanaEnCadaIdioma) {
    const QLocale aleman(QLocale::German, QLocale::Germany);
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    const struct {
        QLocale local;
        const char* mostrado;
        const char* esperado;
    } casos[] = {
        {aleman, "1.234.567", "1234567"}, {aleman, "45,20%", "45.20"},   {aleman, "-1.234,50", "-1234.50"},
        {ingles, "1,234,567", "1234567"}, {ingles, "45.20%", "45.20"},   {ingles, "0.00", "0.00"},
        {aleman, "0123", "0123"},         {aleman, "0", "0"},            {aleman, "N.C.", "N.C."},
        {aleman, "Valdoria", "Valdoria"}, {ingles, "", ""},              {aleman, "2009", "2009"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(csv::desformatear(QString::fromUtf8(c.mostrado), c.local), QLatin1String(c.esperado))
            << c.mostrado << " in " << c.local.name().toStdString();
}

}  // namespace
