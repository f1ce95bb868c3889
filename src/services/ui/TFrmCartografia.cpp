/*
 * Shows the map documents of one electoral section and the colonies it comprises, in a modal
 * window. mostrar reads the section's documents from the shared query Qswin, builds the window on
 * the stack, fills it with limpiar, agregarMapa and agregarColonias, and runs it. The combo box is
 * filled with its signals blocked, so the first document is loaded only when the window shows; a
 * later choice loads the chosen one into VisorCartografia. Imprimir hands the loaded document to
 * the desktop's shell.
 */
#include "services/ui/TFrmCartografia.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>

#include "data/TDatos.h"
#include "services/Cartografia.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/Zonas.h"
#include "services/ui/Pantalla.h"
#include "services/ui/VisorCartografia.h"

namespace {

// The same warning is shown when the window cannot be prepared and when a document cannot be
// loaded.
const QString kSinMapa = QStringLiteral("No puede crearse el mapa,reinicie la aplicación...");

// A bold, wrapping caption tied to its control as buddy.
QLabel* encabezado(const QString& texto, QWidget* control, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    etiqueta->setWordWrap(true);
    etiqueta->setBuddy(control);
    return etiqueta;
}

}  // namespace

TFrmCartografia::TFrmCartografia(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmCartografia"), QStringLiteral("Sufragia 2010 - Cartografía"));
    setEscapeCierra(true);  // opened by a screen as its dialog
    construir();
}

void TFrmCartografia::construir() {
    FCBArchivos = new QComboBox(this);
    FCBArchivos->setObjectName(QStringLiteral("FCBArchivos"));
    FCBArchivos->setAccessibleName(QStringLiteral("Mapas Disponibles"));
    FCBArchivos->setMinimumWidth(260);
    RELOC = new QTextEdit(this);
    RELOC->setObjectName(QStringLiteral("RELOC"));
    RELOC->setReadOnly(true);
    RELOC->setAccessibleName(QStringLiteral("Colonias y Localidades que Comprende la Sección Electoral"));
    FCBDistritos = new QComboBox(this);
    FCBDistritos->setObjectName(QStringLiteral("FCBDistritos"));
    FCBDistritos->addItems(zonas::distritos());
    FCBDistritos->hide();
    web = new VisorCartografia(this);
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", pantalla::Accion::Imprimir, this, &TFrmCartografia::tfXPButton1Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", pantalla::Accion::Regresar, this);

    auto* lateral = new QVBoxLayout;
    auto* botones = new QHBoxLayout;
    botones->addWidget(tfXPButton1);
    botones->addWidget(tfXPButton2);
    botones->addStretch();
    lateral->addLayout(botones);
    lateral->addWidget(encabezado(QStringLiteral("Mapas Disponibles"), FCBArchivos, this));
    lateral->addWidget(FCBArchivos);
    lateral->addSpacing(12);
    lateral->addWidget(encabezado(QStringLiteral("Colonias y Localidades que Comprende la Sección Electoral"), RELOC, this));
    lateral->addWidget(RELOC, 1);

    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->addLayout(lateral);
    capa->addWidget(web, 1);
    // The side column keeps its natural width; the map takes the rest.
    capa->setStretch(0, 0);

    connect(FCBArchivos, &QComboBox::currentIndexChanged, this,
            [this](int indice) { protegido([&] { FCBArchivosChange(indice); }); });
    pantalla::ordenTabulacion({FCBArchivos, RELOC, tfXPButton1, tfXPButton2});
}

void TFrmCartografia::mostrar(QWidget* llamador, const QString& seccion, const QString& colonias) {
    // The query is opened outside the try, so an error from abrir goes on to the caller and does
    // not become the warning.
    TQuery& q = Datos()->Qswin->abrir(cartografia::sqlArchivos(), {seccion});
    try {
        // The window lives on the stack with the caller as parent, and is destroyed when the try
        // block ends.
        TFrmCartografia ventana(llamador);
        ventana.limpiar();
        const int archivo = q.columna(QStringLiteral("archivo"));
        // Every row's archivo value is added in the query's order.
        for (int r = 0; r < q.RecordCount(); ++r) ventana.agregarMapa(q.valor(r, archivo).toString());
        ventana.agregarColonias(colonias);
        ventana.exec();
    } catch (const std::exception&) {
        mensajes().advertencia(kSinMapa);
        return;
    }
    if (llamador) {
        llamador->raise();
        llamador->activateWindow();
    }
}

void TFrmCartografia::limpiar() {
    // Blocking signals keeps the emptied combo box from asking the viewer to load index -1.
    const QSignalBlocker callado(FCBArchivos);
    FCBArchivos->clear();
    RELOC->clear();
    web->limpiar();
    // The notice stays until a first document is added.
    web->setAviso(QStringLiteral("La sección no tiene mapas disponibles."));
}

void TFrmCartografia::agregarMapa(const QString& archivo) {
    // Shown when the window opens, not while it is filled.
    const QSignalBlocker callado(FCBArchivos);
    FCBArchivos->addItem(archivo);
    // Each addition sets the first document as current again; with signals blocked, nothing is
    // loaded yet.
    FCBArchivos->setCurrentIndex(0);
    web->setAviso(QString());
}

void TFrmCartografia::agregarColonias(const QString& linea) { RELOC->append(linea); }

void TFrmCartografia::FormShow() {
    // Only the current document is loaded, and only when there is one.
    if (FCBArchivos->count() > 0) MostrarMapa(FCBArchivos->currentText());
    FCBArchivos->setFocus();
}

void TFrmCartografia::FCBArchivosChange(int indice) {
    // -1 (an empty list) loads nothing.
    if (indice >= 0) MostrarMapa(FCBArchivos->itemText(indice));
}

void TFrmCartografia::MostrarMapa(const QString& archivo) {
    // A document that fails to load puts a notice naming it in the viewer and raises the warning.
    if (!web->cargar(cartografia::rutaDocumento(archivo))) {
        web->setAviso(QStringLiteral("El mapa \"%1\" no está disponible.").arg(archivo));
        mensajes().advertencia(kSinMapa);
    }
}

void TFrmCartografia::tfXPButton1Click() {
    // With nothing loaded, Imprimir does nothing.
    if (web->vacio()) return;
    // A false result from abrirConShell means no program opened the document, and the warning
    // names it.
    if (!abrirConShell(web->documento()))
        mensajes().advertencia(QStringLiteral("No hay un programa que abra el mapa \"%1\".").arg(web->documento()));
}
