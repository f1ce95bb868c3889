#pragma once
// What a map document reads from its data file: the colour scale (c1 ... c6),
// the texts (titulo, eleccion, municipio, mapa, archivo) and the value or
// class of each area (m5, s123). The file is read line by line, as written:
// one element per line, texts unescaped, ISO-8859-1.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct DatosMapa {
    QVector<QColor> escala;            // c1, c2, ... in order
    QHash<QString, QString> textos;    // titulo, eleccion, municipio, mapa, archivo
    QHash<QString, QString> valores;   // area id ("m5", "s123") -> value or class
    QStringList ordenAreas;            // area ids in the file's order

    bool vacio() const { return escala.isEmpty() && textos.isEmpty() && valores.isEmpty(); }
    QString texto(const QString& etiqueta) const { return textos.value(etiqueta); }

    // Parses the text of a data file. Unknown or malformed lines are skipped.
    static DatosMapa leer(const QByteArray& contenido);
    // Reads `ruta`; a missing or unreadable file gives empty data.
    static DatosMapa leerArchivo(const QString& ruta);
};

// "0x84BBFF" (or "#84BBFF") -> the colour; an invalid colour otherwise.
QColor colorDeTexto(const QString& texto);
