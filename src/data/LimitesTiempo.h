#pragma once
// The time limits of every statement (LimitesTiempo in data/Configuracion.h):
// the client's read and write time-outs, set as connect options, and the
// server's own statement limit, set on each new session. A statement that
// reaches either ends with an error naming the server, and the program goes
// on; after a client time-out the connection is dropped, so the next action
// connects again.

#include <QString>
#include <optional>

#include "common/Errores.h"
#include "data/Configuracion.h"

// The connect options of the client's time-outs ("MYSQL_OPT_READ_TIMEOUT=30;...").
QStringList opcionesLimites(const LimitesTiempo& limites);
// The statement that sets the server's limit on the session; empty when there is none.
QString sentenciaLimite(const LimitesTiempo& limites);

enum class LimiteAlcanzado { Ninguno, Servidor, Cliente };
// Which limit, if any, ended a statement that failed with the client error
// `codigo` after `milisegundos`.
LimiteAlcanzado limiteAlcanzado(const LimitesTiempo& limites, unsigned int codigo, qint64 milisegundos);
// The message of a reached limit, naming the server (host:port).
ErrorBaseDatos errorDeLimite(const ConfiguracionConexion& conexion, LimiteAlcanzado limite);
