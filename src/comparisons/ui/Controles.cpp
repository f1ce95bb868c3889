/*
 * Helpers for the comparison screens: each election kind's colour and lighter tints of it, grid
 * setup, moving a text grid into and out of a QTableWidget, and a header view that paints emblem
 * pictures in place of captions. llenarRejilla and textos mirror each other over the widget's
 * columns. Cells beyond columnCount are dropped on fill, and missing items read back as empty
 * texts.
 */
#include "comparisons/ui/Controles.h"

#include <QPainter>
#include <QTableWidget>

#include "services/Programa.h"
#include "services/ui/ColumnaRejilla.h"

namespace pantalla {

QColor colorEleccion(catalogos::Eleccion eleccion) {
    switch (eleccion) {
        case catalogos::Eleccion::Gobernador: return QColor(128, 128, 128);
        case catalogos::Eleccion::Diputados: return QColor(0x80, 0x40, 0x40);
        case catalogos::Eleccion::Ayuntamientos: break;
    }
    return QColor(0x8D, 0x8D, 0x47);
}

QColor aclarar(const QColor& color, double hacia) {
    // Moves each channel toward 255 by the fraction `hacia`, rounding to nearest: 128 with 0.5
    // gives 128 + 63.5 + 0.5 = 192. A fraction of 0 keeps the colour; 1 gives white.
    const auto mezcla = [hacia](int c) { return int(c + (255 - c) * hacia + 0.5); };
    return QColor(mezcla(color.red()), mezcla(color.green()), mezcla(color.blue()));
}

void prepararRejilla(QTableWidget* rejilla, int alturaFila, int alturaCabecera) {
    rejilla::configurarVista(rejilla, alturaFila, alturaCabecera);
    // Set after configurarVista, so this setting wins over whatever that call applies.
    rejilla->setAlternatingRowColors(false);
}

void llenarRejilla(QTableWidget* rejilla, const concentrado::Filas& filas) {
    // Repainting is paused during the bulk fill and resumed at the end. clearContents keeps the
    // columns and their headers.
    rejilla->setUpdatesEnabled(false);
    rejilla->clearContents();
    rejilla->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const QStringList& fila = filas.at(r);
        for (int c = 0; c < fila.size() && c < rejilla->columnCount(); ++c) {
            auto* celda = new QTableWidgetItem(fila.at(c));
            // Column 0 (the name) keeps the default alignment; the figures are right-aligned.
            if (c > 0) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rejilla->setItem(r, c, celda);
        }
    }
    rejilla->setUpdatesEnabled(true);
}

concentrado::Filas textos(const QTableWidget* rejilla) {
    concentrado::Filas filas;
    filas.reserve(rejilla->rowCount());
    for (int r = 0; r < rejilla->rowCount(); ++r) {
        QStringList fila;
        for (int c = 0; c < rejilla->columnCount(); ++c) {
            const QTableWidgetItem* celda = rejilla->item(r, c);
            fila << (celda ? celda->text() : QString());
        }
        filas << fila;
    }
    return filas;
}

CabeceraEmblemas::CabeceraEmblemas(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {
    // The header only shows emblems and does not react to clicks or selection.
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CabeceraEmblemas::paintSection(QPainter* pintor, const QRect& rect, int seccion) const {
    // Sections past the end of the emblem list, or whose picture is null, are drawn as an ordinary
    // header.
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
    // The emblem fits a 6-pixel margin inside the section and is never enlarged beyond its own
    // size. It is centred, and save/restore leaves the painter unchanged for the next section.
    const QSize espacio = rect.size() - QSize(6, 6);
    const QPixmap escalada = imagen.scaled(espacio.boundedTo(imagen.size()), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    pintor->drawPixmap(rect.center() - QPoint(escalada.width() / 2, escalada.height() / 2), escalada);
    pintor->restore();
}

QPixmap emblema(const QString& encabezado) {
    // A missing file yields a null pixmap, which paintSection draws as the normal caption.
    return QPixmap(rutaPrograma(QStringLiteral("images\\emblemas\\") + encabezado + QStringLiteral(".png")));
}

}  // namespace pantalla
