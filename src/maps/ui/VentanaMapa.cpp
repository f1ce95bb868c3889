/*
 * Sets up what every map window shares. prepararVentana makes a dialog a window with only a title
 * bar, maximised, white, in Tahoma 8. boton makes an auto-raised tool button, at least 96 pixels
 * wide, with a 32-pixel icon from the style above its caption. guardarMapaDePagina writes the
 * map's coloured copy into the folder of a page.
 */
#include "maps/ui/VentanaMapa.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "maps/ui/TShockwaveFlash.h"

namespace ventana_mapa {

void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo) {
    ventana->setObjectName(nombre);
    ventana->setWindowTitle(titulo);
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Maximised; also where no window manager maximises it (the frame then covers the screen).
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) ventana->setGeometry(pantalla->availableGeometry());
    ventana->setWindowState(Qt::WindowMaximized);
    ventana->setAutoFillBackground(true);
    QPalette fondo = ventana->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    ventana->setPalette(fondo);
    ventana->setFont(QFont(QStringLiteral("Tahoma"), 8));
}

QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& pista, int icono) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setAccessibleName(texto);
    // `icono` is cast straight to QStyle::StandardPixmap, so callers pass that enum's values; the
    // icon comes from the parent's style, so `padre` must not be null.
    b->setIcon(padre->style()->standardIcon(QStyle::StandardPixmap(icono)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setMinimumWidth(96);
    return b;
}

void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina) {
    // Only the folder of `rutaPagina` is used: for "/x/mapas/pagina.html" the file written is
    // "/x/mapas/mapa.svg".
    mapa.guardarCopiaColoreada(QFileInfo(rutaPagina).dir().filePath(QStringLiteral("mapa.svg")));
}

}  // namespace ventana_mapa
