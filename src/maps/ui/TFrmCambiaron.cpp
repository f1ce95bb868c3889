/*
 * Builds the "Secciones que Cambiaron" screen: a row of options and buttons above a splitter with
 * the changes grid, the totals line and the pairs grid on the left and the zone's map on the
 * right. "Ejecutar" checks the zone and the years, runs cambiaron::analizar on the Qgob query
 * inside consultar, and keeps the result in analisis_. It then fills both grids and the totals
 * from that result and draws the map. Printing and exporting work only from analisis_, so they do
 * nothing until a query has run and again after vaciarResultado resets it. The map data file must
 * be saved before the map document is loaded, because the document reads that file.
 */
#include "maps/ui/TFrmCambiaron.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/VentanaMapa.h"
#include "services/Guardia.h"
#include "services/LibroExcel.h"
#include "services/Margen.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/Controles.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"

namespace {

// The map documents of the zones read this data file (their "xml" folder).
const QString kRutaDatos = QStringLiteral("swf\\wal\\xml\\datos.xml");

// Turns the years of the kind into combo texts, in the order catalogos::anos gives them.
QStringList textosAnos(catalogos::Eleccion eleccion) {
    QStringList anos;
    for (int ano : catalogos::anos(eleccion)) anos << QString::number(ano);
    return anos;
}

// The combo's position is cast straight to the enum, so the order of the kinds in the combo must
// match the enum's order.
catalogos::Eleccion eleccionDe(const QComboBox* lista) { return catalogos::Eleccion(lista->currentIndex()); }

}  // namespace

TFrmCambiaron::TFrmCambiaron(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmCambiaron"), QStringLiteral("Secciones que Cambiaron"));
    construir();
}

// Each grid starts with no rows and one column per caption, and gets the screen's shared grid
// setup and the grid context menu.
QTableWidget* TFrmCambiaron::rejilla(const char* nombre, const QStringList& titulos) {
    auto* r = new QTableWidget(0, int(titulos.size()), this);
    r->setObjectName(QString::fromLatin1(nombre));
    r->setHorizontalHeaderLabels(titulos);
    pantalla::prepararRejilla(r, 22, 24);
    menu_rejilla::adjuntar(r);
    return r;
}

void TFrmCambiaron::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* opciones = new QHBoxLayout;
    using pantalla::Rotulo;
    FCBEleccion = pantalla::selectorEleccion(this, opciones, 170, Rotulo::Encima);
    // Both year combos start with the governor years; the call to FCBEleccionChange after the
    // connection replaces them with the years of the kind actually shown.
    const QStringList anos = textosAnos(catalogos::Eleccion::Gobernador);
    FCBAnoInicial = pantalla::selector(this, opciones, "Label2", QStringLiteral("De"), "FCBAnoInicial",
                                       QStringLiteral("Seleccione el primer año"), anos, 80, Rotulo::Encima);
    FCBAnoFinal = pantalla::selector(this, opciones, "Label3", QStringLiteral("A"), "FCBAnoFinal",
                                     QStringLiteral("Seleccione el segundo año"), anos, 80, Rotulo::Encima);
    zonas = new ListaZonas(zonas::Variante::NumeroZona, this);
    zonas->CBMunicipios->setMinimumWidth(190);
    opciones->addWidget(zonas);
    opciones->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmCambiaron::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmCambiaron::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmCambiaron::tfXPButton2Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5}) opciones->addWidget(b);
    capa->addLayout(opciones);
    // The handler is connected first and then called once by hand, so the first kind gets its
    // years and default pair without waiting for a change.
    conectar(FCBEleccion, &QComboBox::currentIndexChanged, this, &TFrmCambiaron::FCBEleccionChange);
    FCBEleccionChange();

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    auto* izquierda = new QWidget(cuerpo);
    auto* columna = new QVBoxLayout(izquierda);
    columna->setContentsMargins(0, 0, 0, 0);
    NGCambios = rejilla("NGCambios", {QStringLiteral("Sección"), QStringLiteral("Municipio/Distrito"), QStringLiteral("De"),
                                      QStringLiteral("A"), margen::titulo(), margen::titulo()});
    for (const auto& [c, ancho] : {std::pair{0, 60}, {1, 130}, {2, 55}, {3, 55}, {4, 140}, {5, 140}})
        NGCambios->setColumnWidth(c, ancho);
    // Stretch 3 here against 1 for the pairs grid gives the changes grid three quarters of the
    // column's spare height.
    columna->addWidget(NGCambios, 3);
    PTTotal = new QLabel(QStringLiteral("     Total"), izquierda);
    PTTotal->setObjectName(QStringLiteral("PTTotal"));
    columna->addWidget(PTTotal);
    NGPares = rejilla("NGPares", cambiaron::titulosPares());
    NGPares->setColumnWidth(0, 170);
    columna->addWidget(NGPares, 1);
    Movie = new TShockwaveFlash(cuerpo);
    Movie->setObjectName(QStringLiteral("Movie"));
    Movie->setAccessibleName(QStringLiteral("Mapa de las secciones que cambiaron"));
    cuerpo->addWidget(izquierda);
    cuerpo->addWidget(Movie);
    izquierda->setMinimumWidth(620);
    cuerpo->setStretchFactor(0, 1);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    pantalla::ordenTabulacion({FCBEleccion, FCBAnoInicial, FCBAnoFinal, zonas->CBMunicipios, tfXPButton1, tfXPButton4,
                               tfXPButton2, tfXPButton5, NGCambios, NGPares, Movie});
    setSalidas({tfXPButton2, tfXPButton4});
}

