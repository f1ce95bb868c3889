/*
 * A window for results by electoral section. The options strip picks an election, a party and a
 * municipality. Each election has its own tab set with one data grid per year, and under the grids
 * a strip shows the municipal totals. A scrolling column of foldable panels analyses the selected
 * section: party ranking, won sections, localities and a participation pie. Running a query opens
 * every year's rows and reads all "Total" rows at once into `totales_`; grid clicks, tab changes
 * and party clicks then run reads through `analisis_`, while print and export read the year
 * queries in place.
 */
#include "results/ui/TFrmResultados.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "results/AnalisisSeccion.h"
#include "results/ConsultaResultados.h"
#include "results/LecturaAnos.h"
#include "results/LibroResultados.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/MarcasGrafica.h"
#include "services/Colores.h"
#include "services/Formato.h"
#include "services/Guardia.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/Pantalla.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/TFrmBusqueda.h"
#include "services/ui/TFrmGrafica.h"

using catalogos::Eleccion;
using namespace resultados;

namespace {

QFont calibri(int puntos, bool negrita) {
    QFont f(QStringLiteral("Calibri"), puntos);
    f.setBold(negrita);
    return f;
}

// Throws `ErrorBaseDatos` when there is no data module, so callers get an exception rather than a
// null dereference; `cerrarConsultas` checks `Datos()` itself and returns silently instead.
TDatos& datos() {
    TDatos* d = Datos();
    if (!d) throw ErrorBaseDatos(QStringLiteral("No hay módulo de datos."));
    return *d;
}

// The 24 x 24 party logos of an image list: picture k is party code k
// (0 the blank one). `carpeta` is "gobernador", "dipayun" or "2012".
ListaImagenes cargarLogos(Eleccion e, const QString& carpeta, int ano) {
    QStringList rutas, nombres;
    // Runs from 0 to the party count inclusive, so index k matches party code k: with 8 parties it
    // builds 9 paths, "0.png" to "8.png", and slot 0 gets an empty name.
    for (int k = 0; k <= int(catalogos::partidos(e).size()); ++k) {
        rutas << carpetaPrograma() + QStringLiteral("images/partidos/") + carpeta + QLatin1Char('/') +
                     QString::number(k) + QStringLiteral(".png");
        // The names become the logos' tooltip and accessible text in the party table of the
        // analysis.
        nombres << (k == 0 ? QString() : nombrePartidoHoja(e, k, ano));
    }
    return ListaImagenes::desdeArchivos(rutas, nombres);
}

// The column order is what the grids expect. "municipio" and "distrito" are hidden, and "partido"
// is drawn as a logo from the grid's image list. The widths 104 and 50 are the ones the totals
// strip copies.
QVector<ColumnaRejilla> columnasAno() {
    ColumnaRejilla seccion = ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 82, Qt::AlignCenter);
    // `vr` is a text column ("N.C.", "S.R." or the count): shown as stored,
    // as the section analysis shows it.
    return {seccion,
            ColumnaRejilla::numero(QStringLiteral("ln"), QStringLiteral("Lista Nominal"), 104, mascaras::Conteo),
            ColumnaRejilla::numero(QStringLiteral("ve"), QStringLiteral("Votos Emitidos"), 104, mascaras::Conteo),
            ColumnaRejilla::texto(QStringLiteral("vr"), QStringLiteral("Votos Recibidos"), 104,
                                  Qt::AlignRight | Qt::AlignVCenter),
            ColumnaRejilla::numero(QStringLiteral("porcentaje"), QStringLiteral("%"), 50, mascaras::Decimal),
            ColumnaRejilla::oculta(QStringLiteral("municipio")),
            ColumnaRejilla::oculta(QStringLiteral("distrito")),
            ColumnaRejilla::logo(QStringLiteral("partido"), QStringLiteral("F.P."), 50)};
}

// Where the strip's value panels sit: under the grid's number columns.
constexpr int kXLista = 83, kAnchoConteo = 104, kAnchoPorcentaje = 50;

// What screen readers announce for PT1 .. PT4: the caption, then the value.
QString nombreTotal(int panel, const QString& valor) {
    // Indexed by panel 0 to 3 (PT1 to PT4); the only caller, `mostrarEnTira`, passes exactly those
    // indices.
    static const char* const titulos[] = {"Total Lista Nominal", "Total Votos Emitidos", "Total Votos Recibidos",
                                          "Total %"};
    const QString titulo = QString::fromUtf8(titulos[panel]);
    // An empty value, as when the strip is cleared, makes screen readers announce only the
    // caption.
    return valor.isEmpty() ? titulo : titulo + QStringLiteral(": ") + valor;
}

// Shows a tab without the analysis that a user's tab change runs.
void mostrarPestana(QTabWidget* pc, int pestana) {
    // Blocks `currentChanged` only while the index is set, so `PaginaChange` does not run; the
    // blocker lifts when `quieto` goes out of scope.
    const QSignalBlocker quieto(pc);
    pc->setCurrentIndex(pestana);
}

}  // namespace

