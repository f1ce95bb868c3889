/*
 * Builds column descriptions through factories that all start from `texto` and change one or two
 * fields, and keeps an image list whose pictures and names share indexes. It also turns a column
 * and a cell value into what a grid's model returns for each item role. A model is expected to map
 * its columns to the result's fields once with posicionesCampos, then call datoCelda per cell and
 * role and datoTitulo per header section. DelegadoImagen reads the RolNumeroImagen that datoCelda
 * gives picture columns and draws the picture in place of text. configurarVista sets the look the
 * views share.
 */
#include "services/ui/ColumnaRejilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "services/Csv.h"
#include "services/Formato.h"
#include "services/Texto.h"

ColumnaRejilla ColumnaRejilla::texto(const QString& campo, const QString& titulo, int ancho,
                                     Qt::Alignment alineacion) {
    ColumnaRejilla c;
    c.campo = campo;
    c.titulo = titulo;
    c.ancho = ancho;
    c.alineacion = alineacion;
    return c;
}

ColumnaRejilla ColumnaRejilla::numero(const QString& campo, const QString& titulo, int ancho,
                                      const QString& mascara) {
    ColumnaRejilla c = texto(campo, titulo, ancho, Qt::AlignRight | Qt::AlignVCenter);
    c.mascara = mascara;
    return c;
}

ColumnaRejilla ColumnaRejilla::logo(const QString& campo, const QString& titulo, int ancho) {
    // Centred, and `imagen` makes textoCelda and datoCelda read the cell value as a picture number
    // rather than as text.
    ColumnaRejilla c = texto(campo, titulo, ancho, Qt::AlignCenter);
    c.imagen = true;
    return c;
}

ColumnaRejilla ColumnaRejilla::oculta(const QString& campo) {
    // Zero width and an empty caption besides `visible`, so the column takes no room even where
    // visibility is not applied.
    ColumnaRejilla c = texto(campo, QString(), 0);
    c.visible = false;
    return c;
}

ColumnaRejilla ColumnaRejilla::soloDatos(const QString& campo, const QString& titulo) {
    // Starting from `oculta` keeps it hidden and zero-wide; `abierta` is what makes datoTitulo
    // answer true in RolSoloDatos.
    ColumnaRejilla c = oculta(campo);
    c.titulo = titulo;
    c.abierta = true;
    return c;
}

void ListaImagenes::agregar(const QPixmap& imagen, const QString& nombre) {
    // Both lists grow together, so index i always names picture i; a picture added without a name
    // gets an empty label.
    imagenes_.append(imagen);
    nombres_.append(nombre);
}

ListaImagenes ListaImagenes::desdeArchivos(const QStringList& rutas, const QStringList& nombres) {
    ListaImagenes lista;
    for (int i = 0; i < rutas.size(); ++i)
        lista.agregar(QPixmap(rutas.at(i)), i < nombres.size() ? nombres.at(i) : QString());
    return lista;
}

QPixmap ListaImagenes::imagen(int indice) const {
    // An index out of range, negative included, gives a null pixmap, which DelegadoImagen paints
    // as background only.
    return indice >= 0 && indice < imagenes_.size() ? imagenes_.at(indice) : QPixmap();
}

QString ListaImagenes::nombre(int indice) const {
    // Same bounds rule as `imagen`: an index out of range gives an empty name.
    return indice >= 0 && indice < nombres_.size() ? nombres_.at(indice) : QString();
}

