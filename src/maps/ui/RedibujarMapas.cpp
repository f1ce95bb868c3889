/*
 * Shows a progress dialog with no cancel button, visible at once, whose bar `ProgresoBarra` drives
 * while `redibujo::redibujarMapas` runs on this thread. The dialog then closes, open maps reload
 * and the summary is shown. If the redraw throws, the dialog goes with its scope and neither the
 * reload nor the message happens.
 */
#include "maps/ui/RedibujarMapas.h"

#include <QProgressBar>
#include <QProgressDialog>

#include "maps/RedibujoMapas.h"
#include "services/Mensajes.h"
#include "services/ui/ProgresoBarra.h"
#include "services/ui/TShockwaveFlash.h"

void redibujarMapas(QWidget* padre) {
    QProgressDialog dialogo(QStringLiteral("Redibujando los mapas desde la cartografía..."), QString(), 0, 100, padre);
    dialogo.setObjectName(QStringLiteral("DlgRedibujo"));
    dialogo.setWindowTitle(QStringLiteral("Redibujar mapas"));
    dialogo.setCancelButton(nullptr);
    dialogo.setMinimumDuration(0);
    auto* barra = new QProgressBar(&dialogo);
    dialogo.setBar(barra);
    ProgresoBarra progreso(barra);
    dialogo.show();
    const QString resumen = redibujo::redibujarMapas(&progreso);
    dialogo.close();
    TShockwaveFlash::recargarAbiertos();
    mensajes().informacion(QStringLiteral("Mapas redibujados: %1.").arg(resumen));
}
