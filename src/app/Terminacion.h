#pragma once
// Telling the program to end: the running modal loops and the message loop
// return. Tests replace the action, so that they only record the request.

#include <functional>

void terminarAplicacion();
// Whether the program has been told to end.
bool terminacionSolicitada();

// Replaces what ending does (default: leave every running event loop) and
// forgets earlier requests; returns the previous action.
using AccionTerminar = std::function<void()>;
AccionTerminar instalarAccionTerminar(AccionTerminar accion);
