/*
 * The profitability grid's model, coloured header and group band: the model keeps the rows, hands
 * sorting to `rentabilidad::ordenarFilas` and remembers the sorted column so `data` can shade it.
 * The header asks `colorColumnaRentabilidad` for each section's fill and the model for its
 * caption. The band keeps one label per group over the grid's columns and moves them whenever the
 * header resizes or the grid scrolls horizontally.
 */
#include "profitability/ui/RejillaRentabilidad.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include "services/Colores.h"

using rentabilidad::kColumnasRejilla;

// New rows drop the earlier sort's shading (`columnaOrden_` back to -1), and the reset makes views
// forget every old row and index.
void ModeloRentabilidad::setFilas(rentabilidad::Filas filas) {
    beginResetModel();
    filas_ = std::move(filas);
    columnaOrden_ = -1;
    endResetModel();
}

int ModeloRentabilidad::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(filas_.size()); }

int ModeloRentabilidad::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : kColumnasRejilla; }

QVariant ModeloRentabilidad::data(const QModelIndex& indice, int rol) const {
    // Indexes past the rows give an empty value for every role.
    if (!indice.isValid() || indice.row() >= filas_.size()) return {};
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return filas_.at(indice.row()).value(indice.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(indice.column() == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The sorted column a shade darker.
        if (indice.column() == columnaOrden_) return QColor(226, 226, 226);
        break;
    default: break;
    }
    return {};
}

QVariant ModeloRentabilidad::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= kColumnasRejilla) return {};
    static const QStringList titulos = rentabilidad::titulosRejilla();
    if (rol == Qt::DisplayRole) return titulos.at(seccion);
    // The accessible header of each score column adds its election's name to the caption; column
    // 0, the section, keeps only its caption.
    if (rol == Qt::AccessibleTextRole && seccion > 0) {
        static const QStringList tipos{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                       QStringLiteral("Ayuntamientos")};
        // The kind's enum value indexes `tipos`, so these three names must stay in the enum's
        // order.
        return titulos.at(seccion) + QLatin1Char(' ') + tipos.at(int(rentabilidad::eleccionDeColumna(seccion)));
    }
    return {};
}

// A column outside the grid, -1 included, leaves the rows and the shading as they were.
void ModeloRentabilidad::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= kColumnasRejilla) return;
    // A layout change rather than a reset, since only the order of the same rows changes.
    emit layoutAboutToBeChanged();
    rentabilidad::ordenarFilas(filas_, columna, orden == Qt::AscendingOrder);
    columnaOrden_ = columna;
    emit layoutChanged();
}

QColor colorColumnaRentabilidad(int columna) {
    if (columna == 0) return Qt::black;
    // Governor and deputies columns get their own colour; councils, and any kind not listed, fall
    // to the colour after the switch.
    switch (rentabilidad::eleccionDeColumna(columna)) {
    case catalogos::Eleccion::Gobernador: return QColor(128, 128, 128);
    case catalogos::Eleccion::Diputados: return QColor(128, 0, 0);
    case catalogos::Eleccion::Ayuntamientos: break;
    }
    return colorTColor(4227200);
}

CabeceraRentabilidad::CabeceraRentabilidad(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
}

void CabeceraRentabilidad::paintSection(QPainter* pintor, const QRect& rect, int seccion) const {
    pintor->save();
    const QColor color = colorColumnaRentabilidad(seccion);
    pintor->fillRect(rect, color);
    pintor->setPen(color.lighter(160));
    pintor->drawLine(rect.topRight(), rect.bottomRight());
    QFont negrita = font();
    negrita.setBold(true);
    pintor->setFont(negrita);
    pintor->setPen(Qt::white);
    QRect texto = rect;
    // The arrow points up for ascending order, and the caption's rectangle loses those 10 px so
    // the centred text clears it.
    if (isSortIndicatorShown() && sortIndicatorSection() == seccion) {
        // A small arrow at the right names the order.
        const int x = rect.right() - 10, y = rect.center().y();
        const bool sube = sortIndicatorOrder() == Qt::AscendingOrder;
        const QPolygon flecha{QPoint(x - 4, sube ? y + 2 : y - 2), QPoint(x + 4, sube ? y + 2 : y - 2),
                              QPoint(x, sube ? y - 3 : y + 3)};
        pintor->setBrush(Qt::white);
        pintor->drawPolygon(flecha);
        texto.adjust(0, 0, -10, 0);
    }
    // Without a model the section is filled but left without a caption.
    pintor->drawText(texto, Qt::AlignCenter, model() ? model()->headerData(seccion, Qt::Horizontal).toString() : QString());
    pintor->restore();
}

BandaGrupos::BandaGrupos(QTableView* rejilla, const QVector<Grupo>& grupos, QWidget* padre)
    : QWidget(padre), rejilla_(rejilla), grupos_(grupos) {
    setFixedHeight(24);
    for (const Grupo& g : grupos_) {
        auto* etiqueta = new QLabel(g.titulo, this);
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setAutoFillBackground(true);
        etiqueta->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; border-right: 1px solid white; }")
                .arg(g.color.name()));
        etiquetas_ << etiqueta;
    }
    QHeaderView* cabecera = rejilla_->horizontalHeader();
    // Any of these three signals can move the columns, so each one places the labels again.
    connect(cabecera, &QHeaderView::sectionResized, this, [this] { colocar(); });
    connect(cabecera, &QHeaderView::geometriesChanged, this, [this] { colocar(); });
    connect(rejilla_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocar(); });
}

QString BandaGrupos::titulo(int grupo) const { return grupo >= 0 && grupo < grupos_.size() ? grupos_.at(grupo).titulo : QString(); }

void BandaGrupos::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    colocar();
}

void BandaGrupos::colocar() {
    const QHeaderView* cabecera = rejilla_->horizontalHeader();
    // The viewport's left edge, mapped into the band's own coordinates through global ones, so the
    // band may sit under a different parent than the grid.
    const int origen = mapFromGlobal(rejilla_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int i = 0; i < grupos_.size(); ++i) {
        const Grupo& g = grupos_.at(i);
        // Viewport positions already include the scroll. A group spans from its first column's
        // left edge to its last column's right edge; e.g. `desde` at 40 and `hasta` at 100 with
        // size 60 give a label 120 px wide.
        const int izquierda = origen + cabecera->sectionViewportPosition(g.desde);
        const int derecha = origen + cabecera->sectionViewportPosition(g.hasta) + cabecera->sectionSize(g.hasta);
        etiquetas_.at(i)->setGeometry(izquierda, 0, derecha - izquierda, height());
    }
}
