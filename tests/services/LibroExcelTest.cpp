// The workbook writer: what the screens put in comes out of the .xlsx file,
// read back with openpyxl (sheets, values and types, widths, merges, bold,
// fonts, alignment); sheet order as sheets are added; new files only.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <array>

#include "common/Errores.h"
#include "services/LibroExcel.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

// Gives each test its own temporary folder. SetUp clears the recorders of opened files and message
// boxes, so each test sees only the events it caused itself.
class LibroExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT inside SetUp stops the test before its body runs if the folder could not be made.
        ASSERT_TRUE(carpeta.isValid());
        prueba::archivosAbiertos().clear();
        prueba::mensajesGrabados().limpiar();
    }
    QTemporaryDir carpeta;
};

// The cases fix the typing rule. Numeric text becomes a number, trimmed and without leading zeros
// ("0123" gives 123). A leading apostrophe forces text and is itself dropped, so a lone "'" gives
// empty text. Thousands groups must have three digits: "1,23" stays text. A percent is divided by
// 100, and the format records whether decimals were given: "45.20%" gives 0.452, "7%" gives 0.07.
// inf, nan, values that overflow a double and text starting with '=' all stay text. Empty input
// gives Vacio.
TEST(InterpretarTexto, TextoNumericoEsNumeroYUnApostrofoLoDejaComoTexto) {
    using T = ValorCelda::Tipo;
    using F = ValorCelda::Formato;
    struct Caso {
        const char* texto;
        T tipo;
        double numero;
        const char* textoGuardado;
        F formato;
    };
    const Caso casos[] = {
        {"1997", T::Numero, 1997, "", F::General},
        {"0123", T::Numero, 123, "", F::General},
        {"'0123", T::Texto, 0, "0123", F::General},
        {"'%", T::Texto, 0, "%", F::General},
        {"'", T::Texto, 0, "", F::General},
        {"1,234,567", T::Numero, 1234567, "", F::Miles},
        {"12,345.50", T::Numero, 12345.5, "", F::MilesDecimales},
        {"-3.25", T::Numero, -3.25, "", F::General},
        {" 42 ", T::Numero, 42, "", F::General},
        {".5", T::Numero, 0.5, "", F::General},
        {"1e3", T::Numero, 1000, "", F::General},
        {"45.20%", T::Numero, 0.452, "", F::PorcentajeDecimales},
        {"7%", T::Numero, 0.07, "", F::Porcentaje},
        {"N.C.", T::Texto, 0, "N.C.", F::General},
        {"S.R.", T::Texto, 0, "S.R.", F::General},
        {"1,23", T::Texto, 0, "1,23", F::General},   // not a thousands grouping
        {"12a", T::Texto, 0, "12a", F::General},
        {"inf", T::Texto, 0, "inf", F::General},
        {"nan", T::Texto, 0, "nan", F::General},
        {"1e999", T::Texto, 0, "1e999", F::General},  // beyond a double
        {"%", T::Texto, 0, "%", F::General},
        {"-", T::Texto, 0, "-", F::General},
        {"=SUMA(A1)", T::Texto, 0, "=SUMA(A1)", F::General},  // never a formula
        {"", T::Vacio, 0, "", F::General},
    };
    // SCOPED_TRACE labels every failure with its input. The number is compared only for Numero
    // cases and the stored text only for Texto cases, while the format is compared in every case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ValorCelda v = interpretarTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.tipo, c.tipo);
        if (c.tipo == T::Numero) {
            EXPECT_DOUBLE_EQ(v.numero, c.numero);
        }
        if (c.tipo == T::Texto) {
            EXPECT_EQ(v.texto, QString::fromUtf8(c.textoGuardado));
        }
        EXPECT_EQ(v.formato, c.formato);
    }
}

