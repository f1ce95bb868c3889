// The grids' shared context menu: every kind of grid written as CSV and read
// back with Python's csv module (values as the database has them, numbers
// shown in a German locale read back plain, logos by name, sections as four
// digits, hidden columns left out, a chunked listing written whole), the
// file chooser's answers and failures, and the section dossier from the row.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>

#include "data/TDataSource.h"
#include "services/FichaSeccion.h"
#include "services/Formato.h"
#include "services/Programa.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/Controles.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/RejillaPorBloques.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

using Filas = QList<QStringList>;

// Each test gets a fresh temporary folder, a German default locale, emptied records of message
// boxes and opened files, and a file chooser that answers with whatever respuesta holds at the
// moment it is asked.
class MenuRejillaTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        ASSERT_TRUE(dir.isValid());
        // German grouping and decimal marks make the shown numbers differ from the stored ones, so
        // the tests can tell whether the CSV carries plain values such as "1234567" and "45.678"
        // rather than "1.234.567".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        prueba::mensajesGrabados().limpiar();
        prueba::archivosAbiertos().clear();
        // The lambda captures this, so a test changes the answer just by assigning respuesta; an
        // empty answer acts as a cancelled dialog. The chooser that was installed before is kept
        // so TearDown can put it back.
        anterior = instalarElectorArchivo([this](QFileDialog&) { return respuesta; });
    }
    void TearDown() override {
        // The close is guarded because SetUp can stop at REQUIERE_BASE without a test database,
        // and then there is no query to close.
        if (prueba::hayBaseDePrueba()) prueba::datosDePrueba().QConsultas->Close();
        instalarElectorArchivo(anterior);
        // Puts the system locale back so later suites do not inherit the German one.
        QLocale::setDefault(QLocale::system());
    }
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    // Every call writes to the same file, rejilla.csv, and overwrites it; the rows come back as
    // lists of strings, header first.
    Filas guardar(const QTableView& rejilla) {
        menu_rejilla::guardarCsv(rejilla, ruta(QStringLiteral("rejilla.csv")));
        return lectura::leerCsv(ruta(QStringLiteral("rejilla.csv")));
    }
    // A data-bound grid of two sections and a municipal total, as the result screens show them.
    void rejillaDeResultados(RejillaDatos& g) {
        // The Total row has a null party, and municipio is 9 in every row; that column is hidden,
        // so it must not reach the CSV.
        prueba::datosDePrueba().QConsultas->abrir(QStringLiteral(
            "select '0001' as seccion, 1234567 as ln, 45.678 as porcentaje, 2 as partido, 9 as municipio "
            "union all select '0002', 999, 0.5, 7, 9 union all select 'Total', 1235566, 100, null, 9"));
        ListaImagenes logos;
        // The empty name sits at index 0, so party numbers index the names directly: 2 gives "PRI"
        // and 7 gives "PVEM".
        for (const char* p : {"", "PAN", "PRI", "PRD", "C", "NA", "PT", "PVEM"}) logos.agregar(QPixmap(), QLatin1String(p));
        g.setImagenes(logos);
        // The hidden municipio column sits between the visible ones, so the expected header has
        // only four names, in the order of the visible columns.
        g.setColumnas({ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 80),
                       ColumnaRejilla::numero(QStringLiteral("ln"), QStringLiteral("Lista Nominal"), 100, mascaras::Conteo),
                       ColumnaRejilla::numero(QStringLiteral("porcentaje"), QStringLiteral("%"), 50, mascaras::Decimal),
                       ColumnaRejilla::oculta(QStringLiteral("municipio")),
                       ColumnaRejilla::logo(QStringLiteral("partido"), QStringLiteral("F.P."), 50)});
        g.setDataSource(prueba::datosDePrueba().DSQconsultas);
    }
    // EXPECT_NE does not stop the test, so callers that dereference the result check it again with
    // ASSERT_NE.
    static QAction* accion(QObject& dueno, const char* nombre) {
        auto* a = dueno.findChild<QAction*>(QLatin1String(nombre));
        EXPECT_NE(a, nullptr) << nombre;
        return a;
    }

    QTemporaryDir dir;
    QString respuesta;  // what the file chooser answers
    // The chooser that was in place before SetUp, reinstalled by TearDown.
    ElectorArchivo anterior;
};

