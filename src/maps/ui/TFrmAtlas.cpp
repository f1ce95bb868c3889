/*
 * The atlas screen. The election, year, comparison year, party and zone choices build an
 * `atlas::Consulta`. Running it reads the section geometry once (kept in `estado_` for the
 * window's life), then that query's rows into `vista_`, which the map, legend, table and most
 * outputs share. Changing the measure or the class cuts only recolours the same rows; changing a
 * year, the party or the zone queries again, but only after a first query. `filas_` maps each
 * section's text to its table item, so a click on the map or on the table highlights the section
 * in both.
 */
#include "maps/ui/TFrmAtlas.h"

#include <QComboBox>
#include <QDate>
#include <algorithm>
#include <utility>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Catalogos.h"
#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "maps/AtlasDibujo.h"
#include "maps/AtlasPdf.h"
#include "maps/DatosAbiertos.h"
#include "services/FichaSeccion.h"
#include "services/LibroExcel.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/Zonas.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "maps/ui/VistaAtlas.h"

using catalogos::Eleccion;

namespace {

// A number cell that sorts by its value, not its text ("" first).
class CeldaNumero : public QTableWidgetItem {
public:
    // Right-aligned by default; `llenarTabla` re-centres the district column afterwards.
    explicit CeldaNumero(const QString& texto) : QTableWidgetItem(texto) {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // An empty text sorts before any number and two empty texts count as equal. Text that is not a
    // number converts to 0.
    bool operator<(const QTableWidgetItem& otra) const override {
        const QString a = text(), b = otra.text();
        if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && !b.isEmpty();
        return a.toDouble() < b.toDouble();
    }
};

// The legend of the map's scale, painted as the PDF paints it.
class LeyendaAtlas : public QWidget {
public:
    // Holds a reference to the window's `vista_`, so it paints whatever the last recolouring left
    // there. Example of the height: a font height of 16 gives 14 × 20 + 8 = 288.
    LeyendaAtlas(const atlas::Vista& vista, QWidget* padre) : QWidget(padre), vista_(vista) {
        setObjectName(QStringLiteral("Leyenda"));
        setMinimumWidth(170);
        // The title, five classes, up to seven winners and "Sin datos".
        setMinimumHeight(14 * (fontMetrics().height() + 4) + 8);
    }

protected:
    // Nothing is painted until a query has returned rows. The line height is the same one used for
    // the minimum height.
    void paintEvent(QPaintEvent*) override {
        if (vista_.filas.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        const double alto = fontMetrics().height() + 4;
        atlas::pintarLeyenda(p, QPointF(4, 4), alto, vista_.escala, vista_.filas, vista_.consulta.eleccion);
    }

private:
    const atlas::Vista& vista_;
};

// The first five columns of `atlas::celdasTabla`; every later column holds a number.
enum Columna { CSeccion = 0, CMunicipio, CDistrito, CGanador, CSegundo };

// A picture button of a role only this screen has, built as the standard ones.
QToolButton* botonPropio(QWidget* padre, const char* nombre, const QString& texto, const QString& pista,
                         const QIcon& icono) {
    // Starts from the standard Exportar button so the look matches, then replaces the text,
    // accessible name, tooltip and icon.
    QToolButton* b = pantalla::boton(padre, nombre, pantalla::Accion::Exportar);
    b->setText(texto);
    b->setAccessibleName(texto);
    b->setToolTip(pista);
    b->setIcon(icono);
    return b;
}

}  // namespace

TFrmAtlas::TFrmAtlas(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmAtlas"), QStringLiteral("Atlas Electoral"));
    construir();
}

TFrmAtlas::~TFrmAtlas() = default;

void TFrmAtlas::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    using pantalla::Rotulo;
    auto* fila = new QHBoxLayout;
    FCBEleccion = pantalla::selectorEleccion(this, fila, 140, Rotulo::Encima);
    FCBAno = pantalla::selector(this, fila, "Label2", QStringLiteral("Año"), "FCBAno",
                                QStringLiteral("Año de la elección"), {}, 70, Rotulo::Encima);
    FCBAnoComparado = pantalla::selector(this, fila, "Label3", QStringLiteral("Comparar con"), "FCBAnoComparado",
                                         QStringLiteral("Año contra el que se mide el cambio del partido"), {}, 70,
                                         Rotulo::Encima);
    FCBPartido = pantalla::selector(this, fila, "Label4", QStringLiteral("Partido"), "FCBPartido",
                                    QStringLiteral("Partido del cambio, del porcentaje y de la rentabilidad"), {}, 80,
                                    Rotulo::Encima);
    {
        auto* columna = new QVBoxLayout;
        Zonas = new ListaZonas(zonas::Variante::NumeroMunicipio, this);
        Zonas->CBMunicipios->setItemText(0, QStringLiteral("TODO EL ESTADO"));
        Zonas->CBMunicipios->setToolTip(QStringLiteral("Todo el estado, un municipio o un distrito de la capital"));
        columna->addWidget(Zonas);
        columna->addStretch();
        fila->addLayout(columna);
    }
    fila->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmAtlas::tfXPButton1Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmAtlas::tfXPButton2Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmAtlas::tfXPButton4Click);
    tfXPButton6 = botonPropio(this, "tfXPButton6", QStringLiteral("Guardar Datos"),
                              QStringLiteral("Guardar lo que muestra el mapa como CSV, GeoJSON o GeoPackage"),
                              pantalla::iconoCapas());
    // The menu belongs to the button. With InstantPopup, a press anywhere on the button opens the
    // menu rather than running a click action.
    auto* menu = new QMenu(tfXPButton6);
    menu->setObjectName(QStringLiteral("PopupGuardar"));
    conectar(menu->addAction(QStringLiteral("CSV...")), &QAction::triggered, this, &TFrmAtlas::guardarCsv);
    conectar(menu->addAction(QStringLiteral("GeoJSON...")), &QAction::triggered, this, &TFrmAtlas::guardarGeoJson);
    conectar(menu->addAction(QStringLiteral("GeoPackage...")), &QAction::triggered, this, &TFrmAtlas::guardarGeoPackage);
    tfXPButton6->setMenu(menu);
    tfXPButton6->setPopupMode(QToolButton::InstantPopup);
    tfXPButton7 = botonPropio(this, "tfXPButton7", QStringLiteral("Atlas en PDF"),
                              QStringLiteral("Atlas del municipio: el PDF del municipio elegido o de los 18 municipios"),
                              style()->standardIcon(QStyle::SP_FileIcon));
    conectar(tfXPButton7, &QToolButton::clicked, this, &TFrmAtlas::tfXPButton7Click);
    tfXPButton8 = botonPropio(this, "tfXPButton8", QStringLiteral("Datos Abiertos"),
                              QStringLiteral("Exportar datos abiertos: resultados, indicadores, catálogos y límites en "
                                             "una carpeta nueva"),
                              style()->standardIcon(QStyle::SP_DirIcon));
    conectar(tfXPButton8, &QToolButton::clicked, this, &TFrmAtlas::tfXPButton8Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton2, tfXPButton4, tfXPButton6, tfXPButton7, tfXPButton8, tfXPButton5})
        fila->addWidget(b);
    capa->addLayout(fila);

    // Under the choices, what the map shows: the measure, its classes, a section to find, the title.
    auto* fila2 = new QHBoxLayout;
    FCBMedida = pantalla::selector(this, fila2, "Label5", QStringLiteral("Medida del mapa"), "FCBMedida",
                                   QStringLiteral("Lo que colorea cada sección"), atlas::nombresMedidas(), 190);
    FCBCortes = pantalla::selector(this, fila2, "Label6", QStringLiteral("Clases"), "FCBCortes",
                                   QStringLiteral("Cortes de las clases: cuantiles de los datos o fijos"),
                                   {QStringLiteral("Cuantiles"), QStringLiteral("Fijos")}, 90);
    {
        auto* etiqueta = new QLabel(QStringLiteral("Ir a la sección"), this);
        etiqueta->setObjectName(QStringLiteral("Label7"));
        EdSeccion = new QLineEdit(this);
        EdSeccion->setObjectName(QStringLiteral("EdSeccion"));
        EdSeccion->setPlaceholderText(QStringLiteral("Número"));
        EdSeccion->setToolTip(QStringLiteral("Escriba el número de la sección y pulse Intro"));
        // Up to five digits. `EdSeccionReturn` pads shorter numbers to four.
        EdSeccion->setMaxLength(5);
        EdSeccion->setFixedWidth(80);
        etiqueta->setBuddy(EdSeccion);
        fila2->addSpacing(12);
        fila2->addWidget(etiqueta);
        fila2->addWidget(EdSeccion);
    }
    fila2->addSpacing(24);
    LTitulo = new QLabel(this);
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    LTitulo->setFont(grande);
    fila2->addWidget(LTitulo, 1);
    capa->addLayout(fila2);

    auto* division = new QSplitter(Qt::Horizontal, this);
    division->setObjectName(QStringLiteral("Division"));
    auto* lado = new QWidget(division);
    auto* capaMapa = new QHBoxLayout(lado);
    capaMapa->setContentsMargins(0, 0, 0, 0);
    Mapa = new VistaAtlas(lado);
    capaMapa->addWidget(Mapa, 1);
    auto* columnaLeyenda = new QVBoxLayout;
    Leyenda = construirLeyenda();
    columnaLeyenda->addWidget(Leyenda);
    columnaLeyenda->addStretch();
    LEstado = new QLabel(lado);
    LEstado->setObjectName(QStringLiteral("LEstado"));
    LEstado->setWordWrap(true);
    LEstado->setText(QStringLiteral("Elija la elección y pulse «Ejecutar Consulta»."));
    columnaLeyenda->addWidget(LEstado);
    capaMapa->addLayout(columnaLeyenda);

    NGAtlas = new QTableWidget(0, 0, division);
    NGAtlas->setObjectName(QStringLiteral("NGAtlas"));
    NGAtlas->setAccessibleName(QStringLiteral("Secciones del mapa"));
    NGAtlas->setSelectionBehavior(QAbstractItemView::SelectRows);
    NGAtlas->setSelectionMode(QAbstractItemView::SingleSelection);
    NGAtlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NGAtlas->verticalHeader()->hide();
    NGAtlas->verticalHeader()->setDefaultSectionSize(22);
    NGAtlas->setSortingEnabled(true);
    menu_rejilla::adjuntar(NGAtlas);
    division->addWidget(lado);
    division->addWidget(NGAtlas);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    capa->addWidget(division, 1);

    // Only the election box goes to `FCBEleccionChange`, which refills years and parties before
    // querying. The other choices go straight to `opcionCambiada`.
    connect(FCBEleccion, &QComboBox::currentIndexChanged, this, &TFrmAtlas::FCBEleccionChange);
    for (QComboBox* c : {FCBAno, FCBAnoComparado, FCBPartido})
        conectar(c, &QComboBox::currentIndexChanged, this, &TFrmAtlas::opcionCambiada);
    conectar(Zonas, &ListaZonas::zonaCambiada, this, &TFrmAtlas::opcionCambiada);
    conectar(FCBMedida, &QComboBox::currentIndexChanged, this, &TFrmAtlas::medidaCambiada);
    conectar(FCBCortes, &QComboBox::currentIndexChanged, this, &TFrmAtlas::medidaCambiada);
    conectar(EdSeccion, &QLineEdit::returnPressed, this, &TFrmAtlas::EdSeccionReturn);
    connect(Mapa, &VistaAtlas::seccionPulsada, this, [this](const QString& s) { seccionPulsada(s); });
    conectar(Mapa, &VistaAtlas::seccionDoble, this, &TFrmAtlas::abrirFicha);
    connect(NGAtlas, &QTableWidget::itemSelectionChanged, this, [this] { filaElegida(); });
    conectar(NGAtlas, &QTableWidget::cellDoubleClicked, this, &TFrmAtlas::fichaDeLaFila);

    // `eleccionCambiada` is called directly so the lists are filled even if `setCurrentIndex`
    // emitted nothing. A signal that did fire does not query either, because `consultado_` is
    // still false.
    FCBEleccion->setCurrentIndex(int(Eleccion::Diputados));  // the kind with every year
    eleccionCambiada();
    setSalidas({tfXPButton2, tfXPButton4, tfXPButton6});
    pantalla::ordenTabulacion({FCBEleccion, FCBAno, FCBAnoComparado, FCBPartido, Zonas->CBMunicipios, FCBMedida,
                               FCBCortes, EdSeccion, tfXPButton1, tfXPButton2, tfXPButton4, tfXPButton6, tfXPButton7,
                               tfXPButton8, tfXPButton5, Mapa, NGAtlas});
}

