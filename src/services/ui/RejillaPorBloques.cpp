/*
 * Shows a statement's result a block at a time. ModeloPorBloques keeps the rows loaded so far in
 * one flat row-major vector and pulls more from its LecturaSecuencial whenever the view calls
 * fetchMore. RejillaPorBloques owns the model, hands its public calls to it, draws logos through a
 * delegate that reads the grid's picture list, and re-applies column visibility and width after
 * every model reset. abrir closes any earlier read, opens the new one and loads the first block at
 * once. recorrer runs the same statement again on a read of its own, so the rows already loaded
 * stay as they are.
 */
#include "services/ui/RejillaPorBloques.h"

#include <memory>
#include <vector>

#include "data/EsperaServidor.h"
#include "data/LecturaSecuencial.h"
#include "services/Guardia.h"

// The rows loaded so far, and the read that gives the next ones. The view
// asks for more (canFetchMore / fetchMore) when its last row comes into sight.
class ModeloPorBloques : public QAbstractTableModel {
public:
    // rejilla_ is kept only to reach the grid's picture list when cells are drawn or exported.
    explicit ModeloPorBloques(RejillaPorBloques* rejilla) : QAbstractTableModel(rejilla), rejilla_(rejilla) {}

    void setColumnas(const QVector<ColumnaRejilla>& columnas) {
        beginResetModel();
        columnas_ = columnas;
        // Column positions are looked up again against the fields of the read now open, so columns
        // set before or after abrir both match.
        buscarCampos();
        endResetModel();
    }

    void abrir(TConexion& conexion, const QString& sql, const QVariantList& valores, int porBloque) {
        cerrar();
        // The read is built before beginResetModel, so a statement that throws leaves the model
        // already closed, with no reset left half done.
        auto lectura = std::make_unique<LecturaSecuencial>(conexion, sql, valores, porBloque);
        beginResetModel();
        lectura_ = std::move(lectura);
        conexion_ = &conexion;
        sql_ = sql;
        valoresSql_ = valores;
        // The block size used by traerBloque is at least one row: 0 or a negative value becomes 1.
        porBloque_ = qMax(1, porBloque);
        buscarCampos();
        endResetModel();
        // The first block is read after the reset ends, so its rows reach the view through
        // beginInsertRows like every later block.
        traerBloque();
    }

    void cerrar() {
        beginResetModel();
        lectura_.reset();
        conexion_ = nullptr;
        valores_.clear();
        // shrink_to_fit gives the memory of a long listing back instead of keeping the vector's
        // capacity.
        valores_.shrink_to_fit();
        filas_ = 0;
        // With no read open, buscarCampos leaves zero fields, no automatic columns and every
        // column unmatched.
        buscarCampos();
        endResetModel();
    }

    // True both when nothing is open and when the read has given its last row.
    bool completa() const { return !lectura_ || lectura_->terminada(); }

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : int(campos_.size());
    }

    // Not while the connection waits for the server (a repaint during the
    // wait asks for more): the next block comes after it.
    bool canFetchMore(const QModelIndex& padre) const override {
        return !padre.isValid() && !completa() && !espera::ocupada();
    }
    void fetchMore(const QModelIndex& padre) override {
        // The block is read under protegido because fetchMore is called by the view itself while
        // it scrolls or repaints, not by a screen's own handler.
        if (!padre.isValid()) protegido([this] { traerBloque(); });
    }

    // c must be below columnCount; the explicit columns win, and the automatic ones are used only
    // when none were set.
    const ColumnaRejilla& columna(int c) const { return columnas_.isEmpty() ? automaticas_.at(c) : columnas_.at(c); }
    QVariant valor(int fila, int c) const {
        const int campo = campos_.at(c);
        // Index arithmetic is done in size_t because rows times width can pass the int range.
        // Example: row 3, 5 fields per row, field 2 gives 3*5+2 = 17. An unmatched column (-1)
        // shows an empty value.
        return campo < 0 ? QVariant() : valores_[size_t(fila) * size_t(anchoFila_) + size_t(campo)];
    }
    QString texto(int fila, int c) const { return rejilla::textoCelda(columna(c), valor(fila, c)); }

    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || i.row() >= filas_ || i.column() >= columnCount()) return {};
        return rejilla::datoCelda(columna(i.column()), valor(i.row(), i.column()), rol, rejilla_->imagenes());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= columnCount()) return {};
        return rejilla::datoTitulo(columna(seccion), rol);
    }

    void recorrer(const std::function<void(const QStringList&)>& porFila) const {
        if (!conexion_) return;
        // A separate read of the same statement and values: lectura_, valores_ and the loaded rows
        // are not touched, and nothing is kept after each call to porFila.
        LecturaSecuencial lectura(*conexion_, sql_, valoresSql_, porBloque_);
        QStringList fila;
        while (lectura.siguiente()) {
            fila.clear();
            for (int c = 0; c < columnCount(); ++c) {
                const int campo = campos_.at(c);
                const QVariant valor = campo < 0 ? QVariant() : lectura.valor(campo);
                fila << rejilla::datoCelda(columna(c), valor, rejilla::RolAbierto, rejilla_->imagenes()).toString();
            }
            porFila(fila);
        }
    }

