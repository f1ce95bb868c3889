/*
 * Lists the party profitability of every section in a chosen municipality or district, or in the
 * whole state, with the colonies of the selected section below the grid. tfXPButton1 runs the
 * query through LlenarRentabilidad into the ModeloRentabilidad shown in NGREN, under a band that
 * groups the party columns by election kind. Selecting, scrolling and sorting the grid refresh the
 * colonies through MostrarColonias. Consultada keeps the zone and district of the rows listed,
 * which the report, the workbook and the detail window use, whatever the zone list shows later.
 * The report and the workbook read the model's rows aside through espera::aparte while the window
 * keeps painting.
 */
#include "profitability/ui/TFrmRentabilidadPartidaria.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "profitability/ui/RejillaRentabilidad.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "services/Cartografia.h"
#include "services/LibroExcel.h"
#include "services/Progreso.h"
#include "services/Reporte.h"
#include "services/Zonas.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/TFrmBusqueda.h"
#include "services/ui/TFrmCartografia.h"

using namespace rentabilidad;

TFrmRentabilidadPartidaria::TFrmRentabilidadPartidaria(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmRentabilidadPartidaria"),
                              QStringLiteral("Polivista - Rentabilidad Partidaria"));
    construir();
}

void TFrmRentabilidadPartidaria::construir() {
    using pantalla::Accion;
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    auto* fila = new QHBoxLayout;
    Zonas = new ListaZonas(zonas::Variante::NumeroZona, this);
    Zonas->CBMunicipios->setToolTip(QStringLiteral("Seleccione el municipio o distrito (todo el estado sin elegir)"));
    Zonas->CBMunicipios->setMinimumWidth(220);
    fila->addWidget(Zonas);
    fila->addStretch();
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmRentabilidadPartidaria::tfXPButton1Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmRentabilidadPartidaria::tfXPButton2Click);
    tfXPButton7 = pantalla::boton(this, "tfXPButton7", Accion::Exportar, this, &TFrmRentabilidadPartidaria::tfXPButton7Click);
    tfXPButton6 = pantalla::boton(this, "tfXPButton6", Accion::Colonias, this, &TFrmRentabilidadPartidaria::tfXPButton6Click);
    tfXPButton5 =
        pantalla::boton(this, "tfXPButton5", Accion::Cartografia, this, &TFrmRentabilidadPartidaria::tfXPButton5Click);
    tfXPButton3 = pantalla::boton(this, "tfXPButton3", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton2, tfXPButton7, tfXPButton6, tfXPButton5, tfXPButton3})
        fila->addWidget(b);
    capa->addLayout(fila);

    NGREN = new QTableView(this);
    NGREN->setObjectName(QStringLiteral("NGREN"));
    NGREN->setAccessibleName(QStringLiteral("Rentabilidad de los partidos por sección"));
    Modelo = new ModeloRentabilidad(NGREN);
    NGREN->setHorizontalHeader(new CabeceraRentabilidad(NGREN));
    NGREN->setModel(Modelo);
    rejilla::configurarVista(NGREN, 25, 25);
    NGREN->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    NGREN->horizontalHeader()->setMinimumSectionSize(54);
    // No sorting until the user asks: the rows come in the order of the query.
    NGREN->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    NGREN->setSortingEnabled(true);
    NGREN->setContextMenuPolicy(Qt::CustomContextMenu);

    // Group 0 covers only column 0, the section, with no title; each kind then takes as many
    // consecutive columns as it has parties. With 8 governor parties, for example, Gobernador
    // spans columns 1–8 and Diputados starts at 9.
    QVector<BandaGrupos::Grupo> grupos{{0, 0, QString(), Qt::black}};
    const QStringList tipos{QStringLiteral("Gobernador"), QStringLiteral("Diputados"), QStringLiteral("Ayuntamientos")};
    for (int g = 0, desde = 1; g < 3; ++g) {
        // Pairs catalogos::Eleccion(g) with tipos.at(g), so the enum's values 0–2 must follow the
        // order of tipos.
        const int hasta = desde + int(catalogos::partidos(catalogos::Eleccion(g)).size()) - 1;
        grupos.append({desde, hasta, tipos.at(g), colorColumnaRentabilidad(desde)});
        desde = hasta + 1;
    }
    NextGrid1 = new BandaGrupos(NGREN, grupos, this);
    NextGrid1->setObjectName(QStringLiteral("NextGrid1"));
    capa->addWidget(NextGrid1);
    capa->addWidget(NGREN, 1);

    auto* colonias = new QLabel(QStringLiteral("Colonias y Localidades de la Sección Electoral"), this);
    QFont negrita = colonias->font();
    negrita.setBold(true);
    colonias->setFont(negrita);
    RELOC = new QTextEdit(this);
    RELOC->setObjectName(QStringLiteral("RELOC"));
    RELOC->setReadOnly(true);
    RELOC->setAccessibleName(colonias->text());
    RELOC->setFixedHeight(72);
    colonias->setBuddy(RELOC);
    capa->addWidget(colonias);
    capa->addWidget(RELOC);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Rentabilidad1 = PopupMenu1->addAction(QStringLiteral("Rentabilidad"));
    Rentabilidad1->setObjectName(QStringLiteral("Rentabilidad1"));
    menu_rejilla::adjuntar(NGREN, PopupMenu1);
    conectar(Rentabilidad1, &QAction::triggered, this, &TFrmRentabilidadPartidaria::Rentabilidad1Click);
    connect(NGREN, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& donde) { PopupMenu1->popup(NGREN->viewport()->mapToGlobal(donde)); });

    // Each change of the current row shows that row's colonies; an invalid index, as when the rows
    // are replaced, is ignored.
    connect(NGREN->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& actual) {
        if (actual.isValid()) protegido([&] { NGRENSelectCell(actual.column(), actual.row()); });
    });
    connect(NGREN->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int posicion) { protegido([&] { NGRENVerticalScroll(posicion); }); });
    connect(NGREN->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { protegido([&] { NGRENAfterSort(); }); });
    pantalla::ordenTabulacion({Zonas->CBMunicipios, tfXPButton1, tfXPButton2, tfXPButton7, tfXPButton6, tfXPButton5,
                               tfXPButton3, NGREN, RELOC});
    setSalidas({tfXPButton2, tfXPButton7, tfXPButton5, Rentabilidad1});
}

