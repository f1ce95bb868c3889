// The one save dialog of the program: how it is prepared (asks before
// replacing, the format's filter and extension, a name that says what the
// file holds, the documents folder), and what it makes of the answer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "support/Soporte.h"

namespace {

// The dialog is never shown. An installed runner records how it was prepared and returns
// `respuesta` as the user's choice, with an empty string standing for cancel.
class ElegirArchivoTest : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::mensajesGrabados().limpiar();
        // The previous runner is kept so TearDown can put it back for other tests.
        anterior = instalarElectorArchivo([this](QFileDialog& d) {
            confirma = !d.testOption(QFileDialog::DontConfirmOverwrite);
            guarda = d.acceptMode() == QFileDialog::AcceptSave;
            sufijo = d.defaultSuffix();
            carpeta = d.directory().absolutePath();
            // value(0) gives an empty string when nothing is preselected, so a missing proposal
            // shows up as an empty name.
            propuesto = QFileInfo(d.selectedFiles().value(0)).fileName();
            filtros = d.nameFilters();
            titulo = d.windowTitle();
            return respuesta;
        });
    }
    void TearDown() override { instalarElectorArchivo(anterior); }
    // Every call uses the CSV format and one context title. The proposed name is that title plus
    // ".csv".
    QString elegir(const QString& nombre) {
        respuesta = dir.filePath(nombre);
        return elegirArchivoGuardar(nullptr, formato_archivo::csv(), QStringLiteral("Resultados - Diputados - 2012"));
    }

    QTemporaryDir dir;
    QString respuesta;
    bool confirma = false, guarda = false;
    QString sufijo, carpeta, propuesto, titulo;
    QStringList filtros;
    ElectorArchivo anterior;
};

TEST_F(ElegirArchivoTest, ElDialogoPreguntaAntesDeReemplazarYProponeNombreYCarpeta) {
    elegir(QStringLiteral("x.csv"));
    EXPECT_TRUE(guarda);
    EXPECT_TRUE(confirma);
    EXPECT_EQ(titulo, QStringLiteral("Guardar como CSV"));
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Valores separados por comas (*.csv)")});
    EXPECT_EQ(sufijo, QStringLiteral("csv"));
    EXPECT_EQ(propuesto, QStringLiteral("Resultados - Diputados - 2012.csv"));
    // The folder is compared after QDir normalisation. The exact documents path is checked below
    // only where that location exists as a folder.
    EXPECT_EQ(carpeta, QDir(carpetaDocumentosUsuario()).absolutePath());
    EXPECT_NE(carpeta, QDir::currentPath());
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QFileInfo(documentos).isDir()) {
        EXPECT_EQ(carpeta, QDir(documentos).absolutePath());
    }
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

TEST_F(ElegirArchivoTest, LaExtensionDelFormatoSeAgregaYUnArchivoCompletadoQueExisteSePregunta) {
    respuesta.clear();  // cancelled
    // An empty context falls back to "Sufragia.csv", and a cancel returns an empty path.
    EXPECT_EQ(elegirArchivoGuardar(nullptr, formato_archivo::csv(), QString()), QString());
    EXPECT_EQ(propuesto, QStringLiteral("Sufragia.csv"));

    // The format's extension is added when missing, kept when present in any letter case, and
    // added after any other extension.
    EXPECT_EQ(elegir(QStringLiteral("informe")), dir.filePath(QStringLiteral("informe.csv")));
    EXPECT_EQ(elegir(QStringLiteral("informe.CSV")), dir.filePath(QStringLiteral("informe.CSV")));
    // CSV text never under a workbook's name.
    EXPECT_EQ(elegir(QStringLiteral("informe_importante.xlsx")), dir.filePath(QStringLiteral("informe_importante.xlsx.csv")));
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());

    // The completed name "informe.csv" now exists. The dialog only saw "informe", so
    // elegirArchivoGuardar asks itself, and refusing returns an empty path.
    QFile existente(dir.filePath(QStringLiteral("informe.csv")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    prueba::mensajesGrabados().respuesta = false;
    EXPECT_EQ(elegir(QStringLiteral("informe")), QString());
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas[0].tipo, QStringLiteral("confirmar"));
    // The question shows the path with the platform's native separators.
    EXPECT_EQ(prueba::mensajesGrabados().cajas[0].texto,
              QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("informe.csv")))));
    prueba::mensajesGrabados().respuesta = true;
    EXPECT_EQ(elegir(QStringLiteral("informe")), dir.filePath(QStringLiteral("informe.csv")));
}

TEST_F(ElegirArchivoTest, ElNombrePropuestoDiceLoQueGuardaSinCaracteresProhibidos) {
    // Parts are joined with " - ", empty parts dropped and outer blanks trimmed. Forbidden
    // characters are removed with the blanks they leave collapsed: "Diputados / 2012" gives
    // "Diputados 2012", and "PAN: \"A*B\"" gives "PAN A B".
    EXPECT_EQ(nombreArchivo({QStringLiteral("Resultados"), QStringLiteral("Diputados / 2012"), QString(),
                             QStringLiteral("PAN: \"A*B\""), QStringLiteral(" ALMENARA ")}),
              QStringLiteral("Resultados - Diputados 2012 - PAN A B - ALMENARA"));
    // Leading dots are removed, so the proposal is never a hidden file name.
    EXPECT_EQ(nombreArchivo({QStringLiteral("..oculto")}), QStringLiteral("oculto"));

    // A window's widgets take the context stated nearest to them, or the window's title.
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Concentrado de Resultados"));
    QWidget* rejilla = new QWidget(&ventana);
    // A widget with no context of its own falls back to its window's title.
    EXPECT_EQ(contexto_salida::de(rejilla).nombreArchivo(), QStringLiteral("Concentrado de Resultados"));
    contexto_salida::fijar(&ventana, {QStringLiteral("Concentrado"), {{QStringLiteral("Elección"), QStringLiteral("Diputados")}}});
    contexto_salida::fijar(rejilla, {QStringLiteral("Concentrado"),
                                     {{QStringLiteral("Elección"), QStringLiteral("Diputados")},
                                      {QStringLiteral("Año"), QStringLiteral("2012")}}});
    EXPECT_EQ(contexto_salida::de(rejilla).nombreArchivo(), QStringLiteral("Concentrado - Diputados - 2012"));
    EXPECT_EQ(contexto_salida::de(&ventana).campos.size(), 1);
}

}  // namespace
