#pragma once
// Grid controls that screens share besides their frame (services/ui/Pantalla.h):
// text grids filled from rows and read back as rows, a grid header that shows
// party emblems in place of captions, and a first column that stays in view.

#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QVector>

#include "services/FilasTexto.h"

class QTableWidget;
class QWidget;

namespace pantalla {

// A read-only text grid: whole-row selection, fixed row height, header of `alturaCabecera`.
void prepararRejilla(QTableWidget* rejilla, int alturaFila, int alturaCabecera);
// Replaces every row of the grid by `filas` (one cell per text).
void llenarRejilla(QTableWidget* rejilla, const FilasTexto& filas);
// The texts of every cell, row by row.
FilasTexto textos(const QTableWidget* rejilla);

// Header that paints each column's emblem (if it has one) scaled into the
// section, and its caption otherwise.
class CabeceraEmblemas : public QHeaderView {
public:
    explicit CabeceraEmblemas(QWidget* padre);
    void setEmblemas(const QVector<QPixmap>& emblemas) { emblemas_ = emblemas; }

protected:
    void paintSection(QPainter* pintor, const QRect& rect, int seccion) const override;

private:
    QVector<QPixmap> emblemas_;
};

// The first column of a wide grid kept in view while the grid scrolls
// sideways (the names of its rows): a view of that column alone, laid over
// the grid's left edge, sharing its rows, selection and vertical scrolling.
// Sideways the grid moves by whole columns, so that the column beside the
// names is never cut (a cut figure would read as another number).
class ColumnaFija : public QTableView {
public:
    explicit ColumnaFija(QTableView* rejilla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Follows the grid's size, its first column's width and its columns.
    void ajustar();
    // The scroll offsets at which a column starts right beside the names:
    // the first from `valor` on (forward) or up to it (backward).
    int alineado(int valor, bool haciaAdelante) const;
    void alinearDesplazamiento(int valor);
    void alinearTope(int maximo);

    QTableView* rejilla_;
    int desplazamiento_ = 0;
};

// The emblem of a party or coalition heading ("PAN", "PRI-PVEM-NA"), from
// "images\\emblemas\\"; an empty picture when there is none.
QPixmap emblema(const QString& encabezado);

}  // namespace pantalla