// The legend reads `vista_` by reference, so it must be built after `vista_` exists and is
// repainted by `recolorear`.
QWidget* TFrmAtlas::construirLeyenda() { return new LeyendaAtlas(vista_, this); }

void TFrmAtlas::FormShow() {}

void TFrmAtlas::FormClose() {}

void TFrmAtlas::FCBEleccionChange(int) {
    eleccionCambiada();
    opcionCambiada();
}

// `llenando_` stays true while the boxes are cleared and refilled, so their change signals do not
// reach `consultar` through `opcionCambiada`. The party keeps its position, clamped to the new
// list (position 5 with a list of four becomes 3). The year defaults to the last entry and the
// comparison to the one before it; with a single year, index -1 leaves no comparison selected.
void TFrmAtlas::eleccionCambiada() {
    llenando_ = true;
    const auto e = Eleccion(std::max(0, FCBEleccion->currentIndex()));
    const int partido = std::max(0, FCBPartido->currentIndex());
    FCBAno->clear();
    FCBAnoComparado->clear();
    for (int ano : catalogos::anos(e)) {
        FCBAno->addItem(QString::number(ano));
        FCBAnoComparado->addItem(QString::number(ano));
    }
    FCBAno->setCurrentIndex(FCBAno->count() - 1);
    FCBAnoComparado->setCurrentIndex(FCBAnoComparado->count() - 2);
    FCBPartido->clear();
    FCBPartido->addItems(catalogos::partidos(e));
    FCBPartido->setCurrentIndex(std::min(partido, FCBPartido->count() - 1));
    llenando_ = false;
}