TFrmResultados::TFrmResultados(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmResultados"),
                              QStringLiteral("Resultados por Sección Electoral"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The three logo lists must exist before `construir()`, because `construirPaginas` hands them
    // to each year grid.
    ILG = cargarLogos(Eleccion::Gobernador, QStringLiteral("gobernador"), 2009);
    ILD = cargarLogos(Eleccion::Diputados, QStringLiteral("dipayun"), 2009);
    IL2012 = cargarLogos(Eleccion::Diputados, QStringLiteral("2012"), 2012);
    construir();
}

void TFrmResultados::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(construirOpciones());
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(construirResultados());
    // The results panel has a fixed width of 545, so the analysis column, with stretch 1, takes
    // all the extra width.
    abajo->addWidget(construirAnalisis(), 1);
    capa->addLayout(abajo, 1);

    // Keyboard order: the options, the buttons, then the grids and the analysis.
    pantalla::ordenTabulacion(
        {FCBEleccion, FCBFuerzas, FCBMunicipios, tfXPButton1, tfXPButton2, tfXPButton4, tfXPButton6, tfXPButton5});
}

QWidget* TFrmResultados::construirOpciones() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("NxHeaderPanel1"));
    panel->setFixedHeight(97);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(6, 2, 6, 2);
    auto* titulo = new QLabel(QStringLiteral("Opciones de la Consulta"), panel);
    titulo->setFont(calibri(10, true));
    capa->addWidget(titulo);

    auto* fila = new QHBoxLayout;
    capa->addLayout(fila, 1);
    using pantalla::Rotulo;
    // The selector's index is later cast straight to `Eleccion` (`FCBEleccionChange`,
    // `ejecutarConsulta`), so its items must follow the enum's order.
    FCBEleccion = pantalla::selectorEleccion(panel, fila, 150, Rotulo::Encima);
    FCBFuerzas = pantalla::selector(panel, fila, "Label2", QStringLiteral("Fuerza Política"), "FCBFuerzas",
                                    QStringLiteral("Seleccione la Fuerza Política a consultar"), listaFuerzasInicial(),
                                    190, Rotulo::Encima);
    FCBMunicipios = pantalla::selector(panel, fila, "Label3", QStringLiteral("Municipio"), "FCBMunicipios",
                                       QStringLiteral("Seleccione el Municipio donde desea realizar su consulta"),
                                       listaMunicipios(), 190, Rotulo::Encima);
    fila->addStretch();

    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(panel, "tfXPButton1", Accion::Ejecutar, this, &TFrmResultados::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(panel, "tfXPButton4", Accion::Exportar, this, &TFrmResultados::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(panel, "tfXPButton2", Accion::Imprimir, this, &TFrmResultados::tfXPButton2Click);
    tfXPButton6 = pantalla::boton(panel, "tfXPButton6", Accion::Colonias, this, &TFrmResultados::tfXPButton6Click);
    tfXPButton5 = pantalla::boton(panel, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton6, tfXPButton5}) fila->addWidget(b);
    setSalidas({tfXPButton2, tfXPButton4});

    // `activated` fires only on a user's choice, so setting the index in code does not refill the
    // party list.
    conectar(FCBEleccion, &QComboBox::activated, this, &TFrmResultados::FCBEleccionChange);
    return panel;
}

QTabWidget* TFrmResultados::construirPaginas(Eleccion e, const QString& nombre) {
    auto* pc = new QTabWidget(this);
    pc->setObjectName(nombre);
    // Stays hidden until `ejecutarConsulta` shows the tab set of the chosen election.
    pc->hide();
    int numeroCaption = 0;
    // The caption names are "ST1", "ST2"… for governor, "STD1"… for deputies and "STA1"… for town
    // councils.
    const QString prefijoCaption = e == Eleccion::Gobernador ? QStringLiteral("ST")
                                   : e == Eleccion::Diputados ? QStringLiteral("STD")
                                                              : QStringLiteral("STA");
    for (const RejillaAno& r : rejillas(e)) {
        auto* pagina = new QWidget(pc);
        auto* capa = new QVBoxLayout(pagina);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        auto* caption = new QLabel(pagina);
        caption->setObjectName(prefijoCaption + QString::number(++numeroCaption));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(calibri(11, true));
        caption->setFixedHeight(24);
        caption->setStyleSheet(QStringLiteral("background: #808080; color: white;"));
        // `captions_` gathers the captions of all three elections, so they are cleared and given
        // the municipality name together.
        captions_ << caption;
        capa->addWidget(caption);

        auto* grid = new RejillaDatos(r.nombre, pagina);
        grid->setColumnas(columnasAno());
        grid->setAlturas(27, 30);
        grid->setColores(colorEleccion(e), Qt::white);
        // Grid codes 13 and 14 take the 2012 logos. Other governor grids take `ILG`, and the rest
        // take `ILD`.
        grid->setImagenes(r.codigo == 13 || r.codigo == 14 ? IL2012 : e == Eleccion::Gobernador ? ILG : ILD);
        // Binds the grid to its year's data source, so it shows whatever rows `abrirAnos` opens on
        // that year's query.
        grid->setDataSource(datos().fuenteAno(r.ano));
        grid->setAccessibleName(QStringLiteral("Resultados %1").arg(r.ano));
        menu_rejilla::adjuntar(grid);
        capa->addWidget(grid, 1);
        // Keyed by grid code; `rejilla(codigo)` gives null for a code not inserted here.
        rejillas_.insert(r.codigo, grid);
        const int codigo = r.codigo;
        // `codigo` and `e` are captured by value, so each grid's cell selection analyses that
        // grid's row in its own year and election.
        connect(grid, &RejillaDatos::SelectCell, this, [this, codigo, e](int, int fila) {
            protegido([&] { AnalizarSeccion(fila, codigo, e); });
        });
        pc->addTab(pagina, QString::number(r.ano));
    }
    // A user's tab change analyses the selected row of the new tab's grid; code that switches tabs
    // uses `mostrarPestana` to avoid this.
    connect(pc, &QTabWidget::currentChanged, this, [this, e](int pestana) {
        protegido([&] { PaginaChange(e, pestana); });
    });
    return pc;
}

