/*
 * Shows the sections a party won and lost in an area. The left side holds two tabs, each with a
 * sections grid and a band summary, then a totals line, the chosen section's colonies and a
 * cartography button. The right side holds three collapsible line charts in a scroll area.
 * "Ejecutar" copies the combos into a Consulta, runs ganadas::analizar on QGeneral and keeps both
 * the result (analisis_) and that snapshot (analizada_). Later actions read the snapshot, not the
 * combos. Changing the current row loads the section's charts and colonies through detalle_. The
 * map button writes the map data file and opens a modal map window. The shared queries are closed
 * when the screen shows and when it closes.
 */
#include "maps/ui/TFrmGanadas.h"

#include <QAbstractAxis>
#include <QComboBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include <algorithm>
#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "services/ColoniasSeccion.h"
#include "maps/DetalleSeccion.h"
#include "maps/ui/TFrmMapawal.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/Controles.h"
#include "services/ui/GraficaLineas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"
#include "services/ui/TFrmBusqueda.h"
#include "services/ui/TFrmCartografia.h"

using catalogos::Eleccion;

namespace {

// The party pictures of the "F.P." columns: picture k is party code k (0 the blank one).
ListaImagenes logos(Eleccion e) {
    // Governor pictures have their own folder; every other kind uses the "dipayun" folder.
    const QString carpeta = e == Eleccion::Gobernador ? QStringLiteral("gobernador") : QStringLiteral("dipayun");
    QStringList rutas, nombres;
    // The bound is inclusive, so n parties give n+1 pictures: with 7 parties, files 0.png to
    // 7.png, where index k is party code k and 0 is the blank picture.
    for (int k = 0; k <= int(catalogos::partidos(e).size()); ++k) {
        rutas << rutaPrograma(QStringLiteral("images\\partidos\\") + carpeta + QLatin1Char('\\') + QString::number(k) +
                              QStringLiteral(".png"));
        // Each picture's name comes from the catalogue and becomes the tooltip and accessible text
        // of the cells that draw it.
        nombres << catalogos::partido(e, k);
    }
    return ListaImagenes::desdeArchivos(rutas, nombres);
}

// Builds a grid with no rows, named, captioned, with the screen's shared grid setup and the grid
// context menu.
QTableWidget* rejillaTexto(const QString& nombre, const QString& accesible, const QStringList& titulos,
                           QWidget* padre) {
    auto* r = new QTableWidget(0, int(titulos.size()), padre);
    r->setObjectName(nombre);
    r->setAccessibleName(accesible);
    r->setHorizontalHeaderLabels(titulos);
    pantalla::prepararRejilla(r, 24, 26);
    menu_rejilla::adjuntar(r);
    return r;
}

// A summary grid sized to show every row and column whole, without scroll
// bars: each column as wide as its widest text or caption.
void ajustarResumen(QTableWidget* r) {
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->resizeColumnsToContents();
    const QFontMetrics letra(r->horizontalHeader()->font());
    // The width starts from both frame edges plus the row header, when that header is visible, and
    // each column is added in the loop.
    int ancho = 2 * r->frameWidth() + (r->verticalHeader()->isVisible() ? r->verticalHeader()->sizeHint().width() : 0);
    for (int c = 0; c < r->columnCount(); ++c) {
        const QString titulo = r->horizontalHeaderItem(c) ? r->horizontalHeaderItem(c)->text() : QString();
        // The bands' column fits its longest label even before the first query.
        const int minimo = c == 0 ? letra.horizontalAdvance(ganadas::etiquetaBanda(ganadas::kBandas - 1)) + 16 : 0;
        // Each column takes the largest of its content width, its caption plus 20 pixels, and the
        // band minimum.
        r->setColumnWidth(c, std::max({r->columnWidth(c), letra.horizontalAdvance(titulo) + 20, minimo}));
        ancho += r->columnWidth(c);
    }
    // The caption row as tall as it is drawn (a fixed height exceeds its hint).
    int alto = 2 * r->frameWidth() +
               std::max(r->horizontalHeader()->sizeHint().height(), r->horizontalHeader()->minimumHeight());
    // Counts at least kBandas rows, and each row that does not exist yet adds 24 pixels. An empty
    // grid is therefore already as tall as a full one, and the layout does not jump after the
    // first query.
    for (int f = 0; f < std::max(r->rowCount(), ganadas::kBandas); ++f) alto += f < r->rowCount() ? r->rowHeight(f) : 24;
    r->setFixedSize(ancho, alto);
}

// The rows of a sections grid; "F.P." draws the picture of the other party's code.
void llenarSecciones(QTableWidget* r, const QVector<ganadas::FilaSeccion>& filas, const ListaImagenes& imagenes) {
    // Blocks the grid's signals while it is refilled, so the currentCellChanged handler does not
    // load a section's detail for every row as it appears.
    const QSignalBlocker quieto(r);
    FilasTexto textos;
    for (const ganadas::FilaSeccion& f : filas)
        textos << QStringList{f.seccion, f.ln, f.participacion, f.difVotos, f.difPorcentaje, f.partido};
    pantalla::llenarRejilla(r, textos);
    for (int i = 0; i < r->rowCount(); ++i) {
        r->item(i, 0)->setTextAlignment(Qt::AlignCenter);
        QTableWidgetItem* logo = r->item(i, 5);
        // The cell text becomes the picture number that column 5's delegate reads from
        // RolNumeroImagen. The text is then made transparent, so only the picture shows while the
        // tooltip and accessible text give the party's name.
        const int partido = rejilla::numeroImagen(logo->text(), 0);
        logo->setData(rejilla::RolNumeroImagen, partido);
        logo->setData(Qt::AccessibleTextRole, imagenes.nombre(partido));
        logo->setToolTip(imagenes.nombre(partido));
        logo->setForeground(Qt::transparent);
    }
}

}  // namespace

