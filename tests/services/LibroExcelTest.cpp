// The workbook writer: what the screens put in comes out of the .xlsx file,
// read back with openpyxl (sheets, values and types, widths, merges, bold,
// fonts, alignment); sheet order as sheets are added; new files only.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <array>

#include "Ayudas.h"
#include "common/Errores.h"
#include "services/LibroExcel.h"
#include "support/Soporte.h"

namespace {

// Dumps a workbook as JSON: sheets in tab order, the active one, and per
// sheet its cells (value, type, number format, bold, font, alignment),
// column widths and merged ranges.
const char* kLector = R"(
import json, sys, openpyxl
libro = openpyxl.load_workbook(sys.argv[1])
salida = {"hojas": libro.sheetnames, "activa": libro.index(libro.active), "detalle": {}}
for h in libro.worksheets:
    celdas = {}
    for fila in h.iter_rows():
        for c in fila:
            celdas[c.coordinate] = {"valor": c.value, "tipo": c.data_type, "formato": c.number_format,
                "negrita": bool(c.font.b), "fuente": c.font.name,
                "horizontal": c.alignment.horizontal, "vertical": c.alignment.vertical}
    anchos = {k: d.width for k, d in h.column_dimensions.items() if d.customWidth}
    salida["detalle"][h.title] = {"celdas": celdas, "anchos": anchos,
        "combinadas": sorted(str(r) for r in h.merged_cells.ranges)}
json.dump(salida, sys.stdout)
)";

QJsonObject leerLibro(const QString& ruta) {
    // Debian's own interpreter, which has python3-openpyxl (not a user's one first in PATH)
    const QString interprete = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
    QProcess python;
    python.start(interprete, {QStringLiteral("-c"), QString::fromUtf8(kLector), ruta});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << qPrintable(ruta) << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonObject celda(const QJsonObject& libro, const QString& hoja, const QString& direccion) {
    return libro[QStringLiteral("detalle")][hoja][QStringLiteral("celdas")][direccion].toObject();
}

class LibroExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        prueba::archivosAbiertos().clear();
        prueba::mensajesGrabados().limpiar();
    }
    QTemporaryDir carpeta;
};

TEST(InterpretarTexto, NumericTextBecomesANumberAndAnApostropheKeepsText) {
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

TEST_F(LibroExcelTest, AddedSheetsGoBeforeTheActiveOneAndScreensNameThemByPosition) {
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
    const QJsonObject leido = leerLibro(libro.guardarEn(carpeta.path(), QStringLiteral("Resultados")));
    EXPECT_EQ(leido[QStringLiteral("hojas")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("1997"), QStringLiteral("2003"), QStringLiteral("2009")}));
    EXPECT_EQ(leido[QStringLiteral("activa")].toInt(), 0);
    EXPECT_EQ(celda(leido, QStringLiteral("2009"), QStringLiteral("A1"))[QStringLiteral("valor")].toDouble(), 2009);
}

