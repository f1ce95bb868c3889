#include "services/ui/RejillaDatos.h"

#include <QHeaderView>
#include <QScrollBar>

#include "data/TDataSource.h"
#include "data/TQuery.h"
#include "services/Formato.h"

// The query's rows seen through the grid's columns. Field positions are
// looked up once per open, so that painting a cell is an index and a format.
class ModeloRejillaDatos : public QAbstractTableModel {
public:
    explicit ModeloRejillaDatos(RejillaDatos* rejilla) : QAbstractTableModel(rejilla), rejilla_(rejilla) {}

    void setFuente(TDataSource* fuente) {
        beginResetModel();
        if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
        fuente_ = fuente;
        if (fuente_) {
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
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    TQuery* consulta() const { return fuente_ ? fuente_->DataSet() : nullptr; }

    int rowCount(const QModelIndex& padre = {}) const override {
        const TQuery* q = consulta();
        return padre.isValid() || !q || !q->Active() ? 0 : q->RecordCount();
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : int(campos_.size());
    }

    // The column description in force (the automatic ones when the screen gave none).
    const ColumnaRejilla& columna(int c) const { return columnas_.isEmpty() ? automaticas_.at(c) : columnas_.at(c); }

    QVariant valor(int fila, int c) const {
        const int campo = campos_.at(c);
        return campo < 0 ? QVariant() : consulta()->valor(fila, campo);
    }

    QString texto(int fila, int c) const {
        const ColumnaRejilla& col = columna(c);
        const QVariant v = valor(fila, c);
        if (col.imagen) return QString::number(rejilla::numeroImagen(v, col.imagenPorDefecto));
        if (!col.mascara.isEmpty()) return formatearValor(col.mascara, v);
        if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }

    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
        const ColumnaRejilla& col = columna(i.column());
        switch (rol) {
            case Qt::DisplayRole:
                return col.imagen ? QVariant() : QVariant(texto(i.row(), i.column()));
            case Qt::EditRole: return valor(i.row(), i.column());
            case rejilla::RolNumeroImagen:
                return col.imagen ? QVariant(rejilla::numeroImagen(valor(i.row(), i.column()), col.imagenPorDefecto))
                                  : QVariant();
            case Qt::AccessibleTextRole:
            case Qt::ToolTipRole:
                if (!col.imagen) return {};
                return rejilla_->imagenes().nombre(rejilla::numeroImagen(valor(i.row(), i.column()), col.imagenPorDefecto));
            case Qt::TextAlignmentRole: return QVariant::fromValue(col.alineacion);
            case Qt::ForegroundRole:
                if (col.colorTexto.isValid()) return col.colorTexto;
                return texto_.isValid() ? QVariant(texto_) : QVariant();
            case Qt::BackgroundRole:
                if (col.colorFondo.isValid()) return col.colorFondo;
                return fondo_.isValid() ? QVariant(fondo_) : QVariant();
            default: return {};
        }
    }

    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= columnCount()) return {};
        const ColumnaRejilla& col = columna(seccion);
        if (rol == Qt::DisplayRole) return col.titulo;
        if (rol == Qt::DecorationRole && !col.imagenTitulo.isNull()) return col.imagenTitulo;
        if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }

private:
    void buscarCampos() {
        campos_.clear();
        automaticas_.clear();
        const TQuery* q = consulta();
        if (columnas_.isEmpty()) {
            if (!q || !q->Active()) return;
            for (int c = 0; c < q->FieldCount(); ++c) {
                automaticas_.append(ColumnaRejilla::texto(q->FieldNames().at(c), q->FieldNames().at(c), 80));
                campos_.append(c);
            }
            return;
        }
        for (const ColumnaRejilla& col : columnas_) campos_.append(q && q->Active() ? q->FindField(col.campo) : -1);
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
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        aplicarColumnas();
        filaPendiente_ = -1;
        if (TQuery* q = DataSet(); q && q->RecNo() > 0) seguirRegistro(q->RecNo() - 1);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) { emit VerticalScroll(valor); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit SortColumn(c); });
}

void RejillaDatos::setDataSource(TDataSource* fuente) {
    if (conexionRegistro_) disconnect(conexionRegistro_);
    fuente_ = fuente;
    modelo_->setFuente(fuente);
    if (TQuery* q = DataSet())
        conexionRegistro_ = connect(q, &TQuery::registroActual, this, &RejillaDatos::seguirRegistro);
}

TQuery* RejillaDatos::DataSet() const { return fuente_ ? fuente_->DataSet() : nullptr; }

void RejillaDatos::setColumnas(const QVector<ColumnaRejilla>& columnas) { modelo_->setColumnas(columnas); }

void RejillaDatos::setImagenes(const ListaImagenes& lista) {
    imagenes_ = lista;
    viewport()->update();
}

void RejillaDatos::setColores(const QColor& fondo, const QColor& texto) {
    modelo_->setColores(fondo, texto);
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
        if (col.visible) setColumnWidth(c, col.ancho);
    }
}

int RejillaDatos::RowCount() const { return modelo_->rowCount(); }

int RejillaDatos::SelectedRow() const {
    if (filaPendiente_ >= 0 && filaPendiente_ < RowCount()) return filaPendiente_;
    const QModelIndex actual = currentIndex();
    return actual.isValid() ? actual.row() : -1;
}

void RejillaDatos::SelectFirstRow() { SelectRow(0); }

void RejillaDatos::SelectRow(int fila) {
    if (fila < 0 || fila >= RowCount()) return;
    aplicarRegistro();  // a pending move of the query comes first
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_->index(fila, columna));
}

QString RejillaDatos::Cells(int columna, int fila) const {
    if (fila < 0 || fila >= RowCount() || columna < 0 || columna >= modelo_->columnCount()) return {};
    return modelo_->texto(fila, columna);
}

void RejillaDatos::seguirRegistro(int fila) {
    const bool yaPedido = filaPendiente_ >= 0;
    filaPendiente_ = fila;
    if (!yaPedido) QMetaObject::invokeMethod(this, &RejillaDatos::aplicarRegistro, Qt::QueuedConnection);
}

void RejillaDatos::aplicarRegistro() {
    const int fila = filaPendiente_;
    filaPendiente_ = -1;
    if (fila < 0 || fila >= RowCount() || (currentIndex().isValid() && currentIndex().row() == fila)) return;
    moviendoDesdeConsulta_ = true;
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(modelo_->index(fila, columna),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    moviendoDesdeConsulta_ = false;
}

void RejillaDatos::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    if (!actual.isValid() || moviendoDesdeConsulta_) return;
    filaPendiente_ = -1;  // the user's choice wins over an older move of the query
    if (TQuery* q = DataSet()) q->setRecNo(actual.row() + 1);
    emit SelectCell(actual.column(), actual.row());
}
