#include "services/ui/ProgresoBarra.h"

#include <QThread>
#include <functional>

namespace {

// The work may run in a thread of its own (espera::aparte): the bar is then
// changed in the window's thread, in the order the work told.
void cambiar(const QPointer<QProgressBar>& barra, const std::function<void(QProgressBar&)>& cambio) {
    if (!barra) return;
    if (QThread::currentThread() == barra->thread()) {
        cambio(*barra);
        return;
    }
    QMetaObject::invokeMethod(
        barra.data(),
        [barra, cambio] {
            if (barra) cambio(*barra);
        },
        Qt::QueuedConnection);
}

}  // namespace

void ProgresoBarra::mostrar() {
    cambiar(barra_, [](QProgressBar& b) {
        b.setRange(0, 100);
        b.setValue(0);
        b.show();
    });
}

void ProgresoBarra::posicion(int porcentaje) {
    cambiar(barra_, [porcentaje](QProgressBar& b) { b.setValue(porcentaje); });
}

void ProgresoBarra::ocultar() {
    cambiar(barra_, [](QProgressBar& b) {
        b.hide();
        b.setValue(0);
    });
}