QWidget* TFrmResultados::construirResultados() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("NxHeaderPanel2"));
    panel->setFixedWidth(545);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(2, 2, 2, 2);
    auto* titulo = new QLabel(QStringLiteral("Resultados de la Consulta"), panel);
    titulo->setFont(calibri(10, true));
    capa->addWidget(titulo);

    PCGobernador = construirPaginas(Eleccion::Gobernador, QStringLiteral("PCGobernador"));
    PCDiputados = construirPaginas(Eleccion::Diputados, QStringLiteral("PCDiputados"));
    PCAyuntamientos = construirPaginas(Eleccion::Ayuntamientos, QStringLiteral("PCAyuntamientos"));
    for (QTabWidget* pc : {PCGobernador, PCDiputados, PCAyuntamientos}) {
        // Built with the window as parent, then moved into this panel; all three stay hidden until
        // a query shows one.
        pc->setParent(panel);
        pc->hide();
        capa->addWidget(pc, 1);
    }
    capa->addStretch(0);

    auto* tira = new QFrame(panel);
    tira->setObjectName(QStringLiteral("FlatPanel2"));
    tira->setFixedHeight(41);
    tira->setStyleSheet(QStringLiteral("#FlatPanel2 { background: #808080; }"));
    auto* total = new QLabel(QStringLiteral("     Total"), tira);
    total->setFont(calibri(10, true));
    total->setStyleSheet(QStringLiteral("color: white;"));
    total->setGeometry(0, 0, kXLista, 41);
    // Each value label is inset: it starts 6 px down, is 29 px high and is 2 px narrower than its
    // grid column, which leaves a gap between panels.
    auto valor = [&](const char* nombre, int x, int ancho) {
        auto* l = new QLabel(tira);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(x, 6, ancho - 2, 29);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(calibri(10, true));
        l->setStyleSheet(QStringLiteral("background: %1; color: black; padding-right: 3px;")
                             .arg(colorTColor(12965593).name()));
        return l;
    };
    // The panels sit at x = 83, 187, 291 and 395, one per number column of the grid: three counts
    // 104 wide, then the 50‑wide percentage.
    PT1 = valor("PT1", kXLista, kAnchoConteo);
    PT2 = valor("PT2", kXLista + kAnchoConteo, kAnchoConteo);
    PT3 = valor("PT3", kXLista + 2 * kAnchoConteo, kAnchoConteo);
    PT4 = valor("PT4", kXLista + 3 * kAnchoConteo, kAnchoPorcentaje);
    // The strip starts empty, and each panel's accessible name is then its caption alone.
    mostrarEnTira({});
    capa->addWidget(tira);
    return panel;
}

