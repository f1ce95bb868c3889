/*
 * A dialog that imports boundaries from a vector file. EdArchivoExit reads the chosen file's
 * layers into capas_ and fills one layer list per level. CBCapaChange then fills that level's
 * key-field list from the same capas_. BtnImportarClick turns the lists into a Pedido through
 * pedido(). It hands the Pedido to ImportacionCartografia in two steps, preparar and then guardar,
 * and a progress bar under the button shows each step. Any warnings from preparar must be
 * confirmed before guardar runs, and the final message reports the counts saved.
 */
#include "maps/ui/TFrmImportarCartografia.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/ui/Pantalla.h"

using namespace cartografia;

namespace {

// The first entry of the municipalities' and districts' layer lists.
const QString kUnirSecciones = QStringLiteral("(unir las secciones)");

// The bar under the button, and the window painted while the file is read.
class ProgresoVivo final : public Progreso {
public:
    explicit ProgresoVivo(ProgresoBarra barra) : barra_(std::move(barra)) {}
    // Both mostrar and posicion repaint right after updating the bar, so the change shows while
    // the read is still running; ocultar does not repaint.
    void mostrar() override {
        barra_.mostrar();
        pintar();
    }
    void posicion(int porcentaje) override {
        barra_.posicion(porcentaje);
        pintar();
    }
    void ocultar() override { barra_.ocultar(); }

private:
    // Events are processed with user input excluded. The bar and the window repaint during the
    // long read, but clicks and keys cannot reach the form halfway through an import.
    static void pintar() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    ProgresoBarra barra_;
};

}  // namespace

TFrmImportarCartografia::TFrmImportarCartografia(QWidget* padre) : TPantalla(padre) {
    setObjectName(QStringLiteral("TFrmImportarCartografia"));
    setEscapeCierra(true);
    setWindowTitle(QStringLiteral("Importar cartografía"));
    resize(720, 300);

    auto* etiquetaArchivo = new QLabel(QStringLiteral("Archivo:"), this);
    EdArchivo = new QLineEdit(this);
    EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
    EdArchivo->setPlaceholderText(QStringLiteral("Shapefile, GeoPackage, GeoJSON, KML..."));
    etiquetaArchivo->setBuddy(EdArchivo);
    BtnExaminar = pantalla::botonTexto(this, "BtnExaminar", QStringLiteral("Examinar..."),
                                       QStringLiteral("Elegir el archivo de la cartografía"));
    auto* filaArchivo = new QHBoxLayout;
    filaArchivo->addWidget(etiquetaArchivo);
    filaArchivo->addWidget(EdArchivo, 1);
    filaArchivo->addWidget(BtnExaminar);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Capa"), this), 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Campo de la clave"), this), 0, 2);
    // There is one grid row per level at row i + 1, because row 0 holds the column titles. The
    // level's integer value i indexes both CBCapa and CBCampo, and the lambda captures i by value.
    for (Nivel n : kTodosLosNiveles) {
        const int i = int(n);
        auto* etiqueta = new QLabel(nombreNivel(n) + QLatin1Char(':'), this);
        CBCapa[size_t(i)] = new QComboBox(this);
        CBCapa[size_t(i)]->setObjectName(QStringLiteral("CBCapa") + nombreNivel(n));
        CBCapa[size_t(i)]->setAccessibleName(QStringLiteral("Capa de ") + nombreNivel(n).toLower());
        CBCampo[size_t(i)] = new QComboBox(this);
        CBCampo[size_t(i)]->setObjectName(QStringLiteral("CBCampo") + nombreNivel(n));
        CBCampo[size_t(i)]->setAccessibleName(QStringLiteral("Campo de la clave de ") + nombreNivel(n).toLower());
        etiqueta->setBuddy(CBCapa[size_t(i)]);
        rejilla->addWidget(etiqueta, i + 1, 0);
        rejilla->addWidget(CBCapa[size_t(i)], i + 1, 1);
        rejilla->addWidget(CBCampo[size_t(i)], i + 1, 2);
        // This connection stays live. EdArchivoExit blocks it while refilling a list and then
        // calls CBCapaChange once itself.
        connect(CBCapa[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CBCapaChange(i); });
    }
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(2, 1);

    LbCapas = new QLabel(this);
    LbCapas->setObjectName(QStringLiteral("LbCapas"));
    LbCapas->setWordWrap(true);
    LbCapas->setText(QStringLiteral("Elija el archivo. Cada sección se guarda con el municipio y el distrito que le da "
                                    "la base de datos; el contorno del estado es la unión de los municipios."));

    BtnImportar = pantalla::botonTexto(this, "BtnImportar", QStringLiteral("Importar"),
                                       QStringLiteral("Leer, revisar y guardar la cartografía"));
    BtnRegresar = pantalla::botonTexto(this, "BtnRegresar", QStringLiteral("Regresar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnImportar);
    botones->addWidget(BtnRegresar);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filaArchivo);
    principal->addLayout(rejilla);
    principal->addWidget(LbCapas, 1);
    principal->addLayout(botones);
    // The tab order names indexes 0, 1 and 2 of CBCapa and CBCampo by hand, not by looping over
    // the levels.
    pantalla::ordenTabulacion({EdArchivo, BtnExaminar, CBCapa[0], CBCampo[0], CBCapa[1], CBCampo[1], CBCapa[2],
                               CBCampo[2], BtnImportar, BtnRegresar});

    conectar(BtnExaminar, &QPushButton::clicked, this, &TFrmImportarCartografia::BtnExaminarClick);
    conectar(EdArchivo, &QLineEdit::editingFinished, this, &TFrmImportarCartografia::EdArchivoExit);
    conectar(BtnImportar, &QPushButton::clicked, this, &TFrmImportarCartografia::BtnImportarClick);
    pantalla::cerrarAlPulsar(BtnRegresar, this);
}

