#include "services/Texto.h"

QString ReemplazarTexto(const QString& texto, const QString& patron, const QString& reemplazo) {
    if (patron.isEmpty()) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype desde = 0;
    for (qsizetype p = texto.indexOf(patron); p >= 0; p = texto.indexOf(patron, desde)) {
        resultado += QStringView(texto).mid(desde, p - desde);
        resultado += reemplazo;
        desde = p + patron.size();
    }
    resultado += QStringView(texto).mid(desde);
    return resultado;
}