QWidget* TFrmResultados::construirAnalisis() {
    auto* contenedor = new QScrollArea(this);
    contenedor->setObjectName(QStringLiteral("NxFlipContainer1"));
    contenedor->setWidgetResizable(true);
    auto* lienzo = new QWidget(contenedor);
    lienzo->setAutoFillBackground(true);
    auto* capa = new QVBoxLayout(lienzo);
    capa->setContentsMargins(2, 2, 2, 2);

    const QString pistaFuerzas =
        QStringLiteral("Haga click en alguna Fuerza Política para  desplegar el número de secciones ganadas en el municipio");

    // Party ranking and won sections.
    NxFlipPanel2 = new PanelPlegable(QStringLiteral("NxFlipPanel2"), QStringLiteral("ANÁLISIS DE LA SECCIÓN"), 293, lienzo);
    {
        auto* c = new QGridLayout(NxFlipPanel2->contenido());
        NGASFP = new QTableWidget(0, 3, NxFlipPanel2->contenido());
        NGASFP->setObjectName(QStringLiteral("NGASFP"));
        NGASFP->setToolTip(pistaFuerzas);
        NGASFP->setAccessibleName(QStringLiteral("Fuerzas Políticas de la sección"));
        NGASFP->setCursor(Qt::PointingHandCursor);
        NGASFP->setHorizontalHeaderLabels({QStringLiteral("Fuerza Política"), QStringLiteral("V.R."), QStringLiteral("%")});
        constexpr int alturaFila = 27, alturaCabecera = 30;
        rejilla::configurarVista(NGASFP, alturaFila, alturaCabecera);
        NGASFP->setColumnWidth(0, 92);  // room for the header caption
        NGASFP->setColumnWidth(1, 60);
        NGASFP->setColumnWidth(2, 56);
        // The delegate paints column 0 from `logosAnalisis_`, which `mostrarAnalisis` refills for
        // each section, so the logos always match that section's election.
        NGASFP->setItemDelegateForColumn(0, new rejilla::DelegadoImagen(&logosAnalisis_, NGASFP));
        menu_rejilla::adjuntar(NGASFP);
        // 92 + 60 + 56 + 22 = 230 px.
        NGASFP->setFixedWidth(92 + 60 + 56 + 22);  // its columns and a scroll bar
        // As high as the longest party list: every party of a section in view.
        const int partidos = int(catalogos::partidos(Eleccion::Diputados).size());
        // With 10 parties this gives 30 + 27 × 10 = 300 px plus the frame on both sides.
        NGASFP->setFixedHeight(alturaCabecera + alturaFila * partidos + 2 * NGASFP->frameWidth());

        NGSwin = new QTableWidget(0, 1, NxFlipPanel2->contenido());
        NGSwin->setObjectName(QStringLiteral("NGSwin"));
        NGSwin->setAccessibleName(QStringLiteral("Secciones Ganadas"));
        NGSwin->setHorizontalHeaderLabels({QStringLiteral("Secciones Ganadas")});
        rejilla::configurarVista(NGSwin, 22, 30);
        NGSwin->setColumnWidth(0, 120);
        menu_rejilla::adjuntar(NGSwin);
        NGSwin->setFixedWidth(140);
        // Beside the party list, as high as it leaves room for; long lists scroll.
        NGSwin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

        PSWin = new QLabel(NxFlipPanel2->contenido());
        PSWin->setObjectName(QStringLiteral("PSWin"));
        PSWin->setAlignment(Qt::AlignCenter);
        PSWin->setFixedHeight(24);
        PSWin->setStyleSheet(QStringLiteral("background: #808080; color: white;"));

        tfXPButton3 = pantalla::boton(NxFlipPanel2->contenido(), "tfXPButton3", pantalla::Accion::GraficaResultados,
                                      this, &TFrmResultados::tfXPButton3Click);
        analisis_.setSalidas({tfXPButton3});
        // Runs when the analysis is discarded: the panel title loses its section and year, every
        // panel is emptied and the pie is hidden.
        analisis_.setVaciar([this] {
            NxFlipPanel2->setCaption(QStringLiteral("ANÁLISIS DE LA SECCIÓN"));
            limpiarAnalisis();
            ocultarPastel();
        });

        auto* Label4 = new QLabel(pistaFuerzas, NxFlipPanel2->contenido());
        Label4->setObjectName(QStringLiteral("Label4"));
        Label4->setWordWrap(true);
        Label4->setAlignment(Qt::AlignCenter);
        QFont pequena(QStringLiteral("Tahoma"), 7);
        pequena.setBold(true);
        Label4->setFont(pequena);

        // The party table spans rows 0 to 2 of column 0, and the won-sections list sits beside it
        // in row 0. Row 0 takes all the extra height, column 2 takes the extra width so both
        // tables stay at the left, and the hint spans the bottom row.
        c->addWidget(NGASFP, 0, 0, 3, 1);
        c->addWidget(NGSwin, 0, 1);
        c->addWidget(PSWin, 1, 1);
        c->addWidget(tfXPButton3, 2, 1);
        c->addWidget(Label4, 3, 0, 1, 2);
        c->setColumnStretch(2, 1);
        c->setRowStretch(0, 1);
        // `currentCellChanged` also fires on changes made in code. The fill in `mostrarAnalisis`
        // blocks it and ends with row −1, which the `fila >= 0` check drops.
        connect(NGASFP, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int, int) {
            if (fila >= 0) protegido([&] { NGASFPSelectCell(columna, fila); });
        });
    }
    capa->addWidget(NxFlipPanel2);

    // Colonies and localities.
    NxFlipPanel1 = new PanelPlegable(QStringLiteral("NxFlipPanel1"),
                                     QStringLiteral("COLONIAS Y LOCALIDADES QUE COMPRENDE LA SECCIÓN"), 111, lienzo);
    {
        auto* c = new QVBoxLayout(NxFlipPanel1->contenido());
        c->setContentsMargins(2, 2, 2, 2);
        RELOC = new QTextEdit(NxFlipPanel1->contenido());
        RELOC->setObjectName(QStringLiteral("RELOC"));
        RELOC->setAccessibleName(QStringLiteral("Colonias y localidades de la sección"));
        RELOC->setReadOnly(true);
        RELOC->setFont(calibri(9, false));
        // The panel's designed height; a long list of names scrolls.
        RELOC->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        c->addWidget(RELOC);
    }
    capa->addWidget(NxFlipPanel1);

    // Participation and abstention.
    NxFlipPanel3 = new PanelPlegable(QStringLiteral("NxFlipPanel3"),
                                     QStringLiteral("PARTICIPACIÓN Y ABSTENCIÓN EN LA SECCIÓN"), 274, lienzo);
    {
        auto* c = new QVBoxLayout(NxFlipPanel3->contenido());
        c->setContentsMargins(0, 0, 0, 0);
        auto* grafica = new QChart;
        grafica->legend()->hide();
        grafica->setMargins(QMargins(0, 0, 0, 0));
        grafica->setBackgroundRoundness(0);
        // The series is parented to the chart; `reiniciarPastel` clears and refills it for each
        // section.
        serieTotales_ = new QPieSeries(grafica);
        serieTotales_->setName(QStringLiteral("Totales"));
        serieTotales_->setPieSize(0.6);
        grafica->addSeries(serieTotales_);
        PAS = new QChartView(grafica, NxFlipPanel3->contenido());
        PAS->setObjectName(QStringLiteral("PAS"));
        PAS->setAccessibleName(QStringLiteral("Participación y abstención"));
        PAS->setRenderHint(QPainter::Antialiasing);
        marcas_grafica::prepararVista(PAS);
        PAS->setMinimumHeight(240);
        c->addWidget(PAS);
    }
    capa->addWidget(NxFlipPanel3);
    capa->addStretch(1);
    contenedor->setWidget(lienzo);
    return contenedor;
}

