/*
 * Builds the "Redibujar mapas" window and the free function that does its work. The function has
 * `redibujo::redibujarMapas` draw the documents, has every open map player reload them, and then
 * shows a box with the summary. The window's button disables itself and passes a progress bar,
 * placed under it, to that function. It enables itself again whether the work ends or raises.
 */
#include "services/ui/TFrmRedibujo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/RedibujoMapas.h"
#include "services/ui/Pantalla.h"
#include "services/ui/TShockwaveFlash.h"

void redibujarMapas(Progreso* progreso) {
    // A raise here skips the reload and the message and goes on unchanged to the caller, so open
    // players keep the documents they had.
    const QString resumen = redibujo::redibujarMapas(progreso);
    TShockwaveFlash::recargarAbiertos();
    mensajes().informacion(QStringLiteral("Mapas redibujados: %1.").arg(resumen));
}

TFrmRedibujo::TFrmRedibujo(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmRedibujo"), QStringLiteral("Redibujar mapas"));
    auto* capa = new QVBoxLayout(this);
    LbExplicacion = new QLabel(
        QStringLiteral("Dibuja de nuevo todos los mapas (estatal, geoelectoral, zonas, secciones ganadas y "
                       "perdidas, volatilidad, secciones que cambiaron) y las hojas de cartografía de cada "
                       "sección a partir de la cartografía guardada en la base de datos, en la proyección "
                       "conforme que corresponde a su extensión, con el norte arriba."),
        this);
    LbExplicacion->setObjectName(QStringLiteral("LbExplicacion"));
    LbExplicacion->setWordWrap(true);
    LbExplicacion->setMinimumWidth(460);
    capa->addWidget(LbExplicacion);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    BtnRedibujar = new QPushButton(QStringLiteral("&Redibujar"), this);
    BtnRedibujar->setObjectName(QStringLiteral("BtnRedibujar"));
    conectar(BtnRedibujar, &QPushButton::clicked, this, &TFrmRedibujo::BtnRedibujarClick);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", pantalla::Accion::Regresar, this);
    fila->addWidget(BtnRedibujar);
    fila->addWidget(tfXPButton5);
    capa->addLayout(fila);
    pantalla::ordenTabulacion({BtnRedibujar, tfXPButton5});
}

void TFrmRedibujo::BtnRedibujarClick() {
    BtnRedibujar->setEnabled(false);
    // The bar lives as long as this handler and sits along the bottom edge of BtnRedibujar.
    ProgresoBarra barra = progresoBajo(BtnRedibujar);
    try {
        redibujarMapas(&barra);
    } catch (...) {
        BtnRedibujar->setEnabled(true);
        throw;
    }
    BtnRedibujar->setEnabled(true);
}
