#include "services/ui/ProgresoBarra.h"

void ProgresoBarra::mostrar() {
    if (!barra_) return;
    barra_->setRange(0, 100);
    barra_->setValue(0);
    barra_->show();
}

void ProgresoBarra::posicion(int porcentaje) {
    if (barra_) barra_->setValue(porcentaje);
}

void ProgresoBarra::ocultar() {
    if (!barra_) return;
    barra_->hide();
    barra_->setValue(0);
}