namespace rejilla {

void configurarVista(QTableView* vista, int alturaFila, int alturaCabecera) {
    // Fixed row heights let the view place any row without measuring the
    // others: tens of thousands of rows scroll as fast as ten.
    QHeaderView* filas = vista->verticalHeader();
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setMinimumSectionSize(1);
    filas->setDefaultSectionSize(alturaFila);
    filas->hide();
    vista->horizontalHeader()->setFixedHeight(alturaCabecera);
    vista->horizontalHeader()->setHighlightSections(false);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Vertical scrolling moves by whole rows; with every row the same fixed height, two views can
    // share one scroll value and still show the same rows.
    vista->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    vista->setWordWrap(false);
}

int numeroImagen(const QVariant& valor, int porDefecto) {
    bool ok = false;
    // Trimmed first, so " 3 " gives 3. An empty or null value, "abc" or "3.0" fails toInt and
    // gives `porDefecto`.
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok ? n : porDefecto;
}

QString textoCelda(const ColumnaRejilla& columna, const QVariant& valor) {
    // For a picture column this is the picture number as text. datoCelda does not show it, because
    // it asks for no display text in that case.
    if (columna.imagen) return QString::number(numeroImagen(valor, columna.imagenPorDefecto));
    if (!columna.mascara.isEmpty()) return formatearValor(columna.mascara, valor);
    // Doubles without a mask get 15 significant digits, so 0.1 reads "0.1" rather than a long
    // binary tail. Very large values turn exponential: 1e20 gives "1e+20".
    if (valor.typeId() == QMetaType::Double) return QString::number(valor.toDouble(), 'g', 15);
    return limpiarTexto(valor.toString());  // database text: no control character, no direction override
}

QVariant datoCelda(const ColumnaRejilla& columna, const QVariant& valor, int rol, const ListaImagenes& imagenes) {
    switch (rol) {
        // Picture columns give no display text, so only the picture is drawn in the cell.
        case Qt::DisplayRole: return columna.imagen ? QVariant() : QVariant(textoCelda(columna, valor));
        // The value as it came from the result, before any mask or text cleaning.
        case Qt::EditRole: return valor;
        case RolAbierto:
            // Open data writes a picture column's picture name ("PRI") rather than its number; a
            // number with no name in the list writes "".
            if (columna.imagen) return imagenes.nombre(numeroImagen(valor, columna.imagenPorDefecto));
            return csv::texto(valor);
        case RolNumeroImagen:
            // Only picture columns carry this role. Its validity is the test DelegadoImagen uses
            // to choose between drawing a picture and painting normally.
            return columna.imagen ? QVariant(numeroImagen(valor, columna.imagenPorDefecto)) : QVariant();
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            // Text cells get no tooltip here; a picture is announced and hinted by its name in the
            // list.
            if (!columna.imagen) return {};
            return imagenes.nombre(numeroImagen(valor, columna.imagenPorDefecto));
        case Qt::TextAlignmentRole: return QVariant::fromValue(columna.alineacion);
        // An invalid colour returns no value, so the view's palette applies. The same holds for
        // the background.
        case Qt::ForegroundRole: return columna.colorTexto.isValid() ? QVariant(columna.colorTexto) : QVariant();
        case Qt::BackgroundRole: return columna.colorFondo.isValid() ? QVariant(columna.colorFondo) : QVariant();
        default: return {};
    }
}

QVariant datoTitulo(const ColumnaRejilla& columna, int rol) {
    if (rol == Qt::DisplayRole) return columna.titulo;
    // In the header, the open-data role gives the field name, not the caption.
    if (rol == RolAbierto) return columna.campo;
    if (rol == RolSoloDatos && columna.abierta) return true;
    if (rol == Qt::AccessibleTextRole && !columna.tituloCompleto.isEmpty()) return columna.tituloCompleto;
    if (rol == Qt::DecorationRole && !columna.imagenTitulo.isNull()) return columna.imagenTitulo;
    // Header captions are always centred, whatever the alignment of the column's cells.
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVector<ColumnaRejilla> columnasAutomaticas(const QStringList& campos) {
    QVector<ColumnaRejilla> columnas;
    // Caption equals the field name, and every column gets the default width of 80.
    for (const QString& campo : campos) columnas.append(ColumnaRejilla::texto(campo, campo, 80));
    return columnas;
}

QVector<int> posicionesCampos(const QVector<ColumnaRejilla>& columnas, const QStringList& campos) {
    QVector<int> posiciones;
    for (const ColumnaRejilla& columna : columnas) {
        int posicion = -1;
        // The match ignores case and the first match stops the loop. With columns
        // {"Votos","Partido","Total"} and fields {"PARTIDO","VOTOS"}, the result is {1,0,-1}; a
        // field repeated in the result maps to its first position.
        for (int c = 0; c < campos.size() && posicion < 0; ++c)
            if (campos.at(c).compare(columna.campo, Qt::CaseInsensitive) == 0) posicion = c;
        posiciones.append(posicion);
    }
    return posiciones;
}

DelegadoImagen::DelegadoImagen(const ListaImagenes* lista, QObject* padre)
    : QStyledItemDelegate(padre), lista_(lista) {}

void DelegadoImagen::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                           const QModelIndex& indice) const {
    const QVariant numero = indice.data(RolNumeroImagen);
    // No picture number means a cell that is not in a picture column, painted the usual way.
    if (!numero.isValid()) {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        return;
    }
    // Background and selection as any cell, then the picture in the middle.
    QStyleOptionViewItem fondo = opcion;
    // initStyleOption fills in the model's text and icon. Clearing both leaves only the
    // background, selection and focus for the style to draw.
    initStyleOption(&fondo, indice);
    fondo.text.clear();
    fondo.icon = QIcon();
    fondo.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* vista = opcion.widget;
    // The option may carry no widget, so the application style stands in.
    QStyle* estilo = vista ? vista->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, pintor, vista);

    // With no list, or a number the list lacks, the pixmap is null and only the background is
    // drawn.
    QPixmap imagen = lista_ ? lista_->imagen(numero.toInt()) : QPixmap();
    if (imagen.isNull()) return;
    const QRect area = opcion.rect.adjusted(1, 1, -1, -1);
    // Pictures are only ever shrunk, never enlarged. A 40×40 logo in a 76×25 area becomes 25×25,
    // while a 16×16 one stays at 16×16.
    if (imagen.width() > area.width() || imagen.height() > area.height())
        imagen = imagen.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred in the inner area: for an area 76 wide at x=1 and a 25-wide picture, x = 1 + 51/2 =
    // 26.
    const QPoint esquina(area.x() + (area.width() - imagen.width()) / 2,
                         area.y() + (area.height() - imagen.height()) / 2);
    pintor->drawPixmap(esquina, imagen);
}

}  // namespace rejilla
