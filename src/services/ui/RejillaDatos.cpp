/*
 * Shows a TQuery's rows in a table view and keeps the view's current row and the query's record in
 * step in both directions. ModeloRejillaDatos maps each grid column to a field position and
 * rebuilds that map whenever the source, the columns or the query reset; cells are formatted
 * through the rejilla helpers. A move by the query reaches the view through seguirRegistro, which
 * collects moves and applies the last one once the event loop runs. A move by the user reaches the
 * query through currentChanged, and moviendoDesdeConsulta_ keeps the two directions from echoing
 * each other.
 */
#include "services/ui/RejillaDatos.h"

#include <QHeaderView>
#include <QScrollBar>

#include "data/TDataSource.h"
#include "data/TQuery.h"

// The query's rows seen through the grid's columns. Field positions are
// looked up once per open, so that painting a cell is an index and a format.
class ModeloRejillaDatos : public QAbstractTableModel {
public:
    explicit ModeloRejillaDatos(RejillaDatos* rejilla) : QAbstractTableModel(rejilla), rejilla_(rejilla) {}

    void setFuente(TDataSource* fuente) {
        // The reset brackets the switch, so views never pair rows of the old source with the new
        // field map.
        beginResetModel();
        // Only this model's connections to the old source are removed.
        if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
        fuente_ = fuente;
        if (fuente_) {
            // The source's resets are forwarded, with the field positions looked up again between
            // the two signals, since a reopened query may have different fields.
            connect(fuente_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
            connect(fuente_, &QAbstractItemModel::modelReset, this, [this] {
                buscarCampos();
                endResetModel();
            });
        }
        buscarCampos();
        endResetModel();
    }

    void setColumnas(const QVector<ColumnaRejilla>& columnas) {
        beginResetModel();
        columnas_ = columnas;
        buscarCampos();
        endResetModel();
    }

    void setColores(const QColor& fondo, const QColor& texto) {
        fondo_ = fondo;
        texto_ = texto;
        // Only repainting is needed; with no rows there is nothing to signal.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    TQuery* consulta() const { return fuente_ ? fuente_->DataSet() : nullptr; }

    int rowCount(const QModelIndex& padre = {}) const override {
        const TQuery* q = consulta();
        // A missing or closed query gives zero rows.
        return padre.isValid() || !q || !q->Active() ? 0 : q->RecordCount();
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : int(campos_.size());
    }

    // The column description in force (the automatic ones when the screen gave none).
    const ColumnaRejilla& columna(int c) const { return columnas_.isEmpty() ? automaticas_.at(c) : columnas_.at(c); }

    QVariant valor(int fila, int c) const {
        const int campo = campos_.at(c);
        // A column whose field the open query lacks gives an empty value instead of a read.
        return campo < 0 ? QVariant() : consulta()->valor(fila, campo);
    }

    QString texto(int fila, int c) const { return rejilla::textoCelda(columna(c), valor(fila, c)); }

    QVariant data(const QModelIndex& i, int rol) const override {
        // The row is checked against the query again, since the query may have shrunk since the
        // view asked.
        if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
        const QVariant dato = rejilla::datoCelda(columna(i.column()), valor(i.row(), i.column()), rol,
                                                 rejilla_->imagenes());
        // Colours the column leaves open are the grid's.
        if (!dato.isValid() && rol == Qt::ForegroundRole && texto_.isValid()) return texto_;
        if (!dato.isValid() && rol == Qt::BackgroundRole && fondo_.isValid()) return fondo_;
        return dato;
    }

    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= columnCount()) return {};
        return rejilla::datoTitulo(columna(seccion), rol);
    }

private:
    void buscarCampos() {
        const TQuery* q = consulta();
        const QStringList nombres = q && q->Active() ? q->FieldNames() : QStringList();
        // Automatic columns are built from the field names only while no screen columns are set;
        // with no open query the name list is empty.
        automaticas_ = columnas_.isEmpty() ? rejilla::columnasAutomaticas(nombres) : QVector<ColumnaRejilla>();
        // campos_ holds one entry per column in force, which is why columnCount is its size.
        campos_ = rejilla::posicionesCampos(columnas_.isEmpty() ? automaticas_ : columnas_, nombres);
    }

    RejillaDatos* rejilla_;
    QPointer<TDataSource> fuente_;
    QVector<ColumnaRejilla> columnas_;
    QVector<ColumnaRejilla> automaticas_;
    QVector<int> campos_;  // field position of each column in the open query, -1 when absent
    QColor fondo_, texto_;
};

