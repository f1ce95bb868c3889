#pragma once
// The lines of a map data file ("<datos>" ... "</datos>"), built in memory and
// saved in one piece. The map documents read these files line by line, so
// the texts are written unchanged (nothing is escaped: an "&" stays "&"),
// every line ends in CR LF and the text is ISO-8859-1 without byte-order mark.

#include <QString>
#include <QStringList>

#include "common/Errores.h"

// Data that cannot go into a map data file; nothing is written.
class ErrorDatosMapa : public ErrorAplicacion {
public:
    using ErrorAplicacion::ErrorAplicacion;
};

class ArchivoDatosMapa {
public:
    void Clear() { lineas_.clear(); }
    void Add(const QString& linea) { lineas_.append(linea); }
    // Adds "<etiqueta>" + texto + "</etiqueta>".
    void AddElemento(const QString& etiqueta, const QString& texto);
    // Adds "<sN>" + clase + "</sN>", N the section number without its leading
    // zeros ("0123" -> s123). A section that is not a four-digit text raises
    // ErrorDatosMapa: the file would name an area that no map has.
    void AddSeccion(const QString& seccion, const QString& clase);
    const QStringList& lineas() const { return lineas_; }

    // Overwrites `ruta` with the lines. Characters outside ISO-8859-1 become
    // "?". Raises ErrorArchivo when the file cannot be written.
    void SaveToFile(const QString& ruta) const;

private:
    QStringList lineas_;
};