TFrmGanadas::TFrmGanadas(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmGanadas"),
                              QStringLiteral("Polivista 2010-2012 - Secciones Electorales Ganadas y Perdidas"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Both picture lists are loaded once here; mostrarAnalisis picks the one for the kind that was
    // analysed.
    ILG = logos(Eleccion::Gobernador);
    ILD = logos(Eleccion::Diputados);
    construir();
}

void TFrmGanadas::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* opciones = new QHBoxLayout;
    FCBEleccion = pantalla::selectorEleccion(this, opciones, 150);
    FCBFuerzas = pantalla::selector(this, opciones, "Label2", QStringLiteral("&Partido:"), "FCBFuerzas",
                                    QStringLiteral("Seleccione el partido"), catalogos::partidos(Eleccion::Gobernador), 90);
    FCBMunicipios = pantalla::selector(this, opciones, "Label3", QStringLiteral("&Municipio/Distrito:"), "FCBMunicipios",
                                       QStringLiteral("Seleccione el municipio o distrito"), ganadas::areas(), 190);
    opciones->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmGanadas::tfXPButton1Click);
    tfXPButton3 = pantalla::boton(this, "tfXPButton3", Accion::Mapa, this, &TFrmGanadas::tfXPButton3Click);
    tfXPButton6 = pantalla::boton(this, "tfXPButton6", Accion::Colonias, this, &TFrmGanadas::tfXPButton6Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton3, tfXPButton6, tfXPButton5}) opciones->addWidget(b);
    capa->addLayout(opciones);

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    cuerpo->addWidget(construirSecciones());
    cuerpo->addWidget(construirDetalle());
    // Half for the charts: ten age bands read whole side by side.
    cuerpo->setStretchFactor(0, 1);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    // Connected to activated, so the party list is rebuilt only when the user picks a kind, not
    // when the index is changed in code.
    conectar(FCBEleccion, qOverload<int>(&QComboBox::activated), this, &TFrmGanadas::FCBEleccionChange);
    conectar(PageSecciones, &QTabWidget::currentChanged, this, &TFrmGanadas::PageSeccionesChange);
    // Both section grids share one connection pattern, each with its own handler.
    const std::pair<QTableWidget*, void (TFrmGanadas::*)(int, int)> seleccion[] = {
        {Swin, &TFrmGanadas::SwinSelectCell}, {SLose, &TFrmGanadas::SLoseSelectCell}};
    for (const auto& [r, manejador] : seleccion)
        connect(r, &QTableWidget::currentCellChanged, this, [this, manejador = manejador](int fila, int columna, int, int) {
            // A negative row, as when a grid is emptied, is ignored. The signal gives (row,
            // column), but the handlers take (column, row), hence the swap. protegido wraps the
            // handler call.
            if (fila >= 0) protegido([&] { (this->*manejador)(columna, fila); });
        });
    // Scrolling either grid goes to DesplazarRejilla, which can move the selection to the new top
    // row.
    conectar(Swin->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFrmGanadas::SwinVerticalScroll);
    conectar(SLose->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFrmGanadas::SLoseVerticalScroll);

    pantalla::ordenTabulacion({FCBEleccion, FCBFuerzas, FCBMunicipios, tfXPButton1, tfXPButton3, tfXPButton6, tfXPButton5,
                               PageSecciones, Swin, SLose, RELOC, tfXPButton2});
    setSalidas({tfXPButton3, tfXPButton2});
    // detalle_ is given limpiarDetalle as the way to empty the charts and colonies.
    detalle_.setVaciar([this] { limpiarDetalle(); });
}

