/*
 * Collects the lines of a map data file in memory and writes them to disk in one piece. Section
 * numbers are checked before they become element tags.
 */
#include "services/ArchivoDatosMapa.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "common/Errores.h"
#include "services/Escritura.h"

void ArchivoDatosMapa::AddElemento(const QString& etiqueta, const QString& texto) {
    lineas_.append(QLatin1Char('<') + etiqueta + QLatin1Char('>') + texto + QLatin1String("</") +
                   etiqueta + QLatin1Char('>'));
}

void ArchivoDatosMapa::AddSeccion(const QString& seccion, const QString& clase) {
    // Only exactly four ASCII digits pass: "123", "01234" or "12a4" raise before anything is
    // added, so lineas_ is unchanged after the error.
    const bool cuatroCifras = seccion.size() == 4 && std::all_of(seccion.cbegin(), seccion.cend(), [](QChar c) {
                                  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                              });
    if (!cuatroCifras)
        throw ErrorDatosMapa(QStringLiteral("La sección \"%1\" no es un número de cuatro cifras: "
                                            "no se escribió el archivo de datos del mapa.")
                                 .arg(seccion));
    // toInt drops the leading zeros, so "0123" gives the tag s123 and "0000" gives s0.
    AddElemento(QLatin1Char('s') + QString::number(seccion.toInt()), clase);
}

void ArchivoDatosMapa::SaveToFile(const QString& ruta) const {
    QByteArray contenido;
    for (const QString& linea : lineas_) {
        // toLatin1 turns characters outside ISO-8859-1 into "?". Every line, the last one
        // included, gets CR LF.
        contenido += linea.toLatin1();
        contenido += "\r\n";
    }
    // The parent folder is created first, so a path in a folder that does not exist yet can still
    // be written.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    escribirArchivo(ruta, contenido);
}
