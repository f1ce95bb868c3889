/*
 * Stores a pixmap and draws it on each repaint, shrinking it to fit without ever enlarging it.
 */
#include "app/ui/TImagen.h"

#include <QPainter>

TImagen::TImagen(Posicion posicion, QWidget* padre) : QWidget(padre), posicion_(posicion) {}

void TImagen::setImagen(const QPixmap& imagen) {
    imagen_ = imagen;
    update();
}

void TImagen::paintEvent(QPaintEvent*) {
    if (imagen_.isNull()) return;
    QSize tamano = imagen_.size();
    if (tamano.width() > width() || tamano.height() > height())
        tamano.scale(size(), Qt::KeepAspectRatio);
    // The default point (0, 0) serves ArribaIzquierda.
    QPoint origen;
    if (posicion_ == Posicion::Centrada)
        origen = QPoint((width() - tamano.width()) / 2, (height() - tamano.height()) / 2);
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawPixmap(QRect(origen, tamano), imagen_);
}