void TFrmResultados::FormShow() {
    // Hides the pie when the query result is not complete, so an old chart is not shown beside an
    // empty analysis.
    if (!resultadoConsulta.completo()) ocultarPastel();
}

void TFrmResultados::FormClose() { cerrarConsultas(); }

void TFrmResultados::cerrarConsultas() {
    TDatos* d = Datos();
    if (!d) return;
    // Closes the shared `Qgob` and `QConsultas` and the six year queries, so the bound grids lose
    // their rows.
    for (TQuery* q : {d->Qgob, d->QConsultas, d->Q97, d->Q00, d->Q03, d->Q06, d->Q09, d->Q12}) q->Close();
}

void TFrmResultados::ocultarPastel() {
    PAS->hide();
    // Resets to a neutral 50/50 with default colours, so showing the pie again never shows the
    // previous section's values.
    reiniciarPastel(50, 50, QColor(128, 128, 128), QColor(128, 0, 128));
}

// The pie is rebuilt from scratch each time: two slices, abstention then participation. Each label
// is the name plus the value with two decimals in the current locale; for example, 37.5 gives
// "Participación 37.50%" where the decimal separator is a point.
void TFrmResultados::reiniciarPastel(double abstencion, double participacion, const QColor& colorAbstencion,
                                     const QColor& colorParticipacion) {
    serieTotales_->clear();
    const QLocale local;
    QFont letra = calibri(10, false);
    letra.setItalic(true);
    const std::pair<QString, double> puntos[] = {{QStringLiteral("Abstención"), abstencion},
                                                 {QStringLiteral("Participación"), participacion}};
    const QColor colores[] = {colorAbstencion, colorParticipacion};
    for (int i = 0; i < 2; ++i) {
        QPieSlice* p = serieTotales_->append(puntos[i].first, puntos[i].second);
        p->setLabel(puntos[i].first + QLatin1Char(' ') +
                    FormatFloat(QStringLiteral("#,##0.00"), puntos[i].second, local) + QLatin1Char('%'));
        p->setLabelVisible(true);
        p->setLabelFont(letra);
        p->setLabelColor(Qt::black);
        p->setColor(colores[i]);
        p->setBorderColor(Qt::white);
    }
}

void TFrmResultados::FCBEleccionChange() {
    FCBFuerzas->clear();
    // The party list depends on the election, and item 0 is selected so an index is always set.
    FCBFuerzas->addItems(listaFuerzas(Eleccion(FCBEleccion->currentIndex())));
    FCBFuerzas->setCurrentIndex(0);
    FCBMunicipios->setVisible(true);
}

QTabWidget* TFrmResultados::paginas(Eleccion e) const {
    switch (e) {
        case Eleccion::Gobernador: return PCGobernador;
        case Eleccion::Diputados: return PCDiputados;
        case Eleccion::Ayuntamientos: return PCAyuntamientos;
    }
    // Reached only for a value outside the three elections.
    return nullptr;
}

RejillaDatos* TFrmResultados::rejilla(int codigo) const { return rejillas_.value(codigo); }

// The election of the last query that was run, not the one now in the selector.
Eleccion TFrmResultados::eleccionActual() const { return TablaActual; }

const ListaImagenes& TFrmResultados::logos(Eleccion e, int codigo) const {
    if (e == Eleccion::Gobernador) return ILG;
    return codigo == 13 || codigo == 14 ? IL2012 : ILD;
}

void TFrmResultados::tfXPButton1Click() { consultar([this] { ejecutarConsulta(); }); }

// A query that fails (the server gone, say) leaves nothing of the previous
// result behind: no grid, totals or analysis, and nothing to print or export
// until a query succeeds.
void TFrmResultados::vaciarResultado() {
    // A default `TotalesDeAnos` reads every group as zeros, so the strip, print and export show no
    // old totals.
    totales_ = {};
    for (QTabWidget* pc : {PCGobernador, PCDiputados, PCAyuntamientos}) pc->hide();
    cerrarConsultas();
    for (QLabel* caption : captions_) caption->clear();
    analisis_.descartar();
}

