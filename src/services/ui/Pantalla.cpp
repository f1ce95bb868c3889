#include "services/ui/Pantalla.h"

#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace pantalla {

void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo) {
    ventana->setObjectName(nombre);
    ventana->setWindowTitle(titulo);
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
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

}  // namespace pantalla
