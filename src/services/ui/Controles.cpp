/*
 * Provides read-only text grids filled from and read back as rows, and a header that paints emblem
 * pictures in place of captions. ColumnaFija is a second view that shares the grid's model and
 * selection model. It is placed as a child over the grid's left edge and shows column 0 only. It
 * follows the grid through signals and an event filter, and snaps the grid's sideways scrolling to
 * column starts. The grid must have its model before ColumnaFija is built, since the model is
 * taken once in the constructor.
 */
#include "services/ui/Controles.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include "services/Programa.h"
#include "services/ui/ColumnaRejilla.h"

namespace pantalla {

void prepararRejilla(QTableWidget* rejilla, int alturaFila, int alturaCabecera) {
    rejilla::configurarVista(rejilla, alturaFila, alturaCabecera);
    rejilla->setAlternatingRowColors(false);
}

void llenarRejilla(QTableWidget* rejilla, const FilasTexto& filas) {
    // Updates are off while filling, so the grid repaints once at the end instead of per cell.
    rejilla->setUpdatesEnabled(false);
    // Deletes the old items but keeps the column count and headers.
    rejilla->clearContents();
    rejilla->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const QStringList& fila = filas.at(r);
        // Texts beyond the grid's columns are dropped; a short row leaves its later cells without
        // an item.
        for (int c = 0; c < fila.size() && c < rejilla->columnCount(); ++c) {
            auto* celda = new QTableWidgetItem(fila.at(c));
            // The first column (names) stays left-aligned, and every other column is aligned right
            // as figures.
            if (c > 0) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rejilla->setItem(r, c, celda);
        }
    }
    rejilla->setUpdatesEnabled(true);
}

FilasTexto textos(const QTableWidget* rejilla) {
    FilasTexto filas;
    filas.reserve(rejilla->rowCount());
    for (int r = 0; r < rejilla->rowCount(); ++r) {
        QStringList fila;
        for (int c = 0; c < rejilla->columnCount(); ++c) {
            const QTableWidgetItem* celda = rejilla->item(r, c);
            // A cell without an item reads as "", so every row has exactly columnCount texts.
            fila << (celda ? celda->text() : QString());
        }
        filas << fila;
    }
    return filas;
}

CabeceraEmblemas::CabeceraEmblemas(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CabeceraEmblemas::paintSection(QPainter* pintor, const QRect& rect, int seccion) const {
    // A section past the end of the list, or one with a null emblem, gets the normal caption.
    const QPixmap imagen = seccion < emblemas_.size() ? emblemas_.at(seccion) : QPixmap();
    if (imagen.isNull()) {
        QHeaderView::paintSection(pintor, rect, seccion);
        return;
    }
    // The section's frame and background without its caption, then the emblem.
    pintor->save();
    QStyleOptionHeader opcion;
    initStyleOption(&opcion);
    opcion.rect = rect;
    opcion.section = seccion;
    style()->drawControl(QStyle::CE_HeaderSection, &opcion, pintor, this);
    // Three pixels of margin on each side. boundedTo keeps the emblem from being enlarged: a 40×40
    // emblem in a 100×30 section is fitted into 40×24, which gives 24×24.
    const QSize espacio = rect.size() - QSize(6, 6);
    const QPixmap escalada = imagen.scaled(espacio.boundedTo(imagen.size()), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    pintor->drawPixmap(rect.center() - QPoint(escalada.width() / 2, escalada.height() / 2), escalada);
    pintor->restore();
}

// Being a child of the grid, it is drawn inside the grid, over its left edge.
ColumnaFija::ColumnaFija(QTableView* vista) : QTableView(vista), rejilla_(vista) {
    setObjectName(rejilla_->objectName() + QStringLiteral("Fija"));
    setModel(rejilla_->model());
    // With a shared selection model, a row picked in either view is selected in both.
    setSelectionModel(rejilla_->selectionModel());
    rejilla::configurarVista(this, rejilla_->verticalHeader()->defaultSectionSize(),
                             rejilla_->horizontalHeader()->height());
    setFocusPolicy(Qt::NoFocus);  // the keys go to the grid itself
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(rejilla_->textElideMode());
    // Keeps the grid's scrolled cells beneath this view, so the names cover them.
    rejilla_->viewport()->stackUnder(this);
    // A right click on the names is one on the grid: its context menu, at the same row.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, rejilla_, [this](const QPoint& punto) {
        // The point is mapped through global coordinates into the grid's viewport, so the grid's
        // handler sees the same row.
        emit rejilla_->customContextMenuRequested(rejilla_->viewport()->mapFromGlobal(viewport()->mapToGlobal(punto)));
    });

    // Two-way link between the scroll bars. It does not loop, because setValue with the current
    // value emits no valueChanged.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, rejilla_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(rejilla_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    // A change in the grid's first-column width must resize this view.
    connect(rejilla_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int columna) {
        if (columna == 0) ajustar();
    });
    // Widening the names here widens them in the grid behind.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int columna, int, int ancho) {
        if (columna == 0 && ancho != rejilla_->columnWidth(0)) rejilla_->setColumnWidth(0, ancho);
    });
    // New columns arrive visible here, so they must be hidden again.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &ColumnaFija::ajustar);
    // Pixel scrolling lets alinearDesplazamiento land on the exact offset where a column starts.
    rejilla_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);  // offsets aligned here, not per item
    QScrollBar* lateral = rejilla_->horizontalScrollBar();
    connect(lateral, &QAbstractSlider::valueChanged, this, &ColumnaFija::alinearDesplazamiento);
    connect(lateral, &QAbstractSlider::rangeChanged, this, [this](int, int maximo) { alinearTope(maximo); });
    rejilla_->installEventFilter(this);
    // Initial layout; from then on it follows the resize and layout events caught in eventFilter.
    ajustar();
}

