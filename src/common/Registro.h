#pragma once
// The error log: every error and warning box is also written, with its time
// and the screen it came from, to sufragia.log in the user's state folder
// ($XDG_STATE_HOME/sufragia, by default ~/.local/state/sufragia), so that a
// user can send it with a report. At 1 MB it is renamed sufragia.log.1
// (replacing the older copy) and a new one begins. Registered secrets (the
// database password) never reach it.

#include <QString>

namespace registro {

// The log file's path.
QString rutaRegistro();
// Writes one entry ("error", "advertencia") for the window in front. Never
// raises: a log that cannot be written is skipped.
void escribir(const QString& tipo, const QString& texto);
// A text that is written as "****" wherever it appears.
void ocultar(const QString& secreto);

}  // namespace registro