// The party is 1-based: the first entry gives 1, and an empty list (index -1) gives 0. A text that
// is not a number gives year 0. The district is set only when the zone is a divided one.
atlas::Consulta TFrmAtlas::consulta() const {
    atlas::Consulta c;
    c.eleccion = Eleccion(std::max(0, FCBEleccion->currentIndex()));
    c.ano = FCBAno->currentText().toInt();
    c.anoComparado = FCBAnoComparado->currentText().toInt();
    c.partido = FCBPartido->currentIndex() + 1;
    const int zona = Zonas->zona();
    c.municipio = zonas::municipio(zona);
    c.distrito = zonas::dividida(zona) ? zonas::distrito(zona) : 0;
    return c;
}

// Before the first explicit "Ejecutar Consulta", changed choices query nothing.
void TFrmAtlas::opcionCambiada() {
    if (!llenando_ && consultado_) consultar();
}

void TFrmAtlas::medidaCambiada() {
    if (consultado_) recolorear();
}

void TFrmAtlas::tfXPButton1Click() { consultar(); }

void TFrmAtlas::consultar() {
    resultadoConsulta.consultar([this] { mostrarConsulta(); });
}

// Map, table and outputs of one query; a failed one leaves none of the earlier.
void TFrmAtlas::vaciarResultado() {
    vista_.filas.clear();
    vista_.geometria = {};
    Mapa->setGeometria(vista_.geometria);
    llenarTabla();
    LTitulo->clear();
    LEstado->clear();
}

