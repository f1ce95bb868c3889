/*
 * Parses a map data file line by line against one pattern, where each line holds a single element
 * such as <m5>12</m5>. A "c" tag with a number goes into the colour scale, any other tag with a
 * number goes into the area values with their first-seen order, and a tag with no number goes into
 * the texts. `leerArchivo` only reads the bytes and hands them to `leer`.
 */
#include "services/DatosMapa.h"

#include <QFile>
#include <QRegularExpression>

QColor colorDeTexto(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t = t.mid(2);
    else if (t.startsWith(QLatin1Char('#'))) t = t.mid(1);
    bool ok = false;
    const uint rgb = t.toUInt(&ok, 16);
    // Exactly six hex digits must follow the prefix, so "FFF" and eight-digit forms give an
    // invalid colour. fromRgb ignores the top byte, so the colour is opaque.
    if (!ok || t.size() != 6) return {};
    return QColor::fromRgb(QRgb(rgb));
}

DatosMapa DatosMapa::leer(const QByteArray& contenido) {
    // The closing tag must repeat the same name and number through the back-references, so
    // "<m5>1</m6>" is skipped.
    static const QRegularExpression elemento(QStringLiteral("^<([A-Za-z]+)([0-9]*)>(.*)</\\1\\2>$"));
    DatosMapa datos;
    // Each byte is read as one Latin-1 character.
    const QString texto = QString::fromLatin1(contenido);
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        linea = linea.trimmed();
        const QRegularExpressionMatch m = elemento.match(linea);
        if (!m.hasMatch()) continue;
        const QString nombre = m.captured(1);
        const QString numero = m.captured(2);
        const QString valor = m.captured(3);
        if (nombre == QLatin1String("c") && !numero.isEmpty()) {
            // The scale is written in order; a colour out of place still lands in its slot.
            const int indice = numero.toInt() - 1;
            // Only c1 to c16 are kept, so "c0" and "c20" are skipped.
            if (indice < 0 || indice > 15) continue;
            // Growing the scale to reach a later slot leaves any gap before it as invalid colours.
            if (datos.escala.size() <= indice) datos.escala.resize(indice + 1);
            datos.escala[indice] = colorDeTexto(valor);
        } else if (!numero.isEmpty()) {
            const QString id = nombre + numero;
            // A repeated id keeps its first position in `ordenAreas`, and its last value wins.
            if (!datos.valores.contains(id)) datos.ordenAreas.append(id);
            datos.valores.insert(id, valor);
        } else {
            // A lone "c" with no number also ends up here, as a text.
            datos.textos.insert(nombre, valor);
        }
    }
    return datos;
}

DatosMapa DatosMapa::leerArchivo(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return leer(archivo.readAll());
}