// A new workbook starts with one sheet, and hoja() counts from 1. agregarHojas(2) inserts each new
// sheet before the active one, so Hoja3 ends up first and active and Hoja1 ends up last.
TEST_F(LibroExcelTest, LasHojasNuevasVanAntesDeLaActivaYLasPantallasLasNombranPorPosicion) {
    LibroExcel libro;
    EXPECT_EQ(libro.numeroHojas(), 1);
    libro.agregarHojas(2);
    ASSERT_EQ(libro.numeroHojas(), 3);
    // the newest sheet is first and active; the original one is last
    EXPECT_EQ(libro.hoja(1).nombre(), QStringLiteral("Hoja3"));
    EXPECT_EQ(libro.hoja(3).nombre(), QStringLiteral("Hoja1"));
    EXPECT_EQ(libro.hojaActiva(), 1);
    const QStringList anos = {QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")};
    for (int n = 1; n <= 3; ++n) {
        libro.hoja(n).setNombre(anos[n - 1]);
        libro.hoja(n).escribir(1, 1, anos[n - 1]);
    }
    // lectura::Libro counts sheets from 0. So activa() of 0 means the first sheet, and valor(2,
    // "A1") reads the third sheet, whose "2009" was stored as a number.
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Resultados")));
    EXPECT_EQ(leido.nombres(), (QStringList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    EXPECT_EQ(leido.activa(), 0);
    EXPECT_EQ(leido.valor(2, QStringLiteral("A1")).toDouble(), 2009);
}

// Each name in malos is rejected for sheet 2. They are, in order: empty, 35 characters (over 31),
// containing '/', containing brackets, containing '?', starting with an apostrophe, and sheet 1's
// name in another case. Renaming a sheet to its own name in a different case is allowed. With two
// sheets, positions 0 and 3 are out of range.
TEST_F(LibroExcelTest, NombresDeHojaSegunLasReglasDelLibro) {
    LibroExcel libro;
    libro.agregarHoja();
    libro.hoja(1).setNombre(QStringLiteral("Opción Política Ganadora"));
    const char* malos[] = {"", "Una hoja con un nombre de más de 31", "a/b", "[x]", "que?", "'1997", "OPCIÓN POLÍTICA GANADORA"};
    for (const char* nombre : malos) {
        EXPECT_THROW(libro.hoja(2).setNombre(QString::fromUtf8(nombre)), ErrorAplicacion) << nombre;
    }
    libro.hoja(1).setNombre(QStringLiteral("opción política ganadora"));  // its own name, other case
    EXPECT_THROW(libro.hoja(3), ErrorAplicacion);
    EXPECT_THROW(libro.hoja(0), ErrorAplicacion);
}

// Formats are given before the cells are written and must still apply afterwards. Escaped text
// ("'%", "'0012") comes out as strings without the apostrophe. "1,234" becomes the number 1234
// with format #,##0, and "12.50%" becomes 0.125 with format 0.00%.
TEST_F(LibroExcelTest, ValoresAnchosCombinadosNegritasFuentesYCentradoSalenComoSeDieron) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    h.setNombre(QStringLiteral("1997"));
    // formats laid over empty cells before they are filled ...
    h.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
    h.rango(QStringLiteral("B1:B1")).anchoColumna(18);
    h.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
    h.rango(QStringLiteral("A1:H3")).fuente(QStringLiteral("Calibri"));
    const QStringList titulos = {QStringLiteral("Fuerza Política"), QStringLiteral("Municipio"), QStringLiteral("Sección"),
                                 QStringLiteral("L.N."), QStringLiteral("V.E."), QStringLiteral("V.R."), QStringLiteral("'%")};
    for (int c = 0; c < titulos.size(); ++c) h.escribir(1, c + 1, titulos[c]);
    h.escribir(2, 1, QStringLiteral("PAN"));
    h.escribir(2, 2, QStringLiteral("Colón"));
    h.escribir(2, 3, QStringLiteral("'0012"));
    h.escribir(2, 4, QStringLiteral("1,234"));
    h.escribir(2, 6, QStringLiteral("N.C."));
    h.escribir(2, 7, QStringLiteral("12.50%"));
    h.escribir(3, 1, QStringLiteral("Total"));
    // ... and over the open row once filled
    h.rango(QStringLiteral("A3:H3")).negrita().centrarVertical();
    // B5:E5 is merged before it is written. The text later written to C5, inside the merge, is
    // lost, while B5 keeps its text.
    h.rango(QStringLiteral("B5:E5")).combinar();
    h.rango(QStringLiteral("A5:A6")).centrarVertical();  // row 4 skipped, row 6 never written
    h.escribir(5, 2, QStringLiteral("Gobernador"));
    h.escribir(5, 3, QStringLiteral("se pierde al combinar"));

    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Resultados")));
    ASSERT_EQ(leido.nombres(), QStringList{QStringLiteral("1997")});
    const auto c = [](const char* d) { return QString::fromLatin1(d); };

    EXPECT_EQ(leido.valor(0, c("A1")).toString(), QStringLiteral("Fuerza Política"));
    EXPECT_EQ(leido.valor(0, c("G1")).toString(), QStringLiteral("%"));
    EXPECT_EQ(leido.valor(0, c("C2")).toString(), QStringLiteral("0012"));
    EXPECT_EQ(leido.tipo(0, c("C2")), QStringLiteral("s"));
    EXPECT_EQ(leido.valor(0, c("D2")).toDouble(), 1234);
    EXPECT_EQ(leido.tipo(0, c("D2")), QStringLiteral("n"));
    EXPECT_EQ(leido.formato(0, c("D2")), QStringLiteral("#,##0"));
    EXPECT_EQ(leido.valor(0, c("F2")).toString(), QStringLiteral("N.C."));
    EXPECT_DOUBLE_EQ(leido.valor(0, c("G2")).toDouble(), 0.125);
    EXPECT_EQ(leido.formato(0, c("G2")), QStringLiteral("0.00%"));

    for (const char* d : {"A1", "E1", "H1", "A3", "H3"}) {
        EXPECT_TRUE(leido.negrita(0, c(d))) << d;
        EXPECT_EQ(leido.fuente(0, c(d)), QStringLiteral("Calibri")) << d;
    }
    // E2 is never written, but it lies inside A1:H3, so it still carries the font.
    EXPECT_EQ(leido.fuente(0, c("E2")), QStringLiteral("Calibri"));  // empty, formatted
    EXPECT_EQ(leido.horizontal(0, c("A1")), QStringLiteral("center"));
    EXPECT_FALSE(leido.negrita(0, c("A2")));
    EXPECT_TRUE(leido.horizontal(0, c("A2")).isEmpty());
    for (const char* d : {"H3", "A5", "A6"}) EXPECT_EQ(leido.vertical(0, c(d)), QStringLiteral("center")) << d;
    EXPECT_TRUE(leido.vertical(0, c("A2")).isEmpty());

    // Columns never given a width read back as 0.0.
    EXPECT_EQ(leido.ancho(0, c("A")), 0.0);
    EXPECT_NEAR(leido.ancho(0, c("B")), 18, 1);
    for (const char* col : {"C", "D", "E", "F", "G", "H"}) {
        EXPECT_NEAR(leido.ancho(0, c(col)), 10, 1) << col;
    }
    EXPECT_EQ(leido.ancho(0, c("I")), 0.0);

    EXPECT_EQ(leido.combinados(0), QStringList{QStringLiteral("B5:E5")});
    EXPECT_EQ(leido.valor(0, c("B5")).toString(), QStringLiteral("Gobernador"));
    EXPECT_TRUE(leido.valor(0, c("C5")).isNull());
}

// A value from the database keeps its number; NULL leaves the cell empty.
TEST_F(LibroExcelTest, LosValoresDeLaBaseSeEscribenSinPasarPorTexto) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    // The database types keep their number. The 64-bit 5000000000 does not fit in 32 bits, and
    // 14.6 stays a double. A QString goes through the typing rule, so "1,234" gives 1234. The two
    // QVariant(QMetaType) values are null variants of a type, and each leaves its cell empty.
    const QVariantList valores = {1787, qlonglong(5000000000LL), 14.6, QStringLiteral("N.C."), QStringLiteral("1,234"),
                                  QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::QString))};
    for (int c = 0; c < valores.size(); ++c) h.escribirValor(1, c + 1, valores.at(c));
    // escribirTexto skips the typing rule, so "0012" stays a string and is not turned into 12.
    h.escribirTexto(1, 8, QStringLiteral("0012"));  // a section: text, never a number
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Valores")));
    const auto c = [](const char* d) { return QString::fromLatin1(d); };
    EXPECT_EQ(leido.valor(0, c("A1")).toDouble(), 1787);
    EXPECT_EQ(leido.valor(0, c("B1")).toDouble(), 5e9);
    EXPECT_DOUBLE_EQ(leido.valor(0, c("C1")).toDouble(), 14.6);
    EXPECT_EQ(leido.tipo(0, c("C1")), QStringLiteral("n"));
    EXPECT_EQ(leido.valor(0, c("D1")).toString(), QStringLiteral("N.C."));
    EXPECT_EQ(leido.valor(0, c("E1")).toDouble(), 1234);  // a text keeps the typing rule
    EXPECT_TRUE(leido.valor(0, c("F1")).isNull());
    EXPECT_TRUE(leido.valor(0, c("G1")).isNull());
    EXPECT_EQ(leido.valor(0, c("H1")).toString(), QStringLiteral("0012"));
    EXPECT_EQ(leido.tipo(0, c("H1")), QStringLiteral("s"));
}

