/*
 * Builds a form that compares one party's results across the years of an election kind, with one
 * row per municipality plus the state total. Three grids, one per kind, are built up front and
 * stored in Rejillas by kind, and only the grid of TipoEleccion is shown. Ejecutar stores the
 * chosen kind and party, fills the grid with the names, opens the comparison on Qgob, fills the
 * grid through comparativo::calcular and then colours it. A strip of year captions above the grid
 * is moved again whenever the columns resize, the grid scrolls or the form resizes. Print, export
 * and chart read the stored kind and party and the grid's texts, and the chart also reads the
 * query that is still open.
 */
#include "comparisons/ui/TFrmComparativo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/TDatos.h"
#include "services/Colores.h"
#include "services/Guardia.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/Controles.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/TFrmGrafica2.h"

using catalogos::Eleccion;

TFrmComparativo::TFrmComparativo(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmComparativo"), QStringLiteral("Comparativo de Resultados"));
    construir();
}

void TFrmComparativo::construir() {
    // From top to bottom: the selector and button row, the party logo, the strip of year captions,
    // then the three grids, of which at most one is visible.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    auto* fila = new QHBoxLayout;
    FCBEleccion = pantalla::selectorEleccion(this, fila, 170);
    FCBFuerzas = pantalla::selector(this, fila, "Label2", QStringLiteral("Fuerza Política"), "FCBFuerzas",
                                    QStringLiteral("Seleccione la Fuerza Política a comparar"),
                                    comparativo::fuerzasIniciales(), 170);
    fila->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmComparativo::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmComparativo::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmComparativo::tfXPButton2Click);
    tfXPButton3 = pantalla::boton(this, "tfXPButton3", Accion::Grafica, this, &TFrmComparativo::tfXPButton3Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    // The row follows the actions, not the button numbers: run, export, print, chart, back.
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton3, tfXPButton5}) fila->addWidget(b);
    capa->addLayout(fila);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(64);
    capa->addWidget(Image1);

    // The year captions sit over their blocks of four columns (see colocarAnos).
    TiraAnos = new QWidget(this);
    TiraAnos->setObjectName(QStringLiteral("TiraAnos"));
    TiraAnos->setFixedHeight(22);
    capa->addWidget(TiraAnos);
    // Pointers to the six caption members let one loop create each label and store it in its
    // member. Each label's text is its name without the two-letter prefix, so "LA1997" gives
    // "1997". Every caption stays hidden until PrepararRejilla chooses the years of the kind.
    QLabel** etiquetas[] = {&LA1997, &LA2000, &LA2003, &LA2006, &LA2009, &LA2012};
    const char* const nombres[] = {"LA1997", "LA2000", "LA2003", "LA2006", "LA2009", "LA2012"};
    for (int i = 0; i < 6; ++i) {
        auto* etiqueta = new QLabel(QString::fromLatin1(nombres[i]).mid(2), TiraAnos);
        etiqueta->setObjectName(QLatin1String(nombres[i]));
        etiqueta->setAlignment(Qt::AlignCenter);
        QFont letra = etiqueta->font();
        letra.setBold(true);
        etiqueta->setFont(letra);
        etiqueta->hide();
        *etiquetas[i] = etiqueta;
    }

    // Each call also registers its grid in Rejillas under its kind, which is how rejilla(kind)
    // finds it.
    NGG = construirRejilla(Eleccion::Gobernador, QStringLiteral("NGG"));
    NGD = construirRejilla(Eleccion::Diputados, QStringLiteral("NGD"));
    NGA = construirRejilla(Eleccion::Ayuntamientos, QStringLiteral("NGA"));
    for (QTableWidget* r : {NGG, NGD, NGA}) capa->addWidget(r, 1);
    capa->addStretch();

    // Changing the kind only refills the party list. The query runs on Ejecutar alone, so the grid
    // keeps showing the last execution until then.
    conectar(FCBEleccion, &QComboBox::currentIndexChanged, this, &TFrmComparativo::FCBEleccionChange);
    pantalla::ordenTabulacion({FCBEleccion, FCBFuerzas, tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton3, tfXPButton5});
    setSalidas({tfXPButton2, tfXPButton4, tfXPButton3});
}