QWidget* TFrmGanadas::construirSecciones() {
    auto* panel = new QWidget(this);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);

    PageSecciones = new QTabWidget(panel);
    PageSecciones->setObjectName(QStringLiteral("PageSecciones"));
    const QStringList columnas{QStringLiteral("Sección"),    QStringLiteral("L.N."),   QStringLiteral("% Part."),
                               QStringLiteral("Dif. Votos"), QStringLiteral("% Dif."), QStringLiteral("F.P.")};
    const QStringList resumen{QStringLiteral("Porcentaje"), QStringLiteral("Total")};
    // Builds one tab. The grids it creates are written back through the references, so
    // Swin/Ganadas and SLose/Perdidas are set by the two calls below.
    auto pagina = [&](const QString& nombre, const QString& titulo, QTableWidget*& secciones, QTableWidget*& bandas,
                      const QString& nombreSecciones, const QString& nombreBandas) {
        auto* hoja = new QWidget(PageSecciones);
        hoja->setObjectName(nombre);
        auto* fila = new QHBoxLayout(hoja);
        fila->setContentsMargins(2, 2, 2, 2);
        secciones = rejillaTexto(nombreSecciones, titulo, columnas, hoja);
        secciones->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // This first delegate draws governor pictures; every query replaces it in mostrarAnalisis
        // with one that draws the analysed kind's pictures.
        secciones->setItemDelegateForColumn(5, new rejilla::DelegadoImagen(&ILG, secciones));
        bandas = rejillaTexto(nombreBandas, QStringLiteral("Resumen de ") + titulo, resumen, hoja);
        // Sized before any rows exist; the placeholder rows in ajustarResumen already give it its
        // full height.
        ajustarResumen(bandas);
        bandas->setFocusPolicy(Qt::NoFocus);
        fila->addWidget(secciones, 1);
        fila->addWidget(bandas, 0, Qt::AlignTop);
        PageSecciones->addTab(hoja, titulo);
    };
    pagina(QStringLiteral("TabGanadas"), QStringLiteral("Secciones Ganadas"), Swin, Ganadas, QStringLiteral("Swin"),
           QStringLiteral("Ganadas"));
    pagina(QStringLiteral("TabPerdidas"), QStringLiteral("Secciones Perdidas"), SLose, Perdidas, QStringLiteral("SLose"),
           QStringLiteral("Perdidas"));
    capa->addWidget(PageSecciones, 1);

    FlatPanel2 = new QLabel(QStringLiteral("     Total"), panel);
    FlatPanel2->setObjectName(QStringLiteral("FlatPanel2"));
    FlatPanel2->setFixedHeight(26);
    FlatPanel2->setStyleSheet(QStringLiteral("background: #808080; color: white; font-weight: bold;"));
    capa->addWidget(FlatPanel2);

    auto* titulo = new QLabel(QStringLiteral("Colonias y Localidades de la Sección Electoral"), panel);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    capa->addWidget(titulo);
    auto* fila = new QHBoxLayout;
    RELOC = new QTextEdit(panel);
    RELOC->setObjectName(QStringLiteral("RELOC"));
    RELOC->setAccessibleName(QStringLiteral("Colonias y Localidades de la Sección Electoral"));
    RELOC->setReadOnly(true);
    RELOC->setFixedHeight(84);
    titulo->setBuddy(RELOC);
    tfXPButton2 = pantalla::boton(panel, "tfXPButton2", pantalla::Accion::Cartografia, this,
                                  &TFrmGanadas::tfXPButton2Click);
    fila->addWidget(RELOC, 1);
    fila->addWidget(tfXPButton2, 0, Qt::AlignTop);
    capa->addLayout(fila);
    return panel;
}