// Closes the governor query that the analysis reads, when the data module exists.
void TFrmCambiaron::FormClose() {
    if (Datos()) Datos()->Qgob->Close();
}

// The years offered are those of the chosen kind: the last two, by default.
void TFrmCambiaron::FCBEleccionChange() {
    const QStringList anos = textosAnos(eleccionDe(FCBEleccion));
    for (QComboBox* lista : {FCBAnoInicial, FCBAnoFinal}) {
        lista->clear();
        lista->addItems(anos);
    }
    // Picks the last two years. With 2009, 2012 and 2015 on offer, "De" shows 2012 and "A" shows
    // 2015. With only one year, "De" gets index -1 and shows nothing.
    FCBAnoInicial->setCurrentIndex(int(anos.size()) - 2);
    FCBAnoFinal->setCurrentIndex(int(anos.size()) - 1);
}

void TFrmCambiaron::tfXPButton1Click() {
    // A zone of 0 is treated as no municipality or district chosen.
    if (zonas->zona() == 0) {
        mensajes().informacion(QStringLiteral("Seleccione un Municipio/Distrito."));
        return;
    }
    const int anoInicial = FCBAnoInicial->currentText().toInt();
    const int anoFinal = FCBAnoFinal->currentText().toInt();
    // Only equal years are refused; a "De" later than "A" still goes to the analysis in that
    // order.
    if (anoInicial == anoFinal) {
        mensajes().informacion(QStringLiteral("Seleccione dos años distintos."));
        return;
    }
    // The lambda captures by reference and runs at once inside consultar, so the two years and the
    // combos are read while still valid.
    consultar([&] {
        ProgresoBarra barra = progresoBajo(tfXPButton1);
        analisis_ =
            cambiaron::analizar(*Datos()->Qgob, eleccionDe(FCBEleccion), zonas->zona(), anoInicial, anoFinal, &barra);
        // Records the title and criteria that later print and export outputs carry, taken from the
        // combos at query time.
        contexto_salida::fijar(this, {QStringLiteral("Secciones que Cambiaron"),
                                      {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                       {QStringLiteral("Años"), QStringLiteral("%1-%2").arg(anoInicial).arg(anoFinal)},
                                       {QStringLiteral("Zona"), zonas->CBMunicipios->currentText()}}});
        NGCambios->setHorizontalHeaderLabels(cambiaron::titulosCambios(*analisis_));
        pantalla::llenarRejilla(NGCambios, cambiaron::filasCambios(*analisis_));
        pantalla::llenarRejilla(NGPares, cambiaron::filasPares(*analisis_));
        PTTotal->setText(QStringLiteral("  ") + cambiaron::textoTotales(*analisis_));
        // Comes last because MostrarMapa dereferences analisis_, which is set just above.
        MostrarMapa();
    });
    NGCambios->setFocus();
}

// Resetting analisis_ is what makes print and export return early until the next query.
void TFrmCambiaron::vaciarResultado() {
    analisis_.reset();
    for (QTableWidget* rejilla : {NGCambios, NGPares}) rejilla->setRowCount(0);
    PTTotal->clear();
    Movie->setMovie(QString());
}

// Requires analisis_. The zone comes from the analysis, not from the combo, so the map matches the
// grids even if the combo changed since. The data file is written first, then the zone's document
// is loaded, its figures are set and its data is refreshed.
void TFrmCambiaron::MostrarMapa() {
    ArchivoDatosMapa datos;
    cambiaron::escribirDatosMapa(datos, *analisis_);
    datos.SaveToFile(rutaPrograma(kRutaDatos));
    Movie->setMovie(rutaPrograma(cambiaron::pelicula(analisis_->zona)));
    Movie->setFiguras(cambiaron::figuras(*analisis_));
    Movie->actualizarDatos();
    ventana_mapa::exigirDocumentos(*Movie);
}

void TFrmCambiaron::tfXPButton2Click() {
    if (!analisis_) return;
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(cambiaron::plantillaReporte(), cambiaron::archivoReporte(), &barra);
    cambiaron::escribirReporte(reporte, *analisis_);
    // The map picture is saved at the report's output path before terminar finishes the report.
    ventana_mapa::guardarMapaDePagina(*Movie, reporte.rutaSalida());
    reporte.terminar();
}

void TFrmCambiaron::tfXPButton4Click() {
    if (!analisis_) return;
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    cambiaron::llenarLibro(libro, *analisis_);
    // Named after the zone and years of the analysis it holds.
    Excel = libro.exportar(QStringLiteral("%1 %2 %3-%4")
                               .arg(cambiaron::nombreHoja(), zonas::titulos().value(analisis_->zona))
                               .arg(analisis_->anoAntes)
                               .arg(analisis_->anoDespues));
}
