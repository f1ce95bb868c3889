/*
 * Builds a map data file's lines in memory and writes them at once, each line in Latin-1 and ended
 * by CR LF.
 */
#include "maps/ArchivoDatosMapa.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "common/Errores.h"

void ArchivoDatosMapa::AddElemento(const QString& etiqueta, const QString& texto) {
    lineas_.append(QLatin1Char('<') + etiqueta + QLatin1Char('>') + texto + QLatin1String("</") +
                   etiqueta + QLatin1Char('>'));
}

// The folder is created first; QSaveFile writes to a temporary file and replaces ruta only on
// commit, so a failed write leaves any earlier file in place.
void ArchivoDatosMapa::SaveToFile(const QString& ruta) const {
    QByteArray contenido;
    for (const QString& linea : lineas_) {
        contenido += linea.toLatin1();
        contenido += "\r\n";
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido) != contenido.size() ||
        !archivo.commit()) {
        throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo %1: %2")
                               .arg(ruta, archivo.errorString()));
    }
}