// The geometry is read once, for the whole state, with `sentencia(0, 0)`. An empty result throws
// and leaves `estado_` empty, so the next query tries again. `consultado_` is set only after the
// rows are read, so a failure in reading keeps its earlier value. The geometry goes to the map
// before the table and colours, so `llenarTabla` and `recolorear` work on the new area.
void TFrmAtlas::mostrarConsulta() {
    const atlas::Consulta c = consulta();
    if (estado_.vacia()) {
        TQuery& q = Datos()->QGeneral->abrir(atlas::Geometria::sentencia(0, 0));
        atlas::Geometria leida;
        leida.leer(q);
        q.Close();
        if (leida.vacia())
            throw ErrorAplicacion(QStringLiteral(
                "No hay cartografía de las secciones cargada (tabla geo_secciones): el mapa no se puede dibujar."));
        estado_ = std::move(leida);
    }
    TQuery& q = Datos()->Qgob->abrir(atlas::sentencia(c));
    vista_.consulta = c;
    vista_.filas = atlas::leerFilas(q);
    q.Close();
    vista_.area = Zonas->zona() == 0 ? QStringLiteral("Todo el estado") : Zonas->CBMunicipios->currentText();
    vista_.geometria = Zonas->zona() == 0 ? estado_ : estado_.area(c.municipio, c.distrito);
    consultado_ = true;
    contexto_salida::fijar(this, {QStringLiteral("Atlas Electoral"),
                                  {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                   {QStringLiteral("Año"), QString::number(c.ano)},
                                   {QStringLiteral("Partido"), FCBPartido->currentText()},
                                   {QStringLiteral("Zona"), vista_.area}}});

    Mapa->setGeometria(vista_.geometria);
    llenarTabla();
    recolorear();
    LEstado->setText(vista_.filas.isEmpty()
                         ? QStringLiteral("No hay resultados de %1 %2 en el área elegida.")
                               .arg(FCBEleccion->currentText().toLower())
                               .arg(c.ano)
                         : QStringLiteral("%1 secciones en el mapa. Pulse una sección para ver su fila; doble clic "
                                          "abre su ficha.")
                               .arg(vista_.filas.size()));
}