TEST_F(MenuRejillaTest, UnaRejillaDeDatosDaSusValoresNoLoQueMuestra) {
    RejillaDatos g(QStringLiteral("NGPrueba"));
    rejillaDeResultados(g);
    ASSERT_EQ(g.Cells(1, 0), QStringLiteral("1.234.567"));  // what the user sees
    // The Total row's null party is written as an empty field, not as the name at index 0.
    EXPECT_EQ(guardar(g), (Filas{{QStringLiteral("Sección"), QStringLiteral("Lista Nominal"), QStringLiteral("%"),
                                  QStringLiteral("F.P.")},
                                 {QStringLiteral("0001"), QStringLiteral("1234567"), QStringLiteral("45.678"),
                                  QStringLiteral("PRI")},
                                 {QStringLiteral("0002"), QStringLiteral("999"), QStringLiteral("0.5"),
                                  QStringLiteral("PVEM")},
                                 {QStringLiteral("Total"), QStringLiteral("1235566"), QStringLiteral("100"),
                                  QString()}}));
}

TEST_F(MenuRejillaTest, UnaRejillaDeTextosDevuelveLasCifrasLlanas) {
    // A plain text grid has no stored values, so the writer must read the shown text back. Here
    // "7" becomes "0007", "0,00%" becomes "0.00", and "N.C." stays as it is.
    QTableWidget g(0, 5);
    g.setHorizontalHeaderLabels({QStringLiteral("Sección"), QStringLiteral("Colonia"), QStringLiteral("Votos"),
                                 QStringLiteral("%"), QString()});
    // A header that shows an emblem names its party for screen readers.
    g.horizontalHeaderItem(4)->setData(Qt::AccessibleTextRole, QStringLiteral("PRI-PVEM"));
    // The comma, the quotes and the line break in the Colonia cells have to survive the CSV
    // quoting and come back unchanged.
    pantalla::llenarRejilla(&g, {{QStringLiteral("7"), QStringLiteral("Centro, \"El Llano\""),
                                  FormatFloat(mascaras::Conteo, 1234567), FormatFloat(mascaras::Porcentaje, 45.2),
                                  FormatFloat(mascaras::Decimal, -1234.5)},
                                 {QStringLiteral("Total"), QStringLiteral("Dos\nrenglones"), QStringLiteral("N.C."),
                                  QStringLiteral("0,00%"), QStringLiteral("0")}});
    EXPECT_EQ(guardar(g), (Filas{{QStringLiteral("Sección"), QStringLiteral("Colonia"), QStringLiteral("Votos"),
                                  QStringLiteral("%"), QStringLiteral("PRI-PVEM")},
                                 {QStringLiteral("0007"), QStringLiteral("Centro, \"El Llano\""), QStringLiteral("1234567"),
                                  QStringLiteral("45.20"), QStringLiteral("-1234.50")},
                                 {QStringLiteral("Total"), QStringLiteral("Dos\nrenglones"), QStringLiteral("N.C."),
                                  QStringLiteral("0.00"), QStringLiteral("0")}}));
}

TEST_F(MenuRejillaTest, UnListadoPorBloquesSeEscribeEnteroSinCargarlo) {
    RejillaPorBloques g(QStringLiteral("NGPadron"));
    g.setColumnas({ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 80),
                   ColumnaRejilla::numero(QStringLiteral("n"), QStringLiteral("Número"), 90, mascaras::Conteo)});
    // 200 is the block size; the empty braces pass no parameters.
    g.abrir(prueba::datosDePrueba().db1,
            QStringLiteral("select lpad(seq, 4, '0') as seccion, seq * 1000 as n from seq_1_to_2500"), {}, 200);
    const Filas filas = guardar(g);
    ASSERT_EQ(filas.size(), 1 + 2500);
    EXPECT_EQ(filas.at(1), (QStringList{QStringLiteral("0001"), QStringLiteral("1000")}));
    EXPECT_EQ(filas.last(), (QStringList{QStringLiteral("2500"), QStringLiteral("2500000")}));
    // Writing all 2500 rows must not grow the view past its first block; row 200 still shows in
    // the German format.
    EXPECT_EQ(g.RowCount(), 200);  // the grid itself loaded nothing more
    EXPECT_EQ(g.Cells(1, 199), QStringLiteral("200.000"));
}

