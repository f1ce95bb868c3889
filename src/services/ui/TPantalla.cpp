#include "services/ui/TPantalla.h"

#include <QShowEvent>

#include "services/Guardia.h"

void TPantalla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!evento->spontaneous()) protegido([this] { FormShow(); });
}

void TPantalla::done(int resultado) {
    protegido([this] { FormClose(); });
    QDialog::done(resultado);
}
