#pragma once
// The map documents ("swf") and the cartography sheets ("cartografia") of
// the user's program folder drawn again from the stored cartography, as after
// an import: the map generator (mapgen, beside the program or in its
// lib/sufragia folder) runs over this session's database, its connection
// handed over in its environment (never on a command line), while the
// windows keep painting. Every document is written under a temporary name and
// renamed: a failed run leaves each one whole, old or new.

#include <QString>

class Progreso;

namespace redibujo {

// The generator's path; empty when it is not installed.
QString programa();

// Runs it into `carpeta` (the program folder by default), following its
// progress on `progreso`. Returns its closing line ("1652 documentos de
// mapa dibujados (UTM zona 12N (EPSG:32612))"). Raises ErrorAplicacion with
// the generator's message when it cannot draw.
QString redibujarMapas(Progreso* progreso = nullptr, const QString& carpeta = QString());

}  // namespace redibujo