TEST_F(LibroExcelTest, SheetNamesFollowTheSpreadsheetRules) {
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

TEST_F(LibroExcelTest, ValuesWidthsMergesBoldFontsAndCentringComeOutAsGiven) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
    h.setNombre(QStringLiteral("1997"));
    // formats laid over empty cells before they are filled ...
    h.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
    h.rango(QStringLiteral("B1:B1")).anchoColumna(18);
    h.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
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
    h.rango(QStringLiteral("A3:H3")).negrita();
    // ... and over filled ones afterwards
    h.rango(QStringLiteral("A1:H3")).fuente(QStringLiteral("Calibri")).centrarVertical();
    h.rango(QStringLiteral("B5:E5")).combinar();
    h.escribir(5, 2, QStringLiteral("Gobernador"));
    h.escribir(5, 3, QStringLiteral("se pierde al combinar"));
    h.rango(2, 9, 2, 9).fuente(QStringLiteral("Arial Narrow"));

    const QJsonObject leido = leerLibro(libro.guardarEn(carpeta.path(), QStringLiteral("Resultados")));
    const QJsonObject hoja = leido[QStringLiteral("detalle")][QStringLiteral("1997")].toObject();
    const auto c = [&](const char* d) { return celda(leido, QStringLiteral("1997"), QString::fromLatin1(d)); };

    EXPECT_EQ(c("A1")[QStringLiteral("valor")].toString(), QStringLiteral("Fuerza Política"));
    EXPECT_EQ(c("G1")[QStringLiteral("valor")].toString(), QStringLiteral("%"));
    EXPECT_EQ(c("C2")[QStringLiteral("valor")].toString(), QStringLiteral("0012"));
    EXPECT_EQ(c("C2")[QStringLiteral("tipo")].toString(), QStringLiteral("s"));
    EXPECT_EQ(c("D2")[QStringLiteral("valor")].toDouble(), 1234);
    EXPECT_EQ(c("D2")[QStringLiteral("tipo")].toString(), QStringLiteral("n"));
    EXPECT_EQ(c("D2")[QStringLiteral("formato")].toString(), QStringLiteral("#,##0"));
    EXPECT_EQ(c("F2")[QStringLiteral("valor")].toString(), QStringLiteral("N.C."));
    EXPECT_DOUBLE_EQ(c("G2")[QStringLiteral("valor")].toDouble(), 0.125);
    EXPECT_EQ(c("G2")[QStringLiteral("formato")].toString(), QStringLiteral("0.00%"));

    for (const char* d : {"A1", "E1", "H1", "A3", "H3"}) {
        EXPECT_TRUE(c(d)[QStringLiteral("negrita")].toBool()) << d;
        EXPECT_EQ(c(d)[QStringLiteral("fuente")].toString(), QStringLiteral("Calibri")) << d;
        EXPECT_EQ(c(d)[QStringLiteral("vertical")].toString(), QStringLiteral("center")) << d;
    }
    EXPECT_EQ(c("A1")[QStringLiteral("horizontal")].toString(), QStringLiteral("center"));
    EXPECT_FALSE(c("A2")[QStringLiteral("negrita")].toBool());
    EXPECT_TRUE(c("A2")[QStringLiteral("horizontal")].isNull());
    EXPECT_EQ(c("I2")[QStringLiteral("fuente")].toString(), QStringLiteral("Arial Narrow"));

    const QJsonObject anchos = hoja[QStringLiteral("anchos")].toObject();
    EXPECT_FALSE(anchos.contains(QStringLiteral("A")));
    EXPECT_NEAR(anchos[QStringLiteral("B")].toDouble(), 18, 1);
    for (const char* col : {"C", "D", "E", "F", "G", "H"}) {
        EXPECT_NEAR(anchos[QString::fromLatin1(col)].toDouble(), 10, 1) << col;
    }
    EXPECT_FALSE(anchos.contains(QStringLiteral("I")));

    EXPECT_EQ(hoja[QStringLiteral("combinadas")].toArray().toVariantList(), QVariantList{QStringLiteral("B5:E5")});
    EXPECT_EQ(c("B5")[QStringLiteral("valor")].toString(), QStringLiteral("Gobernador"));
    EXPECT_TRUE(c("C5")[QStringLiteral("valor")].isNull());
}

TEST_F(LibroExcelTest, AddressesAndRangesThatDoNotExistAreErrors) {
    LibroExcel libro;
    HojaExcel& h = libro.hoja(1);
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

TEST_F(LibroExcelTest, EveryExportIsANewFileAndTheBarEndsHidden) {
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
        EXPECT_EQ(celda(leerLibro(rutas[i]), QStringLiteral("Hoja1"), QStringLiteral("A1"))[QStringLiteral("valor")].toInt(), i);
    }
    // nothing else is left in the folder (no temporary files)
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(LibroExcelTest, UnwritableFolderIsAClearError) {
    QFile archivo(carpeta.filePath(QStringLiteral("no_es_carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    prueba::ProgresoGrabado barra;
    LibroExcel libro(&barra);
    try {
        libro.guardarEn(archivo.fileName() + QStringLiteral("/sub"), QStringLiteral("Resultados"));
        FAIL() << "no error for an unwritable folder";
    } catch (const ErrorArchivo& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("no_es_carpeta/sub"))) << qPrintable(e.mensaje());
    }
    EXPECT_FALSE(barra.visible);
}

TEST_F(LibroExcelTest, ExportGoesToTheDocumentsFolderAndIsOpened) {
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

}  // namespace