QWidget* TFrmGanadas::construirDetalle() {
    auto* contenedor = new QScrollArea(this);
    contenedor->setWidgetResizable(true);
    contenedor->setFrameShape(QFrame::NoFrame);
    auto* lienzo = new QWidget(contenedor);
    auto* capa = new QVBoxLayout(lienzo);
    capa->setContentsMargins(0, 0, 0, 0);
    // Builds one collapsed panel holding one line chart, and hands the chart back through the
    // reference.
    auto panel = [&](const QString& nombre, const QString& titulo, GraficaLineas*& grafica, const QString& nombreGrafica) {
        auto* p = new PanelPlegable(nombre, titulo, 300, lienzo);
        auto* c = new QVBoxLayout(p->contenido());
        c->setContentsMargins(0, 0, 0, 0);
        grafica = new GraficaLineas(nombreGrafica, titulo, p->contenido());
        grafica->chart()->setTitle(QString());  // the panel's caption says it
        // Small labels along the bottom: the ten age bands read whole side by side.
        for (QAbstractAxis* eje : grafica->chart()->axes(Qt::Horizontal)) {
            QFont letra = eje->labelsFont();
            letra.setPointSize(7);
            eje->setLabelsFont(letra);
        }
        grafica->setMinimumHeight(260);
        c->addWidget(grafica);
        // All three panels start collapsed.
        p->setExpandido(false);
        capa->addWidget(p);
        return p;
    };
    NxFlipPanel1 = panel(QStringLiteral("NxFlipPanel1"), QStringLiteral("RANGOS DE EDAD DE LOS ELECTORES"), GEdad,
                         QStringLiteral("GEdad"));
    NxFlipPanel2 = panel(QStringLiteral("NxFlipPanel2"), QStringLiteral("ABSTENCIÓN - PARTICIPACIÓN 1997-2009"), GPartAbs,
                         QStringLiteral("GPartAbs"));
    NxFlipPanel3 = panel(QStringLiteral("NxFlipPanel3"), QStringLiteral("ANÁLISIS DE VOTACIÓN"), Gvotacion,
                         QStringLiteral("Gvotacion"));
    capa->addStretch(1);
    // The order in which series are added fixes their indices: mostrarDetalle writes to series 0
    // of GEdad, to series 0 and 1 (participation, abstention) of GPartAbs, and to series s of
    // Gvotacion.
    GEdad->agregarSerie(QStringLiteral("Lista Nominal 2009"), QColor(128, 0, 0));
    GPartAbs->agregarSerie(QStringLiteral("Participación"), QColor(0, 128, 0));
    GPartAbs->agregarSerie(QStringLiteral("Abstención"), Qt::black);
    // Series s of the vote chart takes colores[s], and the array holds seven colours.
    static const QColor colores[] = {Qt::blue, Qt::red, QColor(230, 200, 0), QColor(255, 128, 0), Qt::cyan,
                                     QColor(255, 128, 128), QColor(0, 128, 64)};
    for (int s = 0; s < detalle_seccion::seriesVotacion().size(); ++s)
        Gvotacion->agregarSerie(detalle_seccion::seriesVotacion().at(s), colores[s]);
    contenedor->setWidget(lienzo);
    return contenedor;
}

