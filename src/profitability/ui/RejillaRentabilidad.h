#pragma once
// The pieces of the party profitability grid `NGREN`: its rows as a model
// that sorts the section as text and the scores as numbers and shades the
// sorted column; a header that paints each column in its election's colour
// with white captions; and the band above it (`NextGrid1`) that names the
// column groups "Gobernador", "Diputados" and "Ayuntamientos".

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QVector>
#include <QWidget>

#include "profitability/RentabilidadPartidaria.h"

class QLabel;
class QTableView;

class ModeloRentabilidad : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setFilas(rentabilidad::Filas filas);
    const rentabilidad::Filas& filas() const { return filas_; }
    int columnaOrdenada() const { return columnaOrden_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    // Column -1 leaves the rows in the order of the query.
    void sort(int columna, Qt::SortOrder orden) override;

private:
    rentabilidad::Filas filas_;
    int columnaOrden_ = -1;
};

// The colour of each column's header: the section black, then the three kinds.
QColor colorColumnaRentabilidad(int columna);

class CabeceraRentabilidad : public QHeaderView {
public:
    explicit CabeceraRentabilidad(QWidget* padre);

protected:
    void paintSection(QPainter* pintor, const QRect& rect, int seccion) const override;
};

// Captions over groups of columns of a grid, kept over their columns while
// the columns are resized or scrolled.
class BandaGrupos : public QWidget {
public:
    struct Grupo {
        int desde, hasta;
        QString titulo;
        QColor color;
    };
    BandaGrupos(QTableView* rejilla, const QVector<Grupo>& grupos, QWidget* padre);
    QString titulo(int grupo) const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void colocar();

    QTableView* rejilla_;
    QVector<Grupo> grupos_;
    QVector<QLabel*> etiquetas_;
};