RejillaDatos::RejillaDatos(const QString& nombre, QWidget* padre)
    : QTableView(padre), modelo_(new ModeloRejillaDatos(this)) {
    setObjectName(nombre);
    rejilla::configurarVista(this);
    setModel(modelo_);
    setItemDelegate(new rejilla::DelegadoImagen(&imagenes_, this));
    // After each reset the widths and hidden columns are applied again, any older pending move is
    // dropped, and the view follows the query's record: RecNo is 1-based, so record 3 selects row
    // 2.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        aplicarColumnas();
        filaPendiente_ = -1;
        if (TQuery* q = DataSet(); q && q->RecNo() > 0) seguirRegistro(q->RecNo() - 1);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) { emit VerticalScroll(valor); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit SortColumn(c); });
}

void RejillaDatos::setDataSource(TDataSource* fuente) {
    // The previous query's record signal is cut first, so the old query no longer moves this grid.
    if (conexionRegistro_) disconnect(conexionRegistro_);
    fuente_ = fuente;
    modelo_->setFuente(fuente);
    // With no query, no record connection is made.
    if (TQuery* q = DataSet())
        conexionRegistro_ = connect(q, &TQuery::registroActual, this, &RejillaDatos::seguirRegistro);
}

TQuery* RejillaDatos::DataSet() const { return fuente_ ? fuente_->DataSet() : nullptr; }

void RejillaDatos::setColumnas(const QVector<ColumnaRejilla>& columnas) { modelo_->setColumnas(columnas); }

void RejillaDatos::setImagenes(const ListaImagenes& lista) {
    imagenes_ = lista;
    // Pictures affect only painting, so a viewport repaint is enough and no model reset is needed.
    viewport()->update();
}

void RejillaDatos::setColores(const QColor& fondo, const QColor& texto) {
    modelo_->setColores(fondo, texto);
    // The palette also colours the empty area below the rows, which the model's colours do not
    // reach.
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, fondo);
    paleta.setColor(QPalette::Text, texto);
    setPalette(paleta);
}

void RejillaDatos::setAlturas(int alturaFila, int alturaCabecera) {
    verticalHeader()->setDefaultSectionSize(alturaFila);
    horizontalHeader()->setFixedHeight(alturaCabecera);
}

void RejillaDatos::aplicarColumnas() {
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const ColumnaRejilla& col = modelo_->columna(c);
        setColumnHidden(c, !col.visible);
        // A hidden column keeps its earlier width.
        if (col.visible) setColumnWidth(c, col.ancho);
    }
}

int RejillaDatos::RowCount() const { return modelo_->rowCount(); }

int RejillaDatos::SelectedRow() const {
    // A move the query asked for but that is not yet applied counts as the selected row, so
    // callers see it at once.
    if (filaPendiente_ >= 0 && filaPendiente_ < RowCount()) return filaPendiente_;
    const QModelIndex actual = currentIndex();
    return actual.isValid() ? actual.row() : -1;
}

void RejillaDatos::SelectFirstRow() { SelectRow(0); }

void RejillaDatos::SelectRow(int fila) {
    if (fila < 0 || fila >= RowCount()) return;
    aplicarRegistro();  // a pending move of the query comes first
    // The current column is kept; with no current cell, the first column is used.
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_->index(fila, columna));
}

QString RejillaDatos::Cells(int columna, int fila) const {
    if (fila < 0 || fila >= RowCount() || columna < 0 || columna >= modelo_->columnCount()) return {};
    // Cells takes the column first, then the row.
    return modelo_->texto(fila, columna);
}

void RejillaDatos::seguirRegistro(int fila) {
    // Several moves before the event loop runs queue a single call, and the latest row wins.
    const bool yaPedido = filaPendiente_ >= 0;
    filaPendiente_ = fila;
    if (!yaPedido) QMetaObject::invokeMethod(this, &RejillaDatos::aplicarRegistro, Qt::QueuedConnection);
}

void RejillaDatos::aplicarRegistro() {
    const int fila = filaPendiente_;
    filaPendiente_ = -1;
    // A row out of range, or one that is already current, is dropped without touching the view.
    if (fila < 0 || fila >= RowCount() || (currentIndex().isValid() && currentIndex().row() == fila)) return;
    // The flag keeps currentChanged from writing the row back to the query and emitting SelectCell
    // for a move the query made.
    moviendoDesdeConsulta_ = true;
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    // The whole row is selected, replacing any earlier selection.
    selectionModel()->setCurrentIndex(modelo_->index(fila, columna),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    moviendoDesdeConsulta_ = false;
}

void RejillaDatos::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    if (!actual.isValid() || moviendoDesdeConsulta_) return;
    filaPendiente_ = -1;  // the user's choice wins over an older move of the query
    // Rows are 0-based and record numbers 1-based, so row 4 sets RecNo 5.
    if (TQuery* q = DataSet()) q->setRecNo(actual.row() + 1);
    emit SelectCell(actual.column(), actual.row());
}
