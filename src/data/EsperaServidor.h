#pragma once
// Waits for the database server without stopping the window. Every statement
// waits here: a call of the client library's non-blocking interface (the
// roll's forward-only reads) goes on each time the connection's socket is
// ready, and a statement of the query objects runs in the connection's own
// thread (data/HiloConexion.h) until it tells that it ended; meanwhile the
// event loop keeps painting. Clicks and keys that arrive during the wait are
// dropped, never run after it, except those for the windows' notice: after
// half a second it shows with "Cancelar" (modal, so nothing else starts a
// statement), and Cancelar ends the wait at once by closing the connection's
// socket; the wait then raises ErrorCancelada. The client's read time-out
// still ends a wait on a server that never answers.

#include <functional>

class QObject;
struct st_mysql;

// The notice of a long wait, shown by the windows (services/ui/AvisoEsperaVentana.h).
class AvisoEspera {
public:
    virtual ~AvisoEspera() = default;
    // `cancelar` ends the wait; it is not called after `ocultar`.
    virtual void mostrar(const std::function<void()>& cancelar) = 0;
    virtual void ocultar() = 0;
    // Whether `objeto` is part of the notice: its input is let through.
    virtual bool propio(const QObject* objeto) const = 0;
};

namespace espera {

constexpr int kAvisoMs = 500;

// The events a call waits for, as the client library numbers them.
enum Evento { kLeer = 1, kEscribir = 2, kExcepcion = 4, kTiempo = 8 };

// The notice to show; without one a wait only keeps the window painted.
void ponerAviso(AvisoEspera* aviso);
AvisoEspera* aviso();

// A wait is going on: a connection is in the middle of an exchange.
bool ocupada();
// Raises ErrorBaseDatos while a wait on the connection `canal` is going on:
// a second statement on it would break the exchange.
void comprobarLibre(const void* canal);

// One call waited for: `empezar` starts it and `seguir` goes on with the
// events that came on `descriptor`; both return the events still awaited (0
// once done). With kTiempo, `tiempoMs` tells how long to wait at most.
// `cortar` ends the exchange when the user cancels: true when the wait may
// end at once, false when the call itself ends soon after (its socket closed).
// A call without `cortar` cannot be cut short: no notice shows for it.
struct Llamada {
    const void* canal = nullptr;  // the connection waited for
    int descriptor = -1;
    std::function<int()> empezar;
    std::function<int(int)> seguir;
    std::function<int()> tiempoMs;
    std::function<bool()> cortar;
};

// Runs `llamada` to its end with the window painting. Raises ErrorCancelada
// when the user cancelled.
void esperar(const Llamada& llamada);

// Runs one non-blocking call of the client library to its end: `empezar`
// makes the `_start` call, `seguir` the `_cont` call with the events that
// came. Raises ErrorCancelada when the user cancelled; the connection is then
// unusable.
void esperar(const void* canal, st_mysql* mysql, const std::function<int()>& empezar,
             const std::function<int(int)>& seguir);

// Runs `trabajo` in a thread of its own and returns once it ended, raising
// the error it raised; meanwhile the window paints and input is dropped, as
// during a statement (no notice: the screen's progress bar shows the work).
// For work on data already read that touches no window and sends no
// statement: filling a workbook or a page, writing a file. Called outside
// the window's thread (from such work) or without an application, it runs
// `trabajo` in place.
void aparte(const std::function<void()>& trabajo);
// With `enLinea`, `aparte` runs its work in place, blocking the window (the
// plain way the benchmarks time beside the program's).
void aparteEnLinea(bool enLinea);

}  // namespace espera