// Builds one kind's grid. Column 0 names the municipality, and each following block of four
// columns holds one year's L.N., V.E., V.R. and %. Titles are written for (columnas - 1) / 4
// blocks, so 13 columns give three year blocks.
QTableWidget* TFrmComparativo::construirRejilla(Eleccion eleccion, const QString& nombre) {
    const int columnas = comparativo::columnas(eleccion);
    auto* r = new QTableWidget(0, columnas, this);
    r->setObjectName(nombre);
    pantalla::prepararRejilla(r, 24, 26);
    menu_rejilla::adjuntar(r);
    QStringList titulos{QStringLiteral("Municipio")};
    for (int b = 0; b < (columnas - 1) / 4; ++b)
        titulos << QStringLiteral("L.N.") << QStringLiteral("V.E.") << QStringLiteral("V.R.") << QStringLiteral("%");
    r->setHorizontalHeaderLabels(titulos);
    // Each block's captions in full, with its year, for screen readers and open data.
    const QVector<int>& anos = catalogos::anos(eleccion);
    // Column c gets its caption followed by the year of block (c - 1) / 4. For example, column 6
    // is in block 1 and reads "V.E." followed by the second year. When the kind has fewer years
    // than blocks, QVector::value gives 0.
    for (int c = 1; c < columnas; ++c)
        r->horizontalHeaderItem(c)->setData(Qt::AccessibleTextRole,
                                            titulos.at(c) + QLatin1Char(' ') + QString::number(anos.value((c - 1) / 4)));
    // The year columns share the width equally. Only the names column can be resized by hand, and
    // it starts at 110 pixels.
    r->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    r->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    r->setColumnWidth(0, 110);
    // Twenty-four figures side by side: a compact font keeps the state's
    // totals (seven digits and separators) whole.
    QFont letra = r->font();
    letra.setPointSize(8);
    r->setFont(letra);
    r->setTextElideMode(Qt::ElideNone);
    // The bold "Total" row must fit too: on a narrow screen the grid scrolls
    // sideways instead of cutting the leading digits of the state's totals.
    QFont negrita = letra;
    negrita.setBold(true);
    // Stretching never shrinks a section below the bold width of "9,999,999" plus 12 pixels of
    // padding. When the columns no longer fit, a horizontal scroll bar appears instead.
    r->horizontalHeader()->setMinimumSectionSize(QFontMetrics(negrita).horizontalAdvance(QStringLiteral("9,999,999")) + 12);
    // The header takes the kind's colour, and the grid lines and the selection take the shade
    // aclarar gives at 0.5.
    const QColor color = colorEleccion(eleccion);
    r->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; selection-background-color: %2; }"
                                    "QHeaderView::section { background: %2; color: white; font-weight: bold;"
                                    " border: 1px solid %1; }")
                         .arg(aclarar(color, 0.5).name(), color.name()));
    // Scrolled sideways to the last years, every row keeps its municipality's name in view.
    new pantalla::ColumnaFija(r);
    Rejillas[int(eleccion)] = r;
    // The grid stays hidden until an execution fills it, and colocarAnos does nothing for a hidden
    // grid.
    r->hide();
    // A resize or scroll in any of the three grids moves the captions again, always measured
    // against the grid of TipoEleccion.
    connect(r->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { colocarAnos(); });
    connect(r->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocarAnos(); });
    return r;
}

// Places each year caption over its block of four columns in the visible grid. desplazamiento is
// the x of the grid's content inside its frame, in the strip's coordinates, and
// columnViewportPosition adds the block's scrolled offset. Take desplazamiento 5 and a names
// column of 110 pixels: finNombres is 115. A block at viewport -50 and 240 pixels wide then spans
// -45 to 194, and its caption is trimmed to 115 to 194.
void TFrmComparativo::colocarAnos() {
    const QTableWidget* r = rejilla(TipoEleccion);
    if (!r || r->isHidden()) return;
    QLabel* etiquetas[] = {LA1997, LA2000, LA2003, LA2006, LA2009, LA2012};
    const int desplazamiento = r->mapTo(this, QPoint(r->frameWidth(), 0)).x() - TiraAnos->x();
    // A block scrolled under the fixed names column shows its caption over what remains of it.
    const int finNombres = desplazamiento + r->columnWidth(0);
    for (int b = 0; b < 6; ++b) {
        const int columna = 1 + 4 * b;
        // When a grid has fewer than six blocks, the loop stops at the first block that is
        // missing. The labels after it keep their geometry, and PrepararRejilla hides those of
        // Gobernador.
        if (columna >= r->columnCount()) break;
        int ancho = 0;
        for (int c = columna; c < columna + 4; ++c) ancho += r->columnWidth(c);
        QRect caja(desplazamiento + r->columnViewportPosition(columna), 0, ancho, TiraAnos->height());
        caja.setLeft(std::max(caja.left(), finNombres));
        // A block wholly under the names column leaves its left edge past its right edge. The box
        // is then invalid, and the caption gets an empty geometry.
        etiquetas[b]->setGeometry(caja.isValid() ? caja : QRect());
    }
}

