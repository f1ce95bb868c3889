#pragma once
// The data-bound grid: shows the rows of the query behind a data source, in
// the columns the screen sets up (field, caption, width, alignment, number
// mask, colours, logo pictures). It follows the query's current record, and a
// row chosen in the grid (by the user or through SelectRow) becomes the
// query's current record and raises SelectCell. Moves that come from the
// query itself (First/Next while a screen walks it, a new Open) move the
// selection quietly, without SelectCell, once the walk gives the event loop
// back: a walk over tens of thousands of rows does not repaint at every step.

#include <QPointer>
#include <QTableView>

#include "data/TDataSource.h"
#include "services/ui/ColumnaRejilla.h"

class ModeloRejillaDatos;

class RejillaDatos : public QTableView {
    Q_OBJECT
public:
    explicit RejillaDatos(const QString& nombre, QWidget* padre = nullptr);

    void setDataSource(TDataSource* fuente);
    TDataSource* DataSource() const { return fuente_; }
    TQuery* DataSet() const;

    // Without columns the grid shows every field of the query as it comes.
    void setColumnas(const QVector<ColumnaRejilla>& columnas);

    void setImagenes(const ListaImagenes& lista);
    const ListaImagenes& imagenes() const { return imagenes_; }
    // Colours of every cell that its column leaves to the grid.
    void setColores(const QColor& fondo, const QColor& texto);
    void setAlturas(int alturaFila, int alturaCabecera);

    int RowCount() const;
    int SelectedRow() const;  // -1 when none
    void SelectFirstRow();
    void SelectRow(int fila);
    // The text a cell shows (with its mask); the picture number for logo columns.
    QString Cells(int columna, int fila) const;

signals:
    void SelectCell(int columna, int fila);
    void VerticalScroll(int filaSuperior);  // the first visible row after a scroll
    void SortColumn(int columna);           // a header click; the screen re-sorts its query

protected:
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

private:
    void seguirRegistro(int fila);
    void aplicarRegistro();
    void aplicarColumnas();

    QPointer<TDataSource> fuente_;
    ModeloRejillaDatos* modelo_;
    ListaImagenes imagenes_;
    bool moviendoDesdeConsulta_ = false;
    int filaPendiente_ = -1;  // the query's current row, not yet shown as the selection
    QMetaObject::Connection conexionRegistro_;
};