void TFrmResultados::ejecutarConsulta() {
    PAS->show();

    // `AnoActual` is the year for the won-sections query in `mostrarGanadas` until a tab change
    // sets the tab's year.
    AnoActual = 1997;
    for (QTabWidget* pc : {PCGobernador, PCDiputados, PCAyuntamientos}) pc->hide();
    // A first value only: `mostrarAnalisis` replaces it with the municipality of the section's
    // party rows.
    MunicipioActual = FCBMunicipios->currentIndex();

    // Clamps the selector's index to 0..2; with no selection (−1), the query runs for the governor
    // election.
    const Eleccion e = Eleccion(qBound(0, FCBEleccion->currentIndex(), 2));
    QTabWidget* pc = paginas(e);
    // Tab 0 is shown with signals blocked, so no analysis runs before the year queries below are
    // open.
    mostrarPestana(pc, 0);
    pc->show();
    // Set before the analysis runs, because `mostrarGanadas`, print and export use `TablaActual`
    // and `eleccionActual()`.
    TablaActual = e;
    for (QLabel* caption : captions_) caption->clear();

    // Two statements: the rows of every year, and the municipal totals that
    // the strip, the page and the workbook show.
    TDatos& d = datos();
    abrirAnos(*d.Qgob, e, FCBFuerzas->currentIndex(), FCBMunicipios->currentIndex(),
              [&d](int ano) { return d.consultaAno(ano); });
    // Read after the year rows; it replaces the previous totals with the totals of every year for
    // this election.
    totales_ = TotalesDeAnos(*d.QConsultas, e);
    const QVector<RejillaAno> lista = rejillas(e);
    // The output context for the window names the election, party and zone from the selectors'
    // current texts.
    contexto_salida::fijar(this, {QStringLiteral("Resultados Electorales"),
                                  {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                   {QStringLiteral("Partido"), FCBFuerzas->currentText()},
                                   {QStringLiteral("Zona"), FCBMunicipios->currentText()}}});
    for (const RejillaAno& r : lista)  // each year's grid says its year too
        contexto_salida::fijar(rejilla(r.codigo), {QStringLiteral("Resultados Electorales"),
                                                   {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                                    {QStringLiteral("Año"), QString::number(r.ano)},
                                                    {QStringLiteral("Partido"), FCBFuerzas->currentText()},
                                                    {QStringLiteral("Zona"), FCBMunicipios->currentText()}}});

    // `lista.first()` needs the election to have at least one year grid.
    RejillaDatos* primera = rejilla(lista.first().codigo);
    {
        // Selecting the first row with signals blocked keeps `SelectCell` from starting an
        // analysis; the explicit call below then runs it once.
        const QSignalBlocker quieto(primera);
        primera->SelectFirstRow();
    }
    primera->setFocus();
    AnalizarSeccion(0, lista.first().codigo, TablaActual);
}

void TFrmResultados::PaginaChange(Eleccion e, int pestana) {
    const QVector<RejillaAno> lista = rejillas(e);
    // An index outside the tabs, such as −1, leaves the analysis as it is.
    if (pestana < 0 || pestana >= lista.size()) return;
    const RejillaAno& r = lista.at(pestana);
    AnoActual = r.ano;  // the tab's year, also when its analysis fails
    // The new tab's analysis uses the row already selected in that year's grid.
    AnalizarSeccion(rejilla(r.codigo)->SelectedRow(), r.codigo, e);
}

void TFrmResultados::limpiarAnalisis() {
    SeccionActual.clear();
    NGASFP->setRowCount(0);
    NGSwin->setRowCount(0);
    PSWin->clear();
    RELOC->clear();
    // The totals strip counts as part of the analysis, so it is emptied too.
    mostrarEnTira({});
}

// The analysis of one row, whole or not at all: a read that fails empties
// every panel instead of leaving the previous section's beside the new one's.
void TFrmResultados::AnalizarSeccion(int fila, int codigo, Eleccion e) {
    analisis_.consultar([&] { mostrarAnalisis(fila, codigo, e); });
}

