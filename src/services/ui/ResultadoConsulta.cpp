#include "services/ui/ResultadoConsulta.h"

#include <QVariant>

void ResultadoConsulta::setSalidas(std::initializer_list<QObject*> salidas) {
    salidas_.clear();
    for (QObject* salida : salidas) agregarSalida(salida);
}

void ResultadoConsulta::agregarSalida(QObject* salida) {
    salidas_ << salida;
    // A button and a menu item alike: both have the property.
    salida->setProperty("enabled", completo_);
}

void ResultadoConsulta::habilitar(bool si) {
    completo_ = si;
    for (const QPointer<QObject>& salida : std::as_const(salidas_))
        if (salida) salida->setProperty("enabled", si);
}

void ResultadoConsulta::descartar() {
    habilitar(false);
    if (!vaciar_) return;
    // Emptying widgets does not fail; an error here would hide the query's own.
    try {
        vaciar_();
    } catch (...) {
    }
}