void TFrmComparativo::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // Moves the captions again after every resize of the form, once the base class has handled the
    // event.
    colocarAnos();
}

void TFrmComparativo::FormShow() { tfXPButton1->setEnabled(true); }

// Qgob stays open while the form is up because the chart reads it again; it is closed only here
// and when a result is emptied.
void TFrmComparativo::FormClose() {
    if (Datos()) Datos()->Qgob->Close();
}

void TFrmComparativo::FCBEleccionChange(int indice) {
    // indice is -1 while the combo is emptied. Otherwise the party list becomes the kind's list
    // with its first party chosen, so the party index refers to that list.
    if (indice < 0) return;
    FCBFuerzas->clear();
    FCBFuerzas->addItems(comparativo::fuerzas(Eleccion(indice)));
    FCBFuerzas->setCurrentIndex(0);
}

void TFrmComparativo::tfXPButton1Click() {
    // Report, workbook and chart only of a comparison shown whole.
    consultar([this] {
        // The choices are stored before PrepararRejilla, which reads IndiceFuerza and NombreFuerza
        // for the logo. qMax turns the -1 of an empty combo into 0.
        TipoEleccion = Eleccion(qMax(0, FCBEleccion->currentIndex()));
        IndiceFuerza = qMax(0, FCBFuerzas->currentIndex());
        NombreFuerza = FCBFuerzas->currentText();
        NombreEleccion = FCBEleccion->currentText();
        PrepararRejilla(TipoEleccion);
        LlenarComparativo();
        contexto_salida::fijar(this, {QStringLiteral("Comparativo de Resultados"),
                                      {{QStringLiteral("Elección"), NombreEleccion}, {QStringLiteral("Partido"), NombreFuerza}}});
    });
}

// A failed query leaves the names alone in the grid and nothing to print.
void TFrmComparativo::vaciarResultado() {
    // Closing the query as well makes filasConsulta return no rows, so the chart finds nothing of
    // the failed execution.
    if (Datos()) Datos()->Qgob->Close();
    pantalla::llenarRejilla(rejilla(TipoEleccion), comparativo::calcular(TipoEleccion, {}));
}

void TFrmComparativo::PrepararRejilla(Eleccion eleccion) {
    // A missing logo leaves the picture empty; the comparison still runs.
    const QPixmap logo(rutaPrograma(comparativo::imagenFuerza(eleccion, IndiceFuerza)));
    Image1->setPixmap(logo);
    // The party's name goes into the accessible name and the tooltip, because otherwise only the
    // picture identifies the party.
    Image1->setAccessibleName(NombreFuerza);
    Image1->setToolTip(NombreFuerza);

    for (QTableWidget* r : {NGG, NGD, NGA}) r->hide();
    // The municipality names and "Total" alone, until the query fills the rest.
    pantalla::llenarRejilla(rejilla(eleccion), comparativo::calcular(eleccion, {}));

    // Gobernador shows three captions, reading 1997, 2003 and 2009. The other kinds show all six,
    // from 1997 to 2012, which is why LA2000 and LA2003 get their texts set every time.
    const bool gobernador = eleccion == Eleccion::Gobernador;
    for (QLabel* l : {LA1997, LA2000, LA2003}) l->show();
    LA2000->setText(gobernador ? QStringLiteral("2003") : QStringLiteral("2000"));
    LA2003->setText(gobernador ? QStringLiteral("2009") : QStringLiteral("2003"));
    for (QLabel* l : {LA2006, LA2009, LA2012}) l->setVisible(!gobernador);
}

// Copies every record of the open Qgob into FilaResultado values, looking up each column by name
// once. An inactive query gives an empty list. vr is kept as trimmed text, and the other fields
// are converted to numbers. Both the grid fill and the chart call this, and each reads the same
// open query.
QVector<comparativo::FilaResultado> TFrmComparativo::filasConsulta() const {
    const TQuery* q = Datos()->Qgob;
    QVector<comparativo::FilaResultado> filas;
    if (!q->Active()) return filas;
    const int ano = q->columna(QStringLiteral("ano")), municipio = q->columna(QStringLiteral("municipio")),
              ln = q->columna(QStringLiteral("ln")), ve = q->columna(QStringLiteral("ve")),
              vr = q->columna(QStringLiteral("vr")), porcentaje = q->columna(QStringLiteral("porcentaje")),
              vrn = q->columna(QStringLiteral("vrn"));
    filas.reserve(q->RecordCount());
    for (int r = 0; r < q->RecordCount(); ++r) {
        comparativo::FilaResultado f;
        f.ano = q->valor(r, ano).toInt();
        f.municipio = q->valor(r, municipio).toInt();
        f.ln = q->valor(r, ln).toDouble();
        f.ve = q->valor(r, ve).toDouble();
        f.vr = q->valor(r, vr).toString().trimmed();
        f.porcentaje = q->valor(r, porcentaje).toDouble();
        f.vrn = q->valor(r, vrn).toDouble();
        filas << f;
    }
    return filas;
}

