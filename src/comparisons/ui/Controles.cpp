#include "comparisons/ui/Controles.h"

#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include "services/Texto.h"
#include "services/ui/ColumnaRejilla.h"

namespace pantalla {

void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo) {
    ventana->setObjectName(nombre);
    ventana->setWindowTitle(titulo);
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Maximized; sized to the screen as well, for desktops whose window
    // manager does not maximize (or when there is none).
    ventana->setWindowState(Qt::WindowMaximized);
    if (const QScreen* pantalla = ventana->screen()) ventana->setGeometry(pantalla->availableGeometry());
    ventana->setAutoFillBackground(true);
    QPalette fondo = ventana->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    ventana->setPalette(fondo);
}

QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& pista,
                   int iconoEstandar) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setAccessibleName(texto);
    b->setIcon(padre->style()->standardIcon(QStyle::StandardPixmap(iconoEstandar)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setMinimumWidth(96);
    return b;
}

QComboBox* lista(QWidget* padre, const QString& nombre, const QStringList& elementos, const QString& pista) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->addItems(elementos);
    c->setToolTip(pista);
    c->setAccessibleName(pista);
    c->setCurrentIndex(0);
    return c;
}

QProgressBar* barraProgreso(QWidget* padre) {
    auto* b = new QProgressBar(padre);
    b->setObjectName(QStringLiteral("FPBar"));
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setFixedSize(150, 8);
    b->hide();
    return b;
}

QColor colorEleccion(catalogos::Eleccion eleccion) {
    switch (eleccion) {
        case catalogos::Eleccion::Gobernador: return QColor(128, 128, 128);
        case catalogos::Eleccion::Diputados: return QColor(0x80, 0x40, 0x40);
        case catalogos::Eleccion::Ayuntamientos: break;
    }
    return QColor(0x8D, 0x8D, 0x47);
}

QColor aclarar(const QColor& color, double hacia) {
    const auto mezcla = [hacia](int c) { return int(c + (255 - c) * hacia + 0.5); };
    return QColor(mezcla(color.red()), mezcla(color.green()), mezcla(color.blue()));
}

void prepararRejilla(QTableWidget* rejilla, int alturaFila, int alturaCabecera) {
    rejilla::configurarVista(rejilla, alturaFila, alturaCabecera);
    rejilla->setAlternatingRowColors(false);
}

void llenarRejilla(QTableWidget* rejilla, const concentrado::Filas& filas) {
    rejilla->setUpdatesEnabled(false);
    rejilla->clearContents();
    rejilla->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const QStringList& fila = filas.at(r);
        for (int c = 0; c < fila.size() && c < rejilla->columnCount(); ++c) {
            auto* celda = new QTableWidgetItem(fila.at(c));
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
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CabeceraEmblemas::paintSection(QPainter* pintor, const QRect& rect, int seccion) const {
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
    const QSize espacio = rect.size() - QSize(6, 6);
    const QPixmap escalada = imagen.scaled(espacio.boundedTo(imagen.size()), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    pintor->drawPixmap(rect.center() - QPoint(escalada.width() / 2, escalada.height() / 2), escalada);
    pintor->restore();
}

QPixmap emblema(const QString& encabezado) {
    return QPixmap(rutaPrograma(QStringLiteral("images\\emblemas\\") + encabezado + QStringLiteral(".png")));
}

}  // namespace pantalla
