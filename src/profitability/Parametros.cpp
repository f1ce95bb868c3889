/*
 * Turns the weights file into selector positions and back. leerParametros reads up to five lines
 * and maps each through posicionPeso onto the list of "0" to "100" that valoresPeso builds once.
 * pesos turns those positions into the doubles the score uses, and escribirParametros writes the
 * texts back, one per line.
 */
#include "profitability/Parametros.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "common/Errores.h"
#include "services/Escritura.h"
#include "services/Programa.h"
#include "services/Texto.h"

namespace rentabilidad {

namespace {
constexpr int kMaximoPeso = 100;
constexpr int kLargoLinea = 255;
}  // namespace

// Relies on valoresPeso putting each value at its own index, so position 40 becomes weight 40.0;
// this is why every position must be 0..100.
Pesos pesos(const Posiciones& p) {
    Pesos w;
    w.volatilidad = p[Volatilidad];
    w.identidad = p[IdentidadPartidaria];
    w.participacion = p[Participacion];
    w.contribucion = p[Contribucion];
    w.porcentaje = p[PorcentajeVotos];
    return w;
}

const QStringList& valoresPeso() {
    // Built once, on first use, by the lambda; item i is the text of i, so 101 items in all.
    static const QStringList valores = [] {
        QStringList v;
        for (int i = 0; i <= kMaximoPeso; ++i) v << QString::number(i);
        return v;
    }();
    return valores;
}

int posicionPeso(const QString& texto) {
    return int(valoresPeso().indexOf(texto));
}

QString rutaParametros() {
    return rutaPrograma(QStringLiteral("parametros.ini"));
}

Posiciones leerParametros(const QString& ruta) {
    // Zero-initialised, so weights after the last line read keep 0.
    Posiciones posiciones{};
    QFile archivo(ruta);
    if (!archivo.exists()) return posiciones;
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo de parámetros \"%1\": %2")
                               .arg(QDir::toNativeSeparators(ruta), archivo.errorString()));
    QTextStream lectura(&archivo);
    // Stops at the fifth weight or at the end of the stream, whichever comes first. A line that is
    // not exactly one of "0" to "100" stores -1, not 0.
    for (int i = 0; i < kPesos && !lectura.atEnd(); ++i)
        posiciones[size_t(i)] = posicionPeso(lectura.readLine().left(kLargoLinea));
    return posiciones;
}

void escribirParametros(const QString& ruta, const QStringList& textos) {
    // Carriage return and line feed, as the file is designed (it is read with either).
    QByteArray contenido;
    // Each text is encoded as UTF-8 and followed by "\r\n", including the last one.
    for (const QString& texto : textos) contenido += texto.toUtf8() + "\r\n";
    escribirArchivo(ruta, contenido);
}

}  // namespace rentabilidad