// Text cells that a spreadsheet would take for a formula carry a leading
// apostrophe, as in the CSV files; numbers stay numbers. Control characters
// from the database (a NUL used to cut the text) become the replacement
// character, direction overrides go.
TEST_F(LibroExcelTest, LasFormulasQuedanComoTextoYLosCaracteresDeControlNoCortanElTexto) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    // All three writing calls quote text that starts with '=' or '@'. "-3.5", written through
    // escribir, still becomes a number, so a leading minus does not count as formula text.
    h.escribirTexto(1, 1, QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
    h.escribir(1, 2, QStringLiteral("=1+1"));
    h.escribirValor(1, 3, QStringLiteral("@SUM(A1)"));
    h.escribir(1, 4, QStringLiteral("-3.5"));
    // NUL, BEL and ESC must each become U+FFFD, and the U+202E and U+202C direction marks must be
    // dropped, leaving "fin abc".
    h.escribirTexto(1, 5, QStringLiteral("Nul") + QChar(0) + QStringLiteral("Bel") + QChar(7) + QStringLiteral("Esc") +
                              QChar(0x1B) + QStringLiteral(" fin \u202Eabc\u202C"));
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Hostil")));
    // ASSERT stops the test here if the file cannot be read at all, and shows the reader's error.
    ASSERT_TRUE(leido.valido()) << leido.error().toStdString();
    const auto c = [](const char* d) { return QString::fromLatin1(d); };
    EXPECT_EQ(leido.valor(0, c("A1")).toString(), QStringLiteral("'=HYPERLINK(\"http://x\",\"y\")"));
    EXPECT_EQ(leido.valor(0, c("B1")).toString(), QStringLiteral("'=1+1"));
    EXPECT_EQ(leido.valor(0, c("C1")).toString(), QStringLiteral("'@SUM(A1)"));
    for (const char* celda : {"A1", "B1", "C1", "E1"}) EXPECT_EQ(leido.tipo(0, c(celda)), QStringLiteral("s")) << celda;
    EXPECT_EQ(leido.valor(0, c("D1")).toDouble(), -3.5);
    EXPECT_EQ(leido.tipo(0, c("D1")), QStringLiteral("n"));
    EXPECT_EQ(leido.valor(0, c("E1")).toString(), QStringLiteral("Nul\uFFFDBel\uFFFDEsc\uFFFD fin abc"));
}

