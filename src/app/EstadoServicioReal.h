#pragma once
// The real service-state provider. The designed service name ("MySQL56") is
// the local MariaDB instance that our scripts manage (scripts/db-server); any
// other configured name is a systemd unit. Answers honestly: "running" only
// when the server really accepts connections.

#include <QString>

#include "app/EstadoServicio.h"
#include "data/Configuracion.h"

class EstadoServicioReal final : public ProveedorEstadoServicio {
  public:
    explicit EstadoServicioReal(Configuracion configuracion);
    int estado(const QString& maquina, const QString& servicio) override;

    // The local instance: no data folder -> 0; no pid file or a dead process
    // -> 1; a live process that does not greet -> 2; a greeting -> 4. Where
    // the program's data module goes to that server, its connection is made
    // instead (4 when it connects): the check opens no connection of its own.
    int estadoInstanciaLocal() const;

  private:
    Configuracion configuracion_;
};

// The name under which the local instance is known.
inline QString nombreServicioLocal() {
    return QStringLiteral("MySQL56");
}

// Reads the output of `systemctl show --property=LoadState,ActiveState` as a
// state: unknown unit 0, active and reloading 4, inactive and failed 1,
// activating 2, deactivating 3, anything else 0.
int estadoDesdeSystemd(const QString& salidaShow);

// Whether a MariaDB/MySQL server greets on the Unix socket `socket` (when it
// is not empty) or else on `host`:`puerto`, within `milisegundos`. The
// greeting is the first packet the server sends to any client (no
// credentials needed); an error packet ("too many connections", a blocked
// host) is not a greeting.
bool servidorSaluda(const QString& socket, const QString& host, int puerto, int milisegundos);
