#pragma once
// Waits for the database server without stopping the window: a call of the
// client library's non-blocking interface goes on each time the connection's
// socket is ready, and meanwhile the event loop keeps painting. Clicks and
// keys wait until the call ends, unless the windows' notice is up: after half
// a second it shows with "Cancelar" (modal, so nothing else starts a
// statement), and Cancelar ends the wait at once by closing the connection's
// socket; the wait then raises ErrorCancelada. The client's read time-out
// still ends a wait on a server that never answers.

#include <functional>

struct st_mysql;

// The notice of a long wait, shown by the windows (services/ui/AvisoEsperaVentana.h).
class AvisoEspera {
public:
    virtual ~AvisoEspera() = default;
    // `cancelar` ends the wait; it is not called after `ocultar`.
    virtual void mostrar(const std::function<void()>& cancelar) = 0;
    virtual void ocultar() = 0;
};

namespace espera {

constexpr int kAvisoMs = 500;

// The notice to show; without one a wait only keeps the window painted.
void ponerAviso(AvisoEspera* aviso);
AvisoEspera* aviso();

// A wait is going on: the connection is in the middle of an exchange.
bool ocupada();
// Raises ErrorBaseDatos while a wait is going on: a second statement on the
// connection would break the exchange.
void comprobarLibre();

// Runs one non-blocking call to its end: `empezar` makes the `_start` call,
// `seguir` the `_cont` call with the events that came; both return the
// events the library waits for (0 once done). Raises ErrorCancelada when the
// user cancelled; the connection is then unusable.
void esperar(st_mysql* mysql, const std::function<int()>& empezar, const std::function<int(int)>& seguir);

}  // namespace espera