const Filas& TFrmRentabilidadPartidaria::filas() const { return Modelo->filas(); }

// --- handlers ---

void TFrmRentabilidadPartidaria::FormClose() {
    if (!Datos()) return;
    // Closes the three queries this window reads: the grid, the colonies and one more from the
    // shared data module.
    for (TQuery* q : {Datos()->QConsultas, Datos()->Qgob, Datos()->Qswin}) q->Close();
}

void TFrmRentabilidadPartidaria::tfXPButton1Click() {
    // No zone chosen: every section of the state.
    if (Zonas->zona() <= 0) {
        consultar([this] {
            LlenarRentabilidad(-1, QStringLiteral("-1"), nullptr);
            Consultada = {QStringLiteral("Estado"), QStringLiteral("0")};
        });
        return;
    }
    consultar([this] {
        ProgresoBarra barra = progresoBajo(tfXPButton1);
        Avance avance(&barra);
        LlenarRentabilidad(Zonas->municipio(), Zonas->distrito(), &avance);
        Consultada = {Zonas->CBMunicipios->currentText(), Zonas->distrito()};
    });
    // Selecting row 0 fires currentRowChanged, which fills the colonies box.
    if (Modelo->rowCount() > 0) NGREN->selectRow(0);
    NGREN->setFocus();
}

// Also clears Consultada, so the outputs no longer name the zone of rows that are gone.
void TFrmRentabilidadPartidaria::vaciarResultado() {
    if (Datos()) Datos()->QConsultas->Close();
    Modelo->setFilas({});
    RELOC->clear();
    Consultada = {};
}