// The measure and cuts are read from their boxes on every call, and the scale is built from the
// current rows. Each section's tooltip is its summary plus "\n<measure>: <class text>", or "sin
// datos" when the row has no value for the measure. The title and the legend follow the same
// scale.
void TFrmAtlas::recolorear() {
    vista_.medida = atlas::Medida(std::max(0, FCBMedida->currentIndex()));
    vista_.escala = atlas::escala(vista_.medida, atlas::Cortes(std::max(0, FCBCortes->currentIndex())), vista_.filas,
                                  vista_.consulta.eleccion, vista_.consulta.partido);
    QHash<QString, QString> avisos;
    avisos.reserve(vista_.filas.size());
    for (const atlas::Fila& f : vista_.filas) {
        QString aviso = atlas::resumen(f, vista_.consulta);
        aviso += QStringLiteral("\n%1: %2")
                     .arg(atlas::nombreMedida(vista_.medida),
                          atlas::tieneValor(f, vista_.medida)
                              ? vista_.escala.textos.value(vista_.escala.clase(atlas::valor(f, vista_.medida)))
                              : QStringLiteral("sin datos"));
        avisos.insert(f.seccion, aviso);
    }
    Mapa->colorear(atlas::colores(vista_.filas, vista_.escala, vista_.consulta.eleccion), avisos);
    LTitulo->setText(atlas::titulo(vista_));
    Leyenda->update();
}