// Showing and closing both close the four shared queries this screen reads.
void TFrmGanadas::FormShow() { cerrarConsultas(); }

void TFrmGanadas::FormClose() { cerrarConsultas(); }

void TFrmGanadas::cerrarConsultas() {
    // Without a data module there is nothing to close.
    if (TDatos* d = Datos())
        for (TQuery* q : {d->QGeneral, d->QConsultas, d->Qgob, d->Qswin}) q->Close();
}

// The party list is refilled for the chosen kind with its first party selected, and the area combo
// is made visible.
void TFrmGanadas::FCBEleccionChange() {
    FCBFuerzas->clear();
    FCBFuerzas->addItems(catalogos::partidos(Eleccion(FCBEleccion->currentIndex())));
    FCBMunicipios->setVisible(true);
    FCBFuerzas->setCurrentIndex(0);
}

void TFrmGanadas::tfXPButton1Click() {
    // Each query starts on the won-sections tab.
    PageSecciones->setCurrentIndex(0);
    Consulta consulta;
    consulta.eleccion = Eleccion(FCBEleccion->currentIndex());
    consulta.textoEleccion = FCBEleccion->currentText();
    consulta.partido = FCBFuerzas->currentText();
    // Party codes start at 1: the third item of the list is party 3, the same numbering as the
    // picture files.
    consulta.codigoPartido = FCBFuerzas->currentIndex() + 1;
    consulta.area = FCBMunicipios->currentText();
    consulta.indiceArea = FCBMunicipios->currentIndex();
    // analizada_ and hayAnalisis_ are set only after analizar returns, so the snapshot always
    // describes the result held in analisis_.
    consultar([&] {
        ProgresoBarra barra = progresoBajo(tfXPButton1);
        analisis_ = ganadas::analizar(*Datos()->QGeneral, consulta.eleccion, consulta.codigoPartido,
                                      consulta.indiceArea, &barra);
        analizada_ = consulta;
        hayAnalisis_ = true;
        contexto_salida::fijar(this, {QStringLiteral("Secciones Ganadas y Perdidas"),
                                      {{QStringLiteral("Elección"), consulta.textoEleccion},
                                       {QStringLiteral("Partido"), consulta.partido},
                                       {QStringLiteral("Zona"), consulta.area}}});
        mostrarAnalisis();
    });
}

// Clears the result and every grid; hayAnalisis_ false makes the map button ask for a query first.
void TFrmGanadas::vaciarResultado() {
    hayAnalisis_ = false;
    analisis_ = {};
    for (QTableWidget* r : {Swin, SLose, Ganadas, Perdidas}) r->setRowCount(0);
    FlatPanel2->clear();
    limpiarDetalle();
}