void TFrmResultados::mostrarAnalisis(int fila, int codigo, Eleccion e) {
    const RejillaAno r = rejillaDeCodigo(codigo);
    // A code that no year grid has gives a negative code, and then nothing changes.
    if (r.codigo < 0) return;
    TDatos& d = datos();

    // The selected row of the grid, read from the query behind it. A year
    // without rows has nothing to analyse: the panels are emptied.
    const TQuery& q = *d.consultaAno(r.ano);
    if (!q.Active() || q.IsEmpty()) {
        NxFlipPanel2->setCaption(QStringLiteral("ANÁLISIS DE LA SECCIÓN"));
        limpiarAnalisis();
        return;
    }
    // An out-of-range row leaves the previous analysis shown.
    if (fila < 0 || fila >= q.RecordCount()) return;
    const ColumnasAno c(q);
    // The row's municipality chooses the caption text and the totals group.
    const int municipioFila = q.valor(fila, c.municipio).toInt();
    const QString s = q.valor(fila, c.seccion).toString();
    // One statement: the parties' rows, then the localities'. It is read
    // before any panel changes, so that while the server is awaited the
    // previous section's analysis stays whole.
    TQuery& analisis = *d.Qgob;
    analisis.abrir(sentenciaAnalisisSeccion(e, s, r.ano));

    // A null municipality leaves the captions as they were; otherwise the captions of all three
    // elections take its name.
    if (!q.valor(fila, c.municipio).isNull())
        for (QLabel* caption : captions_) caption->setText(nombreMunicipio(municipioFila));
    SeccionActual = s;
    NxFlipPanel2->setCaption(QStringLiteral("ANÁLISIS DE LA SECCIÓN ") + s + QStringLiteral(" EN EL AÑO ") +
                             QString::number(r.ano));

    // `calcularParticipacion` gets the row's votes cast and nominal list, and its split is drawn
    // with abstention in black.
    const Participacion p = calcularParticipacion(q.valor(fila, c.ve).toDouble(), q.valor(fila, c.ln).toDouble());
    reiniciarPastel(p.abstencion, p.participacion, Qt::black, colorTColor(12632256));

    // The totals come from `totales_` read at query time, so the strip needs no extra server read.
    MostrarTotales(r.ano, q.valor(fila, c.partido).toInt(), municipioFila);

    // Rows with "parte" = 0 are party rows. The statement returns them before the localities, so
    // reading stops at the first other row.
    const auto dePartido = [&analisis] { return analisis.FieldByName(QStringLiteral("parte")).AsInteger() == 0; };
    analisis.First();
    // Taken from the first party row; with no party rows, `MunicipioActual` becomes 0.
    MunicipioActual = !analisis.Eof() && dePartido() ? int(analisis.FieldByName(QStringLiteral("municipio")).AsInteger()) : 0;

    NGSwin->setRowCount(0);
    PSWin->clear();
    {
        const QSignalBlocker quieto(NGASFP);
        NGASFP->setRowCount(0);
        // Copied into the member the column‑0 delegate reads, so the logos match this election and
        // year grid.
        logosAnalisis_ = logos(e, codigo);
        const ListaImagenes& lista = logosAnalisis_;
        for (analisis.First(); !analisis.Eof() && dePartido(); analisis.Next()) {
            const int n = NGASFP->rowCount();
            NGASFP->insertRow(n);
            const int partido = int(analisis.FieldByName(QStringLiteral("partido")).AsInteger());
            // The item's text is the party code, made transparent so only the logo shows;
            // `mostrarGanadas` reads the code back from `RolNumeroImagen`.
            auto* logo = new QTableWidgetItem(QString::number(partido));
            logo->setData(rejilla::RolNumeroImagen, partido);
            logo->setData(Qt::AccessibleTextRole, lista.nombre(partido));
            logo->setToolTip(lista.nombre(partido));
            logo->setForeground(Qt::transparent);
            NGASFP->setItem(n, 0, logo);
            auto* vr = new QTableWidgetItem(analisis.FieldByName(QStringLiteral("vr")).AsString());
            vr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            NGASFP->setItem(n, 1, vr);
            auto* porcentaje = new QTableWidgetItem(
                FormatFloat(mascaras::Decimal, analisis.FieldByName(QStringLiteral("porcentaje")).AsFloat()));
            porcentaje->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            NGASFP->setItem(n, 2, porcentaje);
        }
        // Leaving no current cell means the first click on any party, row 0 included, changes the
        // current cell and runs `mostrarGanadas`.
        NGASFP->setCurrentCell(-1, -1);
    }

    d.Qswin->Close();
    QStringList nombres;
    // Carries on from where the party loop stopped, so only the locality rows give names.
    for (; !analisis.Eof(); analisis.Next()) nombres << analisis.FieldByName(QStringLiteral("nombre")).AsString();
    RELOC->clear();
    RELOC->setPlainText(textoLocalidades(nombres));
    // `Qgob` is closed once read; `abrirAnos` and `MostrarGraficaSeccion` also open statements on
    // it.
    analisis.Close();
    repaint();
}

// Shows the group's totals on the strip and also returns them to the caller.
TotalesGrupo TFrmResultados::MostrarTotales(int ano, int partido, int municipio) {
    const TotalesGrupo t = totales_(ano, partido, municipio);
    mostrarEnTira(textosTotales(t));
    return t;
}

// Each panel's text and its accessible name are set together, so screen readers announce the same
// value as shown.
void TFrmResultados::mostrarEnTira(const TextosTotales& t) {
    const std::pair<QLabel*, QString> paneles[] = {{PT1, t.ln}, {PT2, t.ve}, {PT3, t.vr}, {PT4, t.porcentaje}};
    for (int i = 0; i < 4; ++i) {
        paneles[i].first->setText(paneles[i].second);
        paneles[i].first->setAccessibleName(nombreTotal(i, paneles[i].second));
    }
}

void TFrmResultados::NGASFPSelectCell(int /*columna*/, int fila) {
    analisis_.consultar([&] { mostrarGanadas(fila); });
}