// The section highlighted on the map is remembered so it can be re-selected after the rebuild.
// Signals are blocked so filling does not run `filaElegida`. Sorting is off while items are set,
// because with sorting on an inserted item can move its row and later cells would land in the
// wrong row. `filas_` keeps item pointers rather than rows, since rows change whenever the user
// sorts.
void TFrmAtlas::llenarTabla() {
    const QString seleccion = Mapa->resaltada();
    const QSignalBlocker bloqueo(NGAtlas);
    NGAtlas->setSortingEnabled(false);
    NGAtlas->clearContents();
    filas_.clear();
    const QStringList titulos = atlas::titulosTabla(vista_.consulta);
    NGAtlas->setColumnCount(int(titulos.size()));
    NGAtlas->setHorizontalHeaderLabels(titulos);
    NGAtlas->setRowCount(int(vista_.filas.size()));
    int r = 0;
    for (const atlas::Fila& f : vista_.filas) {
        const QStringList celdas = atlas::celdasTabla(f, vista_.consulta);
        for (int c = 0; c < celdas.size(); ++c) {
            // Columns up to the runner-up sort as text, except the district; the district and
            // every column after the runner-up sort by value through `CeldaNumero`.
            QTableWidgetItem* item = c <= CSegundo && c != CDistrito ? new QTableWidgetItem(celdas.at(c))
                                                                      : new CeldaNumero(celdas.at(c));
            if (c == CSeccion || c == CDistrito || c == CGanador || c == CSegundo)
                item->setTextAlignment(Qt::AlignCenter);
            NGAtlas->setItem(r, c, item);
        }
        filas_.insert(f.seccion, NGAtlas->item(r, CSeccion));
        ++r;
    }
    NGAtlas->setSortingEnabled(true);
    // Widths from the captions and the longest texts, not by measuring every cell (795 rows x 12).
    const QFontMetrics medida = NGAtlas->fontMetrics();
    int municipio = 0;
    for (const QString& nombre : catalogos::municipios()) municipio = std::max(municipio, medida.horizontalAdvance(nombre));
    for (int c = 0; c < NGAtlas->columnCount(); ++c) {
        // The municipality column fits the widest municipality name, and every other column fits
        // "-100.0". A wider caption wins, and 18 pixels are added for margins.
        const int contenido = c == CMunicipio ? municipio : medida.horizontalAdvance(QStringLiteral("-100.0"));
        NGAtlas->setColumnWidth(c, std::max(contenido, medida.horizontalAdvance(titulos.at(c))) + 18);
    }
    // `elegirSeccion` ignores a remembered section that the new rows no longer contain.
    if (!seleccion.isEmpty()) elegirSeccion(seleccion);
}

// An unknown section changes neither the table nor the map. `selectRow` also reaches
// `filaElegida`, which highlights the same section on the map.
void TFrmAtlas::elegirSeccion(const QString& seccion) {
    QTableWidgetItem* item = filas_.value(seccion);
    if (!item) return;
    NGAtlas->selectRow(item->row());
    NGAtlas->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    Mapa->resaltar(seccion);
}

void TFrmAtlas::seccionPulsada(const QString& seccion) { elegirSeccion(seccion); }

// The section is taken from the selected row's first column, whichever cell was clicked.
void TFrmAtlas::filaElegida() {
    const QList<QTableWidgetItem*> elegidos = NGAtlas->selectedItems();
    if (elegidos.isEmpty()) return;
    const QTableWidgetItem* item = NGAtlas->item(elegidos.first()->row(), CSeccion);
    if (item) Mapa->resaltar(item->text());
}

// The number is padded to four digits: "12" and "00012" both become "0012", while 12345 stays
// "12345". Inputs such as "abc", "0" or "-3" get a warning. Before any query `filas_` is empty, so
// the message asks for the query first; after one, it names the area.
void TFrmAtlas::EdSeccionReturn() {
    QString texto = EdSeccion->text().trimmed();
    if (texto.isEmpty()) return;
    bool numero = false;
    const int n = texto.toInt(&numero);
    if (!numero || n <= 0) {
        mensajes().advertencia(QStringLiteral("Escriba el número de la sección (por ejemplo 123)."));
        return;
    }
    const QString seccion = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    if (!filas_.contains(seccion)) {
        mensajes().advertencia(consultado_ ? QStringLiteral("La sección %1 no está en el mapa de %2.")
                                                 .arg(seccion, vista_.area)
                                           : QStringLiteral("Pulse primero «Ejecutar Consulta»."));
        return;
    }
    elegirSeccion(seccion);
    NGAtlas->setFocus();
}

// The section is selected first. Its file card then opens even when the section is not in the
// table, because `elegirSeccion` simply ignores it.
void TFrmAtlas::abrirFicha(const QString& seccion) {
    if (seccion.isEmpty()) return;
    elegirSeccion(seccion);
    ficha::abrir(seccion);
}

