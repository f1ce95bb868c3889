#pragma once
// Files the user asked for are written whole or not at all, and a failed
// write says why in the user's words, naming the user's file (never a
// temporary name).

#include <QByteArray>
#include <QString>

// The cause of the write that has just failed: a full disk (or a file over
// the size the system allows) is "No hay espacio en el disco"; any other
// cause is `detalle`, the system's text. Read right after the failing call.
QString motivoEscritura(const QString& detalle);

// Writes `bytes` to `ruta` through a temporary file in the same folder that
// takes the name only when complete: an earlier file is replaced whole or
// left as it was. Throws ErrorArchivo naming `ruta` and the cause.
void escribirArchivo(const QString& ruta, const QByteArray& bytes);