void TFrmImportarCartografia::BtnExaminarClick() {
    const QString archivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Cartografía"), EdArchivo->text(),
        QStringLiteral("Cartografía (*.gpkg *.shp *.geojson *.json *.kml *.kmz *.gml *.fgb *.sqlite *.tab *.mif);;"
                       "Todos los archivos (*)"));
    // Cancelling the dialog gives an empty name, and then nothing changes.
    if (archivo.isEmpty()) return;
    EdArchivo->setText(QDir::toNativeSeparators(archivo));
    // setText does not emit editingFinished, so the layers are read here with a direct call.
    EdArchivoExit();
}

void TFrmImportarCartografia::EdArchivoExit() {
    const QString archivo = EdArchivo->text().trimmed();
    // If the trimmed name equals the last one read, the lists and the user's choices stay as they
    // are. This is why focus loss and the call from BtnImportarClick do not read the file again.
    if (archivo == leido_) return;
    // leido_ is updated before capasDelArchivo runs.
    leido_ = archivo;
    capas_.clear();
    // Clearing a list emits currentIndexChanged, which runs CBCapaChange for that level. Because
    // capas_ is already empty at that point, each field list is emptied too.
    for (QComboBox* c : CBCapa) c->clear();
    if (archivo.isEmpty()) return;
    capas_ = capasDelArchivo(QDir::fromNativeSeparators(archivo));
    QStringList nombres, descripciones;
    for (const CapaArchivo& c : capas_) {
        nombres << c.nombre;
        descripciones << QStringLiteral("%1 (%2 elementos)").arg(c.nombre).arg(c.elementos);
    }
    LbCapas->setText(QStringLiteral("Capas del archivo: ") + descripciones.join(QStringLiteral(", ")) +
                     QLatin1Char('.'));
    // The blocker suppresses the index changes caused by addItem and setCurrentIndex. After the
    // list is complete, CBCapaChange is called exactly once.
    for (Nivel n : kTodosLosNiveles) {
        QComboBox* lista = CBCapa[size_t(n)];
        QSignalBlocker bloqueo(lista);
        // Only municipalities and districts get the dissolve entry, at index 0, so their file
        // layers sit one place lower than in `nombres`.
        if (n != Nivel::Secciones) lista->addItem(kUnirSecciones);
        lista->addItems(nombres);
        // The layer named as the level, else (the sections) the first.
        const int predeterminada = int(nombres.indexOf(QRegularExpression(
            QStringLiteral("^%1$").arg(capaPredeterminada(n)), QRegularExpression::CaseInsensitiveOption)));
        // Example: if the municipalities' default layer name matches nombres[2], the index set is
        // 3, which skips "(unir las secciones)". With no match the index is 0. For the sections
        // that is the first file layer, and for the other levels it is the dissolve entry.
        lista->setCurrentIndex(predeterminada >= 0 ? predeterminada + (n == Nivel::Secciones ? 0 : 1) : 0);
        CBCapaChange(int(n));
    }
}