// Every part of the file is deflated at the zip library's normal level (the
// zip's own record of the level: bits 1 and 2 of each entry's flags are 0).
TEST_F(LibroExcelTest, ElArchivoSeComprimeAlNivelNormal) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    for (int fila = 1; fila <= 2000; ++fila) {
        h.escribir(fila, 1, QStringLiteral("PAN"));
        h.escribirValor(fila, 2, fila * 7);
    }
    const QString ruta = libro.guardarEn(carpeta.path(), QStringLiteral("Nivel"));
    // Lists every zip entry with Python's zipfile, printing its name, its compression method and
    // the two level bits of its flags. The script needs python3 at /usr/bin.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                 "    print(i.filename, i.compress_type, (i.flag_bits >> 1) & 3)\n"),
                  ruta});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList partes = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty output means the script did not run properly, so its stderr is shown instead.
    ASSERT_FALSE(partes.isEmpty()) << python.readAllStandardError().toStdString();
    for (const QString& parte : partes) {
        // A line ending in " 8 0" means the entry uses deflate (method 8) at the normal level
        // (bits 0).
        EXPECT_TRUE(parte.endsWith(QStringLiteral(" 8 0"))) << "name, method (8: deflate), level (0: normal): "
                                                           << parte.toStdString();
    }
}