void TFrmGanadas::mostrarAnalisis() {
    // Takes the picture list of the analysed kind, not the kind now in the combo.
    const ListaImagenes& imagenes = analizada_.eleccion == Eleccion::Gobernador ? ILG : ILD;
    // New delegates are installed on each query and point to the member lists ILG or ILD, which
    // live as long as the screen.
    for (QTableWidget* r : {Swin, SLose}) r->setItemDelegateForColumn(5, new rejilla::DelegadoImagen(&imagenes, r));
    llenarSecciones(Swin, analisis_.ganadas, imagenes);
    llenarSecciones(SLose, analisis_.perdidas, imagenes);
    pantalla::llenarRejilla(Ganadas, ganadas::resumenGanadas(analisis_));
    pantalla::llenarRejilla(Perdidas, ganadas::resumenPerdidas(analisis_));
    // Summaries are resized after filling, so the columns fit the new texts.
    for (QTableWidget* resumen : {Ganadas, Perdidas}) ajustarResumen(resumen);
    FlatPanel2->setText(ganadas::textoTotales(analisis_));
    // Selecting row 0 happens outside the signal blocker, so it fires currentCellChanged and loads
    // that section's detail. With no won sections, the detail is emptied instead.
    if (Swin->rowCount() > 0) {
        Swin->setCurrentCell(0, 0);
        Swin->setFocus();
    } else {
        limpiarDetalle();
    }
}

void TFrmGanadas::limpiarDetalle() {
    for (GraficaLineas* g : {GEdad, GPartAbs, Gvotacion}) g->Clear();
    RELOC->clear();
}

// Tab 0 is the won page, tab 1 the lost page.
void TFrmGanadas::PageSeccionesChange(int pagina) { (pagina == 0 ? Swin : SLose)->setFocus(); }

void TFrmGanadas::SwinSelectCell(int /*columna*/, int fila) { SeleccionarSeccion(Swin, fila); }

void TFrmGanadas::SLoseSelectCell(int /*columna*/, int fila) { SeleccionarSeccion(SLose, fila); }

void TFrmGanadas::SeleccionarSeccion(QTableWidget* rejilla, int fila) {
    const QTableWidgetItem* celda = rejilla->item(fila, 0);
    // A row with no item in column 0 has no section, so no detail is loaded.
    if (!celda) return;
    // The charts and colonies of one section, or none: never another's beside a failed read.
    detalle_.consultar([&] { mostrarDetalle(rejilla, celda->text()); });
}

void TFrmGanadas::mostrarDetalle(QTableWidget* rejilla, const QString& seccion) {
    const Eleccion e = analizada_.eleccion;
    // The won page reads turnout from party 1's rows, the lost page from the party's own.
    const int partido = rejilla == Swin ? 1 : analizada_.codigoPartido;
    // The read uses the analysed kind and the party chosen just above.
    const detalle_seccion::Detalle d = detalle_seccion::leer(*Datos()->QGeneral, e, seccion, partido);
    GEdad->Clear();
    for (const detalle_seccion::Punto& p : d.edades) GEdad->AddPoint(0, p.valor, p.etiqueta);
    GPartAbs->Clear();
    // Participation and abstention are paired by position: point i of each goes to series 0 and
    // series 1 under the same label.
    for (int i = 0; i < d.participacion.size(); ++i) {
        GPartAbs->AddPoint(0, d.participacion.at(i).valor, d.participacion.at(i).etiqueta);
        GPartAbs->AddPoint(1, d.abstencion.at(i).valor, d.abstencion.at(i).etiqueta);
    }
    // The years along the bottom in order, whichever party ran first.
    QStringList anos;
    for (const auto& serie : d.votacion)
        for (const detalle_seccion::Punto& p : serie)
            if (!anos.contains(p.etiqueta)) anos << p.etiqueta;
    anos.sort();
    Gvotacion->setEtiquetas(anos);
    for (int s = 0; s < d.votacion.size(); ++s)
        for (const detalle_seccion::Punto& p : d.votacion.at(s)) Gvotacion->AddPoint(s, p.valor, p.etiqueta);
    // Series 4 of the vote chart is shown only when muestraNuevaAlianza says so for the analysed
    // kind.
    Gvotacion->setSerieVisible(4, detalle_seccion::muestraNuevaAlianza(e));
    // The colonies follow the grid's current row, which is the row just selected.
    if (const QTableWidgetItem* elegida = rejilla->item(rejilla->currentRow(), 0)) MostrarColonias(elegida->text());
}

// rowAt(0) is the row at the top of the view, or -1 when the grid has no rows.
void TFrmGanadas::SwinVerticalScroll(int /*posicion*/) { DesplazarRejilla(Swin, Swin->rowAt(0)); }

