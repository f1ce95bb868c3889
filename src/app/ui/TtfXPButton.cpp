/*
 * Paints the whole button itself: face, border, focus frame and the picture, greyed through the
 * style when disabled. Hover, press and focus all switch to the same active colours, and Return or
 * Enter are turned into a click.
 */
#include "app/ui/TtfXPButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
const QColor kBorde(0xE0, 0xE0, 0xE0);
const QColor kBordeActivo(0x9A, 0xB4, 0xD6);
const QColor kFondoActivo(0xF3, 0xF7, 0xFC);
constexpr int kSeparacion = 2;  // between the border and the picture
}  // namespace

TtfXPButton::TtfXPButton(QWidget* padre) : QAbstractButton(padre) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Needed so that entering and leaving the button repaint it and the active colours follow the
    // mouse.
    setAttribute(Qt::WA_Hover);
}

void TtfXPButton::setImagen(const QPixmap& imagen) {
    imagen_ = imagen;
    update();
}

QSize TtfXPButton::sizeHint() const {
    return {366, 80};
}

void TtfXPButton::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const bool activo = isEnabled() && (underMouse() || isDown() || hasFocus());
    pintor.fillRect(rect(), activo ? kFondoActivo : QColor(Qt::white));
    pintor.setPen(activo ? kBordeActivo : kBorde);
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    // Focus adds a second rectangle one pixel inside the border, in the border's colour.
    if (hasFocus()) pintor.drawRect(rect().adjusted(1, 1, -2, -2));

    if (imagen_.isNull()) return;
    // Three pixels in on each side: the one-pixel border plus kSeparacion.
    const QRect interior =
        rect().adjusted(1 + kSeparacion, 1 + kSeparacion, -1 - kSeparacion, -1 - kSeparacion);
    QSize tamano = imagen_.size();
    // On a 366×80 button the interior is 360×74; a 400×100 picture becomes 296×74 and is drawn at
    // (3, 3), left-aligned and centred vertically.
    if (tamano.width() > interior.width() || tamano.height() > interior.height())
        tamano.scale(interior.size(), Qt::KeepAspectRatio);
    const QPoint origen(interior.left(),
                        interior.top() + (interior.height() - tamano.height()) / 2);
    QPixmap cara = imagen_;
    if (!isEnabled()) {
        QStyleOption opcion;
        opcion.initFrom(this);
        cara = style()->generatedIconPixmap(QIcon::Disabled, imagen_, &opcion);
    }
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawPixmap(QRect(origen, tamano), cara);
}

void TtfXPButton::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    // Other keys, Space among them, keep the base button's handling.
    QAbstractButton::keyPressEvent(evento);
}