void TFrmComparativo::LlenarComparativo() {
    // Opens the comparison for the stored kind and party and leaves it open, because
    // MostrarGrafica reads these rows again.
    Datos()->Qgob->abrir(comparativo::sqlComparativo(TipoEleccion, IndiceFuerza));

    const concentrado::Filas rejillaCalculada = comparativo::calcular(TipoEleccion, filasConsulta());
    QTableWidget* r = rejilla(TipoEleccion);
    pantalla::llenarRejilla(r, rejillaCalculada);
    // Blocks of four columns alternate in two shades of the kind's colour.
    const QColor color = colorEleccion(TipoEleccion);
    const QBrush claro(aclarar(color, 0.88)), medio(aclarar(color, 0.72));
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < r->columnCount(); ++c) {
            QTableWidgetItem* celda = r->item(f, c);
            if (!celda) continue;
            // Column 0 and the odd blocks take the darker shade. For example, column 5 is in block
            // (5 - 1) / 4 = 1 and gets medio, while column 9 is in block 2 and gets claro.
            celda->setBackground(c == 0 || ((c - 1) / 4) % 2 == 1 ? medio : claro);
            // Only the row at comparativo::kFilaTotal is made bold.
            if (f == comparativo::kFilaTotal) {
                QFont letra = celda->font();
                letra.setBold(true);
                celda->setFont(letra);
            }
        }
    r->show();
    // Selecting row 0 gives the chart a municipality even when the user picks no row.
    r->selectRow(0);
    r->setFocus();
    // The captions are placed only now, because colocarAnos skips hidden grids and this grid has
    // just been shown.
    colocarAnos();
}

void TFrmComparativo::tfXPButton2Click() {
    Reporte reporte(comparativo::plantillaReporte(), comparativo::archivoReporte());
    // Prints the texts the grid holds through the comparison's template, using the kind and party
    // of the last execution. terminar completes the page.
    comparativo::escribirReporte(reporte, TipoEleccion, IndiceFuerza, pantalla::textos(rejilla(TipoEleccion)));
    reporte.terminar();
}

void TFrmComparativo::tfXPButton4Click() {
    // Lets pending events run before the progress bar appears under the export button.
    QCoreApplication::processEvents();
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    comparativo::llenarLibro(libro, TipoEleccion, NombreFuerza, pantalla::textos(rejilla(TipoEleccion)));
    // The exported workbook's path is kept in Excel for libroExportado. The title joins the kind
    // and the party after "Comparativo ".
    Excel = libro.exportar(QStringLiteral("Comparativo ") + NombreEleccion + QLatin1Char(' ') + NombreFuerza);
}

void TFrmComparativo::tfXPButton3Click() {
    TFrmGrafica2 grafica(this);
    MostrarGrafica(grafica, NombreEleccion);
}

void TFrmComparativo::MostrarGrafica(TFrmGrafica2& grafica, const QString& eleccion) {
    // The chart type is the position of the stored kind's text in eleccionesMayusculas. A text
    // that is not found gives -1, which falls back to 0.
    const int tipo = int(qMax<qsizetype>(0, catalogos::eleccionesMayusculas().indexOf(eleccion)));
    GraficaBarras* chart = grafica.grafica(tipo);
    grafica.mostrarSolo(tipo);
    const int fila = rejilla(TipoEleccion)->currentRow();
    // Rows 0 to kMunicipios - 1 are municipalities, and row fila is municipality fila + 1 in the
    // catalogue. Any other row, including -1 for no selection, adds no bars.
    const bool municipio = fila >= 0 && fila < catalogos::kMunicipios;
    chart->Clear();
    chart->setTitulo(comparativo::tituloGrafica(Eleccion(tipo), NombreFuerza));
    if (municipio) {
        // One bar per year (series) for the selected municipality; the "Total"
        // row, or no row, leaves the series without bars.
        const QVector<double> valores = comparativo::valoresGrafica(Eleccion(tipo), filasConsulta(), fila + 1);
        // A bar is added only for series that both the chart and valoresGrafica have. Six series
        // and three values draw three bars.
        for (int serie = 0; serie < chart->SeriesCount() && serie < valores.size(); ++serie) {
            chart->AddPoint(serie, 0, catalogos::municipio(fila + 1));
            chart->setValor(serie, 0, valores.at(serie));
        }
    }
    // The chart dialog runs modally and is destroyed when this method returns.
    grafica.exec();
}