void TFrmRentabilidadPartidaria::LlenarRentabilidad(int municipio, const QString& distrito, Avance* avance) {
    // The whole-state query takes no parameters; a zone passes the district first and then the
    // municipality.
    const QVariantList valores = municipio < 0 ? QVariantList{} : QVariantList{distrito, municipio};
    TQuery& q = Datos()->QConsultas->abrir(sqlRentabilidadPartidaria(municipio), valores);
    // Progress is passed on only when a progress object was given, so a whole-state query reports
    // none.
    Filas filas = filasRentabilidad(q, [avance](int hechos, int total) {
        if (avance) (*avance)(hechos, total);
    });
    {
        // The new rows come in the order of the query, no column sorted.
        const QSignalBlocker callado(NGREN->horizontalHeader());
        NGREN->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    Modelo->setFilas(std::move(filas));
    contexto_salida::fijar(this, {QStringLiteral("Rentabilidad Partidaria"),
                                  {{QStringLiteral("Zona"), municipio < 0 ? QStringLiteral("Todo el estado")
                                                                          : Zonas->CBMunicipios->currentText()}}});
    RELOC->clear();
    q.First();
}

// A row out of range gives an empty section; column 0 holds the section.
void TFrmRentabilidadPartidaria::NGRENSelectCell(int, int fila) { MostrarColonias(Modelo->filas().value(fila).value(0)); }

// Treats the scroll position as the index of the top visible row: when the selection has scrolled
// above it, the top row is selected instead. With nothing selected, nothing changes.
void TFrmRentabilidadPartidaria::NGRENVerticalScroll(int posicion) {
    const int seleccionada = FilaSeleccionada();
    if (seleccionada >= 0 && seleccionada < posicion) {
        NGREN->selectRow(posicion);
        NGREN->setFocus();
        MostrarColonias(Modelo->filas().value(posicion).value(0));
    } else if (seleccionada >= 0) {
        MostrarColonias(SeccionSeleccionada());
    }
}

void TFrmRentabilidadPartidaria::NGRENAfterSort() {
    if (Modelo->rowCount() == 0) return;
    // The row chosen before may have been the first already: its place now
    // holds another section, whose colonies are shown here.
    NGREN->selectRow(0);
    NGREN->scrollToTop();
    MostrarColonias(Modelo->filas().first().value(0));
}

void TFrmRentabilidadPartidaria::Rentabilidad1Click() {
    // With no row selected the section is empty, and the detail window then shows its warning. A
    // whole-state list passes district "0".
    TFrmRentabilidad::mostrar(this, SeccionSeleccionada(), Consultada.distrito);
}

void TFrmRentabilidadPartidaria::tfXPButton5Click() {
    TFrmCartografia::mostrar(this, SeccionSeleccionada(), RELOC->toPlainText());
}

void TFrmRentabilidadPartidaria::tfXPButton6Click() {
    TFrmBusqueda busqueda(this);
    busqueda.exec();
}

void TFrmRentabilidadPartidaria::tfXPButton2Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(plantillaReporte(), archivoReporte(), &barra);
    // The zone of the rows listed, whatever the list shows now; the whole
    // state's rows are written aside, while the window paints.
    const auto& filas = Modelo->filas();
    // The rows are taken by reference from the model, so the grid must not be reloaded while the
    // report is being written.
    espera::aparte([&] { escribirReporte(reporte, Consultada.zona, filas); });
    reporte.terminar();
}

void TFrmRentabilidadPartidaria::tfXPButton7Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton7);
    LibroExcel libro(&barra);
    PrepararLibro(libro, 3);
    const auto& filas = Modelo->filas();
    espera::aparte([&] { ExportarRentabilidad(libro, filas); });
    // The workbook's title carries the zone of the rows listed.
    Excel = libro.exportar(QStringLiteral("Rentabilidad Partidaria ") + Consultada.zona);
}

// --- private operations ---

void TFrmRentabilidadPartidaria::MostrarColonias(const QString& seccion) {
    RELOC->clear();  // another section's colonies never stay when the read fails
    TQuery& q = Datos()->Qgob->abrir(cartografia::sqlColonias(), {seccion});
    const QString colonias = cartografia::textoColonias(q);
    q.Close();
    // Cleared again because append adds a paragraph to any text already in the box.
    RELOC->clear();
    RELOC->append(colonias);
}

int TFrmRentabilidadPartidaria::FilaSeleccionada() const {
    const QModelIndexList filas = NGREN->selectionModel()->selectedRows();
    // The first selected row, or -1 when none is selected.
    return filas.isEmpty() ? -1 : filas.first().row();
}

QString TFrmRentabilidadPartidaria::SeccionSeleccionada() const {
    // A selection of -1 gives an empty section through value.
    return Modelo->filas().value(FilaSeleccionada()).value(0);
}