void TFrmGanadas::SLoseVerticalScroll(int /*posicion*/) { DesplazarRejilla(SLose, SLose->rowAt(0)); }

// A scroll that leaves the selected row above the view selects the new top
// row; otherwise the colonies of the selected row stay in view.
void TFrmGanadas::DesplazarRejilla(QTableWidget* rejilla, int filaSuperior) {
    // An empty grid has no top row, so nothing changes.
    if (filaSuperior < 0) return;
    // Only a selection left above the view moves. With row 3 selected and row 10 now on top, row
    // 10 is selected, which fires currentCellChanged and loads its detail. Scrolling back up
    // leaves the selection where it is.
    if (rejilla->currentRow() < filaSuperior) {
        rejilla->setCurrentCell(filaSuperior, 0);
        rejilla->setFocus();
    }
    if (const QTableWidgetItem* elegida = rejilla->item(rejilla->currentRow(), 0)) MostrarColonias(elegida->text());
}

void TFrmGanadas::MostrarColonias(const QString& seccion) {
    RELOC->clear();  // another section's colonies never stay when the read fails
    RELOC->setPlainText(colonias_seccion::texto(*Datos()->Qgob, seccion));
}

QString TFrmGanadas::seccionElegida() const {
    // The section comes from the selected row of the tab on view; it is empty when that grid has
    // no current row.
    const QTableWidget* r = PageSecciones->currentIndex() == 0 ? Swin : SLose;
    const QTableWidgetItem* celda = r->item(r->currentRow(), 0);
    return celda ? celda->text() : QString();
}

void TFrmGanadas::tfXPButton3Click() {
    // The map needs a query first, since it draws the sections that query found.
    if (!hayAnalisis_) {
        mensajes().informacion(QStringLiteral("Ejecute primero la consulta: el mapa muestra las secciones que encuentra."));
        return;
    }
    // With neither won nor lost sections there is nothing to draw, and no file is written.
    if (analisis_.ganadas.isEmpty() && analisis_.perdidas.isEmpty()) {
        mensajes().informacion(QStringLiteral("El partido no tiene secciones ganadas ni perdidas en ") + analizada_.area +
                               QStringLiteral(": no hay mapa que mostrar."));
        return;
    }
    ArchivoDatosMapa XMLDocument1;
    ganadas::PrepararDatosMapa(XMLDocument1, analizada_.textoEleccion, analizada_.partido, analizada_.area);
    // The map window is modal and is destroyed when this function returns.
    const auto mapa = std::make_unique<TFrmMapawal>(*this);
    // The area, figures and sections all come from the stored result and its snapshot, not from
    // the current combos.
    mapa->cargarArea(ganadas::peliculaArea(analizada_.indiceArea));
    mapa->Movie->setFiguras(ganadas::figuras(analisis_, analizada_.eleccion, analizada_.textoEleccion,
                                             analizada_.partido, analizada_.area));
    ganadas::agregarSecciones(XMLDocument1, analisis_.lista);
    // The data file is complete and saved before exec, so the map window reads this query's
    // sections.
    XMLDocument1.SaveToFile(rutaPrograma(QStringLiteral("swf\\wal\\xml\\datos.xml")));
    mapa->exec();
}

void TFrmGanadas::tfXPButton6Click() {
    // The search runs modally, and nothing is read back from it.
    TFrmBusqueda busqueda(this);
    busqueda.exec();
}

void TFrmGanadas::tfXPButton2Click() {
    // Cartography needs a section; without a selected row, a message explains how to choose one.
    const QString seccion = seccionElegida();
    if (seccion.isEmpty()) {
        mensajes().informacion(QStringLiteral("Elija una sección de la lista para ver su cartografía."));
        return;
    }
    // The colonies text passed along is the one shown in RELOC for the selected section.
    TFrmCartografia::mostrar(this, seccion, RELOC->toPlainText());
}
