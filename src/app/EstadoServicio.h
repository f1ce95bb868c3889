#pragma once
// The state of the database service, asked once at start-up by the splash.
// States follow the service manager's numbering, which the start-up check
// understands:
//   0 the manager or the service cannot be reached, 1 stopped, 2 start pending,
//   3 stop pending, 4 running, 5 continue pending, 6 pause pending, 7 paused.
// The provider is replaceable, so that tests can stage any state.

#include <QString>
#include <memory>

namespace estado_servicio {
constexpr int NoDisponible = 0;
constexpr int Detenido = 1;
constexpr int Iniciando = 2;
constexpr int Deteniendo = 3;
constexpr int Iniciado = 4;
constexpr int Pausado = 7;
}  // namespace estado_servicio

class ProveedorEstadoServicio {
  public:
    virtual ~ProveedorEstadoServicio() = default;
    // The state of `servicio` on `maquina`.
    virtual int estado(const QString& maquina, const QString& servicio) = 0;
};

// The provider in force. Until one is installed, the real one over the
// configured local server (see EstadoServicioReal.h).
ProveedorEstadoServicio& proveedorEstadoServicio();
// Installs `proveedor` (null: back to the real one) and returns the previous one.
std::shared_ptr<ProveedorEstadoServicio> instalarProveedorEstadoServicio(
    std::shared_ptr<ProveedorEstadoServicio> proveedor);

// What the start-up check makes of a state: the error box to show (empty:
// none), the word shown after "El status del servicio es: ", and whether the
// splash's timer stops. Only "Iniciado" lets the program go on.
struct LecturaEstadoServicio {
    QString mensajeError;
    QString palabra;
    bool detieneTemporizador = false;
};
LecturaEstadoServicio leerEstadoServicio(int estado);

// The word of a running service.
inline QString palabraIniciado() {
    return QStringLiteral("Iniciado");
}