// Rows reach the file as they are finished: going back is an error that
// leaves the workbook usable, and sheets are fixed once a row is out.
TEST_F(LibroExcelTest, LasFilasSeEscribenDeArribaAbajo) {
    // Row 1 stays open while more cells and a bold range are added to it. Once row 3 is written,
    // row 2, any range reaching back to rows 1 or 2, a merge on row 2, adding a sheet and renaming
    // all throw. Widths can still be set, and row 3 still takes cells. After the errors the
    // workbook still saves, with the earlier content intact.
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    h.escribir(1, 1, QStringLiteral("a"));
    h.escribir(1, 2, QStringLiteral("b"));  // the open row takes more cells
    h.rango(QStringLiteral("A1:B1")).negrita();
    h.escribir(3, 1, QStringLiteral("c"));
    EXPECT_THROW(h.escribir(2, 1, QStringLiteral("x")), ErrorAplicacion);
    EXPECT_THROW(h.rango(QStringLiteral("A1:A3")).negrita(), ErrorAplicacion);
    EXPECT_THROW(h.rango(QStringLiteral("A2:B2")).combinar(), ErrorAplicacion);
    EXPECT_THROW(libro.agregarHoja(), ErrorAplicacion);
    EXPECT_THROW(h.setNombre(QStringLiteral("otra")), ErrorAplicacion);
    h.rango(QStringLiteral("A1:A1")).anchoColumna(12);  // widths at any time
    h.escribir(3, 2, QStringLiteral("d"));
    const lectura::Libro leido(libro.guardarEn(carpeta.path(), QStringLiteral("Orden")));
    EXPECT_EQ(leido.valor(0, QStringLiteral("B1")).toString(), QStringLiteral("b"));
    EXPECT_TRUE(leido.negrita(0, QStringLiteral("B1")));
    EXPECT_TRUE(leido.valor(0, QStringLiteral("A2")).isNull());
    EXPECT_EQ(leido.valor(0, QStringLiteral("B3")).toString(), QStringLiteral("d"));
    EXPECT_NEAR(leido.ancho(0, QStringLiteral("A")), 12, 1);
}

