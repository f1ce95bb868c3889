/*
 * Holds the provider of service states for the whole process and turns a state number into what
 * the start-up check shows. The provider sits in one function-local shared pointer.
 * proveedorEstadoServicio builds the real provider from the configuration whenever it finds that
 * pointer empty. instalarProveedorEstadoServicio swaps in another one, so a test installs its own
 * before the first call, and installing null brings the real one back on the next call.
 */
#include "app/EstadoServicio.h"

#include "app/EstadoServicioReal.h"
#include "data/Configuracion.h"

namespace {

// A function-local static, so the slot exists by the first call whatever the order of static
// initialisation.
std::shared_ptr<ProveedorEstadoServicio>& actual() {
    static std::shared_ptr<ProveedorEstadoServicio> proveedor;
    return proveedor;
}

}  // namespace

ProveedorEstadoServicio& proveedorEstadoServicio() {
    auto& p = actual();
    // Built lazily: the configuration is read only when a state is first asked for, and again
    // after a null install.
    if (!p) p = std::make_shared<EstadoServicioReal>(leerConfiguracion());
    return *p;
}

std::shared_ptr<ProveedorEstadoServicio> instalarProveedorEstadoServicio(
    std::shared_ptr<ProveedorEstadoServicio> proveedor) {
    std::shared_ptr<ProveedorEstadoServicio> anterior = actual();
    actual() = std::move(proveedor);
    return anterior;
}

LecturaEstadoServicio leerEstadoServicio(int estado) {
    using namespace estado_servicio;
    switch (estado) {
        case NoDisponible:
            return {
                QStringLiteral(
                    "El servicio no está disponible, reinicie el equipo o reinstale la aplicación"),
                QStringLiteral("No disponible"), true};
        case Detenido:
            return {QStringLiteral("El servicio está detenido, reinicie el equipo"),
                    QStringLiteral("Detenido"), true};
        case Iniciando:
            return {QStringLiteral("El servicio está iniciando, reinicie la aplicación"),
                    QStringLiteral("Iniciando"), true};
        case Deteniendo:
            return {QStringLiteral("El servicio está detenidose, reinicie el equipo"),
                    QStringLiteral("Deteniendo"), true};
        case Iniciado:
            return {QString(), palabraIniciado(), false};
        case Pausado:
            return {QStringLiteral("El servicio está pausado, reinicie el equipo"),
                    QStringLiteral("Pausado"), true};
        default:
            // The remaining pending states: no box, the timer runs on, and the
            // number itself is the word (so the program ends all the same).
            return {QString(), QString::number(estado), false};
    }
}