private:
    // Reads the next block and appends it; the view hears of the new rows at once.
    void traerBloque() {
        // Up to porBloque_ rows are read, each with every field, not only the shown ones, so that
        // valor can index by field position. Example: 1200 rows in blocks of 500 arrive as 500,
        // 500 and 200.
        if (completa()) return;
        // The block is gathered in a local vector first, so a read that throws partway leaves
        // valores_ and filas_ unchanged.
        std::vector<QVariant> bloque;
        int nuevas = 0;
        while (nuevas < porBloque_ && lectura_->siguiente()) {
            for (int c = 0; c < anchoFila_; ++c) bloque.push_back(lectura_->valor(c));
            ++nuevas;
        }
        // No rows means no insert notice, since an empty range cannot be announced to the view.
        if (nuevas == 0) return;
        // The range is inclusive: with 500 rows loaded and 200 new, rows 500 to 699.
        beginInsertRows({}, filas_, filas_ + nuevas - 1);
        valores_.insert(valores_.end(), std::make_move_iterator(bloque.begin()), std::make_move_iterator(bloque.end()));
        filas_ += nuevas;
        endInsertRows();
    }

    void buscarCampos() {
        // The field names come from the open read, or are empty when none is open.
        const QStringList nombres = lectura_ ? lectura_->campos() : QStringList();
        anchoFila_ = int(nombres.size());
        automaticas_ = columnas_.isEmpty() ? rejilla::columnasAutomaticas(nombres) : QVector<ColumnaRejilla>();
        // campos_ has one entry per column, explicit or automatic, in column order.
        campos_ = rejilla::posicionesCampos(columnas_.isEmpty() ? automaticas_ : columnas_, nombres);
    }

    RejillaPorBloques* rejilla_;
    std::unique_ptr<LecturaSecuencial> lectura_;
    TConexion* conexion_ = nullptr;  // the open statement, to read it again whole
    QString sql_;
    QVariantList valoresSql_;
    int porBloque_ = 500;
    QVector<ColumnaRejilla> columnas_;
    QVector<ColumnaRejilla> automaticas_;
    QVector<int> campos_;  // field position of each column, -1 when absent
    int anchoFila_ = 0;
    int filas_ = 0;
    std::vector<QVariant> valores_;  // row-major, anchoFila_ values per row
};

RejillaPorBloques::RejillaPorBloques(const QString& nombre, QWidget* padre)
    : QTableView(padre), modelo_(new ModeloPorBloques(this)) {
    setObjectName(nombre);
    rejilla::configurarVista(this);
    setModel(modelo_);
    // The delegate holds a pointer to imagenes_, so a later setImagenes needs only a repaint.
    setItemDelegate(new rejilla::DelegadoImagen(&imagenes_, this));
    // Every reset (new columns, abrir, cerrar) applies each ColumnaRejilla's visibility again, and
    // sets the width only of columns that are shown.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < modelo_->columnCount(); ++c) {
            const ColumnaRejilla& col = modelo_->columna(c);
            setColumnHidden(c, !col.visible);
            if (col.visible) setColumnWidth(c, col.ancho);
        }
    });
}

RejillaPorBloques::~RejillaPorBloques() = default;

void RejillaPorBloques::setColumnas(const QVector<ColumnaRejilla>& columnas) { modelo_->setColumnas(columnas); }

void RejillaPorBloques::setImagenes(const ListaImagenes& lista) {
    imagenes_ = lista;
    viewport()->update();
}

void RejillaPorBloques::abrir(TConexion& conexion, const QString& sql, const QVariantList& valores, int porBloque) {
    modelo_->abrir(conexion, sql, valores, porBloque);
}

void RejillaPorBloques::cerrar() { modelo_->cerrar(); }

int RejillaPorBloques::RowCount() const { return modelo_->rowCount(); }

bool RejillaPorBloques::completa() const { return modelo_->completa(); }

int RejillaPorBloques::SelectedRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void RejillaPorBloques::SelectRow(int fila) {
    if (fila < 0 || fila >= RowCount()) return;
    // The current column is kept when there is one, otherwise column 0; a row out of range changes
    // nothing.
    setCurrentIndex(modelo_->index(fila, currentIndex().isValid() ? currentIndex().column() : 0));
}

QString RejillaPorBloques::Cells(int columna, int fila) const {
    // Any row or column out of range gives an empty string.
    if (fila < 0 || fila >= RowCount() || columna < 0 || columna >= modelo_->columnCount()) return {};
    return modelo_->texto(fila, columna);
}

void RejillaPorBloques::recorrerTodas(const std::function<void(const QStringList&)>& porFila) const {
    modelo_->recorrer(porFila);
}

void RejillaPorBloques::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    // No SelectCell when the current index becomes invalid, for example after a reset.
    if (actual.isValid()) emit SelectCell(actual.column(), actual.row());
}