void TFrmResultados::mostrarGanadas(int fila) {
    QTableWidgetItem* celda = NGASFP->item(fila, 0);
    // A row with no logo item leaves the won sections as they are.
    if (!celda) return;
    TQuery& q = *datos().QConsultas;
    const int partido = celda->data(rejilla::RolNumeroImagen).toInt();
    // Lists the party's sections in `TablaActual`, `AnoActual` and `MunicipioActual`, all set by
    // the last query, tab change or analysis.
    q.abrir(sentenciaSeccionesPartido(TablaActual, partido, AnoActual, MunicipioActual));
    NGSwin->setRowCount(0);
    int ganadas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Only rows with "gano" = 1 are listed, so a party that won 3 of 12 sections shows 3 rows,
        // and `PSWin` gets 3 and 12 from `ganadas` and `RecordCount()`.
        if (q.FieldByName(QStringLiteral("gano")).AsInteger() != 1) continue;
        NGSwin->insertRow(ganadas);
        NGSwin->setItem(ganadas, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("seccion")).AsString()));
        ++ganadas;
    }
    PSWin->setText(textoSeccionesGanadas(ganadas, q.RecordCount()));
    q.Close();
    // The first won section is selected when there is one.
    if (NGSwin->rowCount() > 0) NGSwin->selectRow(0);
    NGSwin->setFocus();
}

void TFrmResultados::tfXPButton2Click() {
    // Lets pending events, such as repaints, run before the long report starts.
    QCoreApplication::processEvents();
    const Eleccion e = eleccionActual();
    QTabWidget* pc = paginas(e);
    // The current tab's year; with no current tab (−1), `qMax` takes tab 0.
    const RejillaAno r = rejillas(e).value(qMax(0, pc->currentIndex()));
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(QStringLiteral("html\\header.txt"), QStringLiteral("html\\RE_RXS.html"), &barra);
    const TQuery& q = *datos().consultaAno(r.ano);
    // The body comes from the year query in place, with `totales_` as the group totals lookup, so
    // the report makes no extra server read.
    espera::aparte([&] { escribirCuerpoReporte(reporte, q, e, r.ano, totales_); });
    // The document is finished only after the whole body is written.
    reporte.terminar();
}

void TFrmResultados::tfXPButton4Click() {
    QCoreApplication::processEvents();
    const Eleccion e = eleccionActual();
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    // The workbook is prepared for the election before any sheet is written.
    PrepararLibro(libro, e);

    // The tabs follow the sheet being written; the user's tab comes back at
    // the end, also after an error, and with it the row that the analysis and
    // the strip show.
    QTabWidget* pc = paginas(e);
    {
        const auto volver = qScopeGuard([pc, pestana = pc->currentIndex()] { mostrarPestana(pc, pestana); });
        const QVector<RejillaAno> lista = rejillas(e);
        for (int k = 0; k < lista.size(); ++k) {
            // Each year's tab is shown with signals blocked, so no analysis runs per sheet; the
            // repaint shows it at once.
            mostrarPestana(pc, k);
            pc->repaint();
            const int ano = lista.at(k).ano;
            const TQuery& q = *datos().consultaAno(ano);
            // Sheets are numbered from 1, in the order of the year grids.
            espera::aparte([&] { ExportarHoja(libro, q, e, ano, k + 1, totales_); });
        }
    }
    // Exported after the guard's scope has closed, so the user's tab is already back.
    Excel = libro.exportar(QStringLiteral("ResultadosPorSeccion"));
}

void TFrmResultados::tfXPButton3Click() {
    // A modal chart of the section last analysed; `SeccionActual` is empty after the analysis is
    // cleared.
    TFrmGrafica grafica(this);
    MostrarGraficaSeccion(grafica, SeccionActual, TablaActual);
    grafica.exec();
}

void TFrmResultados::MostrarGraficaSeccion(TFrmGrafica& ventana, const QString& seccion, Eleccion e) {
    TQuery& q = *datos().Qgob;
    // Reads the section's history over the years for the election into rows, which
    // `historiaSeccion` turns into series, years and a title.
    q.abrir(sentenciaHistoriaSeccion(e, seccion));
    QVector<FilaHistoria> filas;
    filas.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next())
        filas.append({q.FieldByName(QStringLiteral("ln")).AsFloat(), q.FieldByName(QStringLiteral("ve")).AsFloat(),
                      int(q.FieldByName(QStringLiteral("ano")).AsInteger()),
                      q.FieldByName(QStringLiteral("vrn")).AsFloat(),
                      int(q.FieldByName(QStringLiteral("partido")).AsInteger())});
    const HistoriaSeccion h = historiaSeccion(e, seccion, filas);

    GraficaBarras* g = ventana.grafica(int(e));
    // Draws only as many series as both the chart and the history have. With none, the chart is
    // not cleared and keeps its previous points.
    const int series = qMin(g->SeriesCount(), int(h.series.size()));
    if (series > 0) {
        g->Clear();
        for (int s = 0; s < series; ++s)
            for (int p = 0; p < h.anos.size(); ++p) g->AddPoint(s, h.series[s][p], h.anos.at(p));
    }
    // An empty title keeps the chart's previous title.
    if (!h.titulo.isEmpty()) g->setTitulo(h.titulo);
    // The chart index is the election's enum value; the window shows only that chart.
    ventana.mostrarSolo(int(e));
}

void TFrmResultados::tfXPButton6Click() {
    // A modal search window opened from the colonies button.
    TFrmBusqueda busqueda(this);
    busqueda.exec();
}