TEST_F(LibroExcelTest, DireccionesYRangosQueNoExistenSonErrores) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    // Each of these is rejected: empty, a column or row alone, row 0, a trailing colon, three
    // corners, columns past XFD (ZZZZ, XFE), row 1048577 and a negative row. escribir applies the
    // same limits: row 0 and column 16385 throw.
    for (const char* d : {"", "A", "1", "A0", "A1:", "A1:B2:C3", "ZZZZ1", "XFE1", "A1048577", "A-1"}) {
        EXPECT_THROW(h.rango(QString::fromLatin1(d)), ErrorAplicacion) << d;
    }
    EXPECT_THROW(h.escribir(0, 1, QStringLiteral("x")), ErrorAplicacion);
    EXPECT_THROW(h.escribir(1, 16385, QStringLiteral("x")), ErrorAplicacion);
    // a rectangle named corner to corner in either order
    const RangoExcel r = h.rango(QStringLiteral("$H$9:b2"));
    EXPECT_EQ((std::array<int, 4>{r.filaInicial(), r.columnaInicial(), r.filaFinal(), r.columnaFinal()}),
              (std::array<int, 4>{2, 2, 9, 8}));
}

// Three saves use the same base name. Only the first workbook has the bar, which records show, 0,
// 50 (from avance(1, 2)) and hide. Each save must get a distinct .xlsx path. Each file has the
// default sheet Hoja1, with the loop number written as text and read back as a number.
TEST_F(LibroExcelTest, CadaExportacionEsUnArchivoNuevoYLaBarraTerminaOculta) {
    prueba::ProgresoGrabado barra;
    QStringList rutas;
    for (int i = 0; i < 3; ++i) {
        LibroExcel libro(i == 0 ? &barra : nullptr);
        libro.hoja(1).escribir(1, 1, QString::number(i));
        libro.avance(1, 2);
        rutas << libro.guardarEn(carpeta.path(), QStringLiteral("Opción Política Ganadora"));
    }
    EXPECT_EQ(barra.eventos, (QStringList{QStringLiteral("mostrar"), QStringLiteral("0"), QStringLiteral("50"),
                                          QStringLiteral("ocultar")}));
    EXPECT_EQ(QSet<QString>(rutas.begin(), rutas.end()).size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rutas[i].endsWith(QStringLiteral(".xlsx")));
        const lectura::Libro leido(rutas[i]);
        EXPECT_EQ(leido.nombres(), QStringList{QStringLiteral("Hoja1")});
        EXPECT_EQ(leido.valor(0, QStringLiteral("A1")).toInt(), i);
    }
    // nothing else is left in the folder (no temporary files)
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(LibroExcelTest, UnaCarpetaSinPermisoDeEscrituraEsUnErrorClaro) {
    // A regular file is used as the parent folder, so the path below it can never be created.
    QFile archivo(carpeta.filePath(QStringLiteral("no_es_carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    prueba::ProgresoGrabado barra;
    LibroExcel libro(&barra);
    try {
        libro.guardarEn(archivo.fileName() + QStringLiteral("/sub"), QStringLiteral("Resultados"));
        FAIL() << "no error for an unwritable folder";
    } catch (const ErrorArchivo& e) {
        // The error must name the requested path. Even though saving failed, the bar must end up
        // hidden.
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("no_es_carpeta/sub"))) << qPrintable(e.mensaje());
    }
    EXPECT_FALSE(barra.visible);
}

// However the test program was started, the screens' workbooks never go
// to the user's real Documents: the run has a folder of its own.
TEST(LibroExcelCorrida, LosLibrosDeLasPruebasVanAUnaCarpetaDeLaCorrida) {
    // carpetaLibros must sit inside the system temporary folder and never inside ~/Documents.
    EXPECT_TRUE(carpetaLibros().startsWith(QDir::tempPath() + QLatin1Char('/'))) << carpetaLibros().toStdString();
    EXPECT_FALSE(carpetaLibros().startsWith(QDir::homePath() + QStringLiteral("/Documents")));
}

// HOME points at the test folder and XDG_CONFIG_HOME is unset, so QStandardPaths works out
// Documents from the new HOME alone. The environment is restored before any assertion, so a
// failing check cannot leave it changed for later tests.
TEST_F(LibroExcelTest, ExportarGuardaEnDocumentosYAbreElLibro) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(carpeta.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    LibroExcel libro;
    const QString ruta = libro.exportar(QStringLiteral("Concentrado"));
    // and a workbook that nothing can open is kept and its place told
    const AbridorShell anterior = instalarAbridorShell([](const QString&) { return false; });
    LibroExcel otro;
    const QString otraRuta = otro.exportar(QStringLiteral("Concentrado"));
    instalarAbridorShell(anterior);
    qputenv("HOME", home);
    if (!config.isNull()) qputenv("XDG_CONFIG_HOME", config);

    EXPECT_TRUE(documentos.startsWith(carpeta.path()));
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), documentos);
    EXPECT_EQ(prueba::archivosAbiertos(), QStringList{ruta});
    EXPECT_TRUE(QFile::exists(otraRuta));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.first().texto.contains(otraRuta));
}

