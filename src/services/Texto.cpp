#include "services/Texto.h"

#include "services/Programa.h"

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

QString rutaPrograma(const QString& relativa) {
    QString ruta = relativa;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return carpetaPrograma() + ruta;
}
