#pragma once
// What a screen says about one column of a grid (data-bound or text), the
// image lists that picture columns draw from, and what both grids share:
// their look (fixed row height, whole-row selection) and the picture painter.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

class QTableView;

struct ColumnaRejilla {
    QString campo;   // field shown by a data-bound grid
    QString titulo;  // header caption
    // The caption in full where the header alone is ambiguous ("Gobernador
    // 1997" under a band that names the kind): what screen readers announce
    // and open data files write.
    QString tituloCompleto;
    int ancho = 80;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    QString mascara;  // number mask (services/Formato.h); empty: the value as it comes
    bool visible = true;
    bool abierta = false;      // hidden on screen, yet written to open data (the figures a chart draws)
    bool imagen = false;       // draws picture number <cell value> of the grid's image list
    int imagenPorDefecto = 0;  // picture of a cell that holds no number
    QColor colorTexto;  // invalid: the grid's colours
    QColor colorFondo;
    QPixmap imagenTitulo;  // a picture in the header instead of (or beside) the caption

    static ColumnaRejilla texto(const QString& campo, const QString& titulo, int ancho,
                                Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    static ColumnaRejilla numero(const QString& campo, const QString& titulo, int ancho,
                                 const QString& mascara = QString());
    static ColumnaRejilla logo(const QString& campo, const QString& titulo, int ancho);
    static ColumnaRejilla oculta(const QString& campo);
    // Hidden like `oculta`, but "Guardar como CSV..." writes it under `titulo`.
    static ColumnaRejilla soloDatos(const QString& campo, const QString& titulo);
};

// A list of small pictures (party logos), each with the label that screen
// readers announce for it ("PRI").
class ListaImagenes {
public:
    void agregar(const QPixmap& imagen, const QString& nombre = QString());
    // Loads each file in `rutas`; a missing file leaves an empty picture in its place,
    // so that the indexes still match the party codes.
    static ListaImagenes desdeArchivos(const QStringList& rutas, const QStringList& nombres = {});
    int Count() const { return int(imagenes_.size()); }
    QPixmap imagen(int indice) const;
    QString nombre(int indice) const;

private:
    QVector<QPixmap> imagenes_;
    QStringList nombres_;
};

namespace rejilla {

// Item role that carries a picture column's image number.
constexpr int RolNumeroImagen = Qt::UserRole + 1;
// Item role that carries a cell as open data (csv::texto of its value; a
// picture column's picture name), and in the header the column's field.
constexpr int RolAbierto = Qt::UserRole + 2;
// Header role: true for a hidden column that open data files still write.
constexpr int RolSoloDatos = Qt::UserRole + 3;

// The look both grids share: rows `alturaFila` high, header `alturaCabecera`
// high, whole-row single selection, no row header, no editing, no word wrap.
void configurarVista(QTableView* vista, int alturaFila = 27, int alturaCabecera = 30);

// The picture number that a cell value stands for (`porDefecto` when not a number).
int numeroImagen(const QVariant& valor, int porDefecto);

// What a cell of `columna` holding `valor` shows: its text with the column's
// mask, or the picture number of a logo column.
QString textoCelda(const ColumnaRejilla& columna, const QVariant& valor);
// The cell's data in `rol` for a grid's model (text, value, picture number,
// picture name, alignment, the column's own colours); invalid for the roles
// the column leaves to the grid.
QVariant datoCelda(const ColumnaRejilla& columna, const QVariant& valor, int rol, const ListaImagenes& imagenes);
// The header's data of `columna` in `rol`.
QVariant datoTitulo(const ColumnaRejilla& columna, int rol);

// One plain column per field, for a grid that was given no columns.
QVector<ColumnaRejilla> columnasAutomaticas(const QStringList& campos);
// The position among `campos` of each column's field, in any case; -1 for a
// field the result lacks (its cells show nothing).
QVector<int> posicionesCampos(const QVector<ColumnaRejilla>& columnas, const QStringList& campos);

// Paints the picture of cells that carry RolNumeroImagen, centred; other cells as usual.
class DelegadoImagen : public QStyledItemDelegate {
public:
    DelegadoImagen(const ListaImagenes* lista, QObject* padre);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

private:
    const ListaImagenes* lista_;
};

}  // namespace rejilla