// The documents folder cannot be written: the user is asked where the
// workbook goes (never the temporary folder behind their back); cancelling
// writes nothing.
TEST_F(LibroExcelTest, SinPermisoEnDocumentosSePreguntaDondeGuardar) {
    // A home that is a file: its documents folder can be neither made nor written (by root either).
    QFile casa(carpeta.filePath(QStringLiteral("casa")));
    // With HOME pointing at a regular file, no Documents folder below it can be created or
    // written.
    ASSERT_TRUE(casa.open(QIODevice::WriteOnly));
    casa.close();
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(casa.fileName()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString elegida = carpeta.filePath(QStringLiteral("elegida"));
    QDir().mkpath(elegida);
    QStringList preguntas;
    QString respuesta = elegida;
    // The lambda captures respuesta by reference, so clearing it before the second export makes
    // the chooser return an empty answer, which cancels.
    const ElectorCarpeta anterior = instalarElectorCarpeta([&](const QString& p) {
        preguntas << p;
        return respuesta;
    });
    const QString ruta = LibroExcel().exportar(QStringLiteral("Concentrado"));
    respuesta.clear();
    const QString cancelada = LibroExcel().exportar(QStringLiteral("Concentrado"));
    instalarElectorCarpeta(anterior);
    qputenv("HOME", home);
    if (!config.isNull()) qputenv("XDG_CONFIG_HOME", config);

    ASSERT_EQ(preguntas.size(), 2);
    // The first question must mention the Documents folder that could not be used. The chosen
    // folder must end up with exactly one file, and the temporary folder must hold no Concentrado
    // workbook.
    EXPECT_TRUE(preguntas[0].contains(documentos));
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), elegida);
    EXPECT_TRUE(cancelada.isEmpty());
    EXPECT_EQ(QDir(elegida).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("Concentrado*.xlsx")}).isEmpty());
}

// A full disk stops the workbook with the cause and the name the user would
// have seen, never the temporary part file's, which is gone.
TEST_F(LibroExcelTest, ConElDiscoLlenoElErrorDiceLaCausaYNombraElLibro) {
    LibroExcel libro;
    // 3000 rows of filler text give the save enough data to fill the simulated disk.
    for (int f = 1; f <= 3000; ++f) libro.hoja(1).escribir(f, 1, QStringLiteral("fila %1 con texto de relleno").arg(f));
    QString mensaje;
    {
        // The simulated full disk lasts only for this block, so the checks below run with the disk
        // back to normal.
        prueba::DiscoLleno lleno;
        try {
            libro.guardarEn(carpeta.path(), QStringLiteral("Concentrado"));
        } catch (const ErrorArchivo& e) {
            mensaje = e.mensaje();
        }
    }
    EXPECT_TRUE(mensaje.contains(QStringLiteral("No hay espacio en el disco"))) << mensaje.toStdString();
    // The message must name the final file, in the folder and starting with "Concentrado ", and
    // never the .part file. The folder must be empty afterwards.
    EXPECT_TRUE(mensaje.contains(carpeta.filePath(QStringLiteral("Concentrado ")))) << mensaje.toStdString();
    EXPECT_FALSE(mensaje.contains(QStringLiteral(".part")));
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