// Refills one level's field list from the capas_ entry named like the chosen layer. The default
// field name is matched whole and case-insensitively, and the first field is used when none
// matches.
void TFrmImportarCartografia::CBCapaChange(int nivel) {
    const Nivel n = kTodosLosNiveles[size_t(nivel)];
    QComboBox* campos = CBCampo[size_t(nivel)];
    campos->clear();
    const QString capa = CBCapa[size_t(nivel)]->currentText();
    for (const CapaArchivo& c : capas_)
        if (c.nombre == capa) {
            campos->addItems(c.campos);
            const int predeterminado = int(c.campos.indexOf(QRegularExpression(
                QStringLiteral("^%1$").arg(campoPredeterminado(n)), QRegularExpression::CaseInsensitiveOption)));
            campos->setCurrentIndex(qMax(0, predeterminado));
        }
    // The dissolve entry, or an empty layer list, matches no layer. The field list then stays
    // empty and is disabled.
    campos->setEnabled(campos->count() > 0);
}

// A level set to the dissolve entry becomes Origen::disuelto(). A level with no layer text keeps
// the Pedido's default origin. Any other level takes the layer plus the current field text, which
// is empty when the layer has no fields.
Pedido TFrmImportarCartografia::pedido() const {
    Pedido p;
    p.archivo = QDir::fromNativeSeparators(EdArchivo->text().trimmed());
    for (Nivel n : kTodosLosNiveles) {
        const QString capa = CBCapa[size_t(n)]->currentText();
        if (capa == kUnirSecciones)
            p.origenes[size_t(n)] = Origen::disuelto();
        else if (!capa.isEmpty())
            p.origenes[size_t(n)] = Origen{capa, CBCampo[size_t(n)]->currentText(), false};
    }
    return p;
}

void TFrmImportarCartografia::BtnImportarClick() {
    // Reads a typed name that was never committed with editingFinished. A name that is unchanged
    // is not read again.
    EdArchivoExit();
    if (leido_.isEmpty()) {
        mensajes().advertencia(QStringLiteral("Elija el archivo de la cartografía."));
        return;
    }
    // A file whose layers could not be read says why once more, from `preparar`.
    const Pedido elegido = pedido();
    // The import works on Datos()->db1 with Datos()->QGeneral.
    ImportacionCartografia importacion(Datos()->db1, *Datos()->QGeneral);
    {
        // Each progress object lives only inside its block, so it is gone before the question or
        // the final message appears.
        ProgresoVivo progreso(progresoBajo(BtnImportar));
        importacion.preparar(elegido, &progreso);
    }
    // Non-empty warnings must be confirmed. Declining returns before guardar, and the user is told
    // that nothing changed.
    if (!importacion.advertencias().isEmpty() &&
        !mensajes().confirmar(importacion.advertencias() +
                              QStringLiteral("\n\n¿Importar la cartografía de todos modos?"))) {
        mensajes().informacion(QStringLiteral("No se importó la cartografía; nada cambió."));
        return;
    }
    Resumen resumen;
    {
        ProgresoVivo progreso(progresoBajo(BtnImportar));
        resumen = importacion.guardar(&progreso);
    }
    // The entries of guardados are read in the order sections, municipalities, districts.
    QString texto = QStringLiteral("La cartografía quedó importada: %1 secciones, %2 municipios y %3 distritos.")
                        .arg(resumen.guardados[0])
                        .arg(resumen.guardados[1])
                        .arg(resumen.guardados[2]);
    // Any notes from the import are added one per line after the counts.
    if (!importacion.notas().isEmpty()) texto += QLatin1Char('\n') + importacion.notas().join(QLatin1Char('\n'));
    texto += QStringLiteral("\n\nLos mapas deben redibujarse con la nueva cartografía (Sistema > Redibujar mapas).");
    mensajes().informacion(texto);
}
