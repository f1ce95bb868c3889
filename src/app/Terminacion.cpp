/*
 * Keeps a process-wide "ending requested" flag and a replaceable ending action, both as
 * function-local statics.
 */
#include "app/Terminacion.h"

#include <QCoreApplication>

namespace {

bool& solicitada() {
    static bool s = false;
    return s;
}

AccionTerminar& accion() {
    static AccionTerminar a = [] { QCoreApplication::exit(0); };
    return a;
}

}  // namespace

void terminarAplicacion() {
    solicitada() = true;
    // An empty action is skipped, but the flag still records the request.
    if (accion()) accion()();
}

bool terminacionSolicitada() {
    return solicitada();
}

AccionTerminar instalarAccionTerminar(AccionTerminar nueva) {
    AccionTerminar anterior = accion();
    accion() = std::move(nueva);
    // Clearing the flag lets each test start without an earlier request.
    solicitada() = false;
    return anterior;
}