bool ColumnaFija::eventFilter(QObject* objeto, QEvent* evento) {
    // Only watches the grid; every event still goes on to the grid.
    if (objeto == rejilla_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest)) ajustar();
    return QTableView::eventFilter(objeto, evento);
}

void ColumnaFija::ajustar() {
    // Hides every column but the first, rerun each time because the model's columns can change.
    for (int c = 0; c < model()->columnCount(); ++c) setColumnHidden(c, c != 0);
    setColumnWidth(0, rejilla_->columnWidth(0));
    const int marco = rejilla_->frameWidth();
    const int izquierda = rejilla_->verticalHeader()->isVisible() ? rejilla_->verticalHeader()->width() : 0;
    // Placed inside the grid's frame, right of a visible row header. Its height is the header plus
    // the viewport, so the horizontal scroll bar stays uncovered.
    setGeometry(marco + izquierda, marco, rejilla_->columnWidth(0),
                rejilla_->horizontalHeader()->height() + rejilla_->viewport()->height());
    // Re-syncs the rows after a geometry change.
    verticalScrollBar()->setValue(rejilla_->verticalScrollBar()->value());
}

int ColumnaFija::alineado(int valor, bool haciaAdelante) const {
    const QHeaderView* columnas = rejilla_->horizontalHeader();
    const int nombres = rejilla_->columnWidth(0);
    int anterior = 0;
    for (int c = 1; c < columnas->count(); ++c) {
        if (columnas->isSectionHidden(c)) continue;
        // The scroll offset at which column c sits right beside the names. With names 120 wide and
        // columns of 80, columns 1, 2 and 3 start at 0, 80 and 160.
        const int inicio = columnas->sectionPosition(c) - nombres;
        // With those starts, 100 moving forward gives 160 and moving backward gives 80; 80 gives
        // 80 either way.
        if (inicio == valor || (inicio > valor && haciaAdelante)) return inicio;
        if (inicio > valor) return anterior;
        anterior = inicio;
    }
    // Past the last column, the last start; with no visible column beyond the names, 0.
    return anterior;
}

void ColumnaFija::alinearDesplazamiento(int valor) {
    // The direction comes from the last snapped offset. Setting `destino` re-enters this slot,
    // which then keeps it because it is already a column start.
    const int destino = alineado(valor, valor > desplazamiento_);
    desplazamiento_ = destino;
    if (destino != valor) rejilla_->horizontalScrollBar()->setValue(destino);
}

void ColumnaFija::alinearTope(int maximo) {
    // Room to bring the last column whole into view, beside the names.
    const int tope = alineado(maximo, true);
    if (tope > maximo) rejilla_->horizontalScrollBar()->setMaximum(tope);
}

QPixmap emblema(const QString& encabezado) {
    // Resolved by rutaPrograma. A heading with no file loads a null pixmap, and CabeceraEmblemas
    // then draws the caption.
    return QPixmap(rutaPrograma(QStringLiteral("images\\emblemas\\") + encabezado + QStringLiteral(".png")));
}

}  // namespace pantalla