TEST_F(MenuRejillaTest, ElMenuPreguntaElNombreYDiceLoQueFalla) {
    RejillaDatos g(QStringLiteral("NGPrueba"));
    rejillaDeResultados(g);
    menu_rejilla::adjuntar(&g);
    QAction* csv = accion(g, "GuardarCSV");
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->text(), QStringLiteral("Guardar como CSV..."));

    // 4 rows: the header and the three query rows.
    respuesta = ruta(QStringLiteral("resultados"));  // no extension: ".csv" is added
    csv->trigger();
    EXPECT_EQ(lectura::leerCsv(respuesta + QStringLiteral(".csv")).size(), 4);

    // The cancel comes first and the missing folder second, so the single recorded box shows that
    // the cancel said nothing and the failure said one thing.
    respuesta.clear();  // cancelled: nothing written, nothing said
    csv->trigger();
    respuesta = ruta(QStringLiteral("no-existe/resultados.csv"));
    csv->trigger();
    EXPECT_FALSE(QFile::exists(respuesta));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.at(0).texto.contains(respuesta));
}

// What the query was, where the grid does not show it, goes in columns of
// its own before the grid's, and names the file the dialog proposes.
TEST_F(MenuRejillaTest, ElContextoDeLaConsultaNombraElArchivoYVaEnColumnas) {
    RejillaDatos g(QStringLiteral("NGPrueba"));
    rejillaDeResultados(g);
    // The context's Sección value is not the grid's. Because the grid has a Sección column, the
    // context one is dropped: the CSV starts Elección, Año, Zona and then the grid's own Sección
    // with "0001".
    contexto_salida::fijar(&g, {QStringLiteral("Resultados Electorales"),
                                {{QStringLiteral("Elección"), QStringLiteral("Diputados")},
                                 {QStringLiteral("Año"), QStringLiteral("2012")},
                                 {QStringLiteral("Sección"), QStringLiteral("la de la rejilla")},
                                 {QStringLiteral("Zona"), QStringLiteral("ALMENARA")}}});
    menu_rejilla::adjuntar(&g);
    QString propuesto;
    // This replaces the SetUp chooser for this test only. It records the file name the dialog
    // preselected and then answers with a fixed path.
    instalarElectorArchivo([&](QFileDialog& d) {
        propuesto = QFileInfo(d.selectedFiles().value(0)).fileName();
        return ruta(QStringLiteral("resultados.csv"));
    });
    accion(g, "GuardarCSV")->trigger();
    // The title and every context value, in the order given, joined by " - ", with ".csv"
    // appended.
    EXPECT_EQ(propuesto, QStringLiteral("Resultados Electorales - Diputados - 2012 - la de la rejilla - ALMENARA.csv"));
    const Filas filas = lectura::leerCsv(ruta(QStringLiteral("resultados.csv")));
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas.at(0).mid(0, 4), (QStringList{QStringLiteral("Elección"), QStringLiteral("Año"),
                                                  QStringLiteral("Zona"), QStringLiteral("Sección")}));
    EXPECT_EQ(filas.at(1).mid(0, 4), (QStringList{QStringLiteral("Diputados"), QStringLiteral("2012"),
                                                  QStringLiteral("ALMENARA"), QStringLiteral("0001")}));
}

TEST_F(MenuRejillaTest, LaFichaSaleDeLaFilaElegidaSiMuestraUnaSeccion) {
    RejillaDatos g(QStringLiteral("NGPrueba"));
    rejillaDeResultados(g);
    QMenu propio;  // a grid with a designed pop-up menu keeps it and gains the two actions
    propio.addAction(QStringLiteral("Rentabilidad"));
    menu_rejilla::adjuntar(&g, &propio);
    QAction* ficha = accion(propio, "FichaSeccion");
    ASSERT_NE(ficha, nullptr);
    // Adjuntar adds to the designed menu instead of replacing it.
    EXPECT_EQ(propio.actions().size(), 4);  // its own, a separator, CSV and the dossier

    // aboutToShow is emitted by hand, so the enabling check runs without the menu popping up.
    g.SelectRow(2);  // the municipal total
    emit propio.aboutToShow();
    EXPECT_FALSE(ficha->isEnabled());
    // The Total row names no section, so the dossier has nothing to open.
    EXPECT_EQ(menu_rejilla::seccionDeFila(g, 2), QString());

    g.SelectRow(0);
    emit propio.aboutToShow();
    EXPECT_TRUE(ficha->isEnabled());
    ficha->trigger();
    // On failure the message prints every recorded text, one per line.
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(u'\n').toStdString();
    // Exactly one file is opened: the dossier for section 0001 under the program folder.
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{rutaPrograma(ficha::archivo(QStringLiteral("0001")))});
    EXPECT_EQ(lectura::leerPagina(rutaPrograma(ficha::archivo(QStringLiteral("0001")))).titulos,
              QStringList{QStringLiteral("Ficha de la Sección 0001")});
}

}  // namespace
