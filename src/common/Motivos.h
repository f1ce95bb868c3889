#pragma once
// The reasons that the libraries and the system give in English ("Permission
// denied", "Lost connection to MySQL server during query (2013)"), told in
// Spanish first, with the library's own words kept after them as the detail
// for whoever looks into the fault.

#include <QString>

namespace motivos {

// The Spanish reason of a system error number (errno), or "" for one without.
QString sistema(int codigo);
// `mensaje` with every system reason it quotes in English ("...: Permission
// denied") preceded by its Spanish one ("...: Permiso denegado (Permission
// denied)"). Text without such a reason comes back as it is.
QString explicarSistema(const QString& mensaje);

// The Spanish reason of a database server or client error code (1045, 2013,
// ...), or "" for one without.
QString baseDatos(unsigned int codigo);
// The server's text with its code ("Lost connection ... (2013)") after its
// Spanish reason, when the code has one: "Se perdió la conexión con el
// servidor durante la consulta.\nDetalle: Lost connection ... (2013)".
QString explicarBaseDatos(unsigned int codigo, const QString& textoServidor);

}  // namespace motivos