// `currentRow` is the row as it is displayed, so this works after the user sorts.
void TFrmAtlas::fichaDeLaFila() {
    const QTableWidgetItem* item = NGAtlas->item(NGAtlas->currentRow(), CSeccion);
    if (item) abrirFicha(item->text());
}

// The page is written inside `espera::aparte` from the shared `vista_`, and `terminar` runs only
// after writing returns.
void TFrmAtlas::tfXPButton2Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(atlas::plantilla(), atlas::archivoPagina(), &barra);
    espera::aparte([&] { atlas::escribirPagina(reporte, vista_); });  // every section of the state
    reporte.terminar();
}

// The workbook is filled from `vista_` under a progress bar beneath the button, and the result of
// `exportar` is kept in `Excel`.
void TFrmAtlas::tfXPButton4Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    espera::aparte([&] { atlas::llenarLibro(libro, vista_); });
    Excel = libro.exportar(QStringLiteral("Atlas Electoral"));
}

// The suggested name comes from the output context set by `mostrarConsulta`. An empty path means
// the user cancelled, and every caller returns on it.
QString TFrmAtlas::elegirRuta(const FormatoArchivo& formato) {
    return elegirArchivoGuardar(this, formato, contexto_salida::de(this).nombreArchivo());
}

void TFrmAtlas::guardarCsv() {
    const QString ruta = elegirRuta(formato_archivo::csv());
    if (ruta.isEmpty()) return;
    espera::aparte([&] { atlas::escribirCsv(ruta, vista_); });
    ultimoArchivo_ = ruta;
}

void TFrmAtlas::guardarGeoJson() {
    const QString ruta = elegirRuta(formato_archivo::geojson());
    if (ruta.isEmpty()) return;
    // GeoJSON and GeoPackage make the same `escribirCapa` call; only the path chosen under each
    // format's filter differs.
    atlas::escribirCapa(ruta, vista_);
    ultimoArchivo_ = ruta;
}

void TFrmAtlas::guardarGeoPackage() {
    const QString ruta = elegirRuta(formato_archivo::geopackage());
    if (ruta.isEmpty()) return;
    atlas::escribirCapa(ruta, vista_);
    ultimoArchivo_ = ruta;
}

// The municipality comes from the current choices, not from the last query: a municipality above 0
// gives one PDF section, and 0 gives all municipalities 1..kMunicipios. The finished PDF is then
// opened.
void TFrmAtlas::tfXPButton7Click() {
    const QString ruta = elegirRuta(formato_archivo::pdf());
    if (ruta.isEmpty()) return;
    const atlas::Consulta c = consulta();
    QVector<int> municipios;
    if (c.municipio > 0)
        municipios << c.municipio;
    else
        for (int m = 1; m <= catalogos::kMunicipios; ++m) municipios << m;
    ProgresoBarra barra = progresoBajo(tfXPButton7);
    atlas_pdf::escribir(ruta, municipios, {c.eleccion, c.ano, c.anoComparado, c.partido}, &barra);
    ultimoArchivo_ = ruta;
    abrirConShell(ruta);
}

// The suggested folder name is "Datos abiertos" plus today's ISO date. The export uses neither the
// choices nor `vista_`.
void TFrmAtlas::tfXPButton8Click() {
    const QString ruta = elegirArchivoGuardar(this, formato_archivo::carpeta(),
                                              nombreArchivo({QStringLiteral("Datos abiertos"), QDate::currentDate().toString(Qt::ISODate)}));
    if (ruta.isEmpty()) return;
    ProgresoBarra barra = progresoBajo(tfXPButton8);
    const QStringList archivos = datos_abiertos::exportar(ruta, &barra);
    ultimoArchivo_ = ruta;
    mensajes().informacion(QStringLiteral("Los datos abiertos quedaron en la carpeta %1 (%2 archivos; léase LEAME.md).")
                               .arg(ruta)
                               .arg(archivos.size()));
}
