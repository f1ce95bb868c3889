#pragma once
// The lines of a map data file ("<datos>" ... "</datos>"), built in memory and
// saved in one piece. The map documents read these files line by line, so
// the texts are written unchanged (nothing is escaped: an "&" stays "&"),
// every line ends in CR LF and the text is ISO-8859-1 without byte-order mark.

#include <QString>
#include <QStringList>

class ArchivoDatosMapa {
public:
    void Clear() { lineas_.clear(); }
    void Add(const QString& linea) { lineas_.append(linea); }
    // Adds "<etiqueta>" + texto + "</etiqueta>".
    void AddElemento(const QString& etiqueta, const QString& texto);
    const QStringList& lineas() const { return lineas_; }

    // Overwrites `ruta` with the lines. Characters outside ISO-8859-1 become
    // "?". Raises ErrorArchivo when the file cannot be written.
    void SaveToFile(const QString& ruta) const;

private:
    QStringList lineas_;
};
