#pragma once
// Text operations shared by the report writer and the map screens.

#include <QString>

// Replaces every occurrence of `patron` in `texto` by `reemplazo`, left to
// right and without overlaps; a replacement is never scanned again. An empty
// pattern, or a text without it, comes back unchanged. Case-sensitive.
QString ReemplazarTexto(const QString& texto, const QString& patron, const QString& reemplazo);
