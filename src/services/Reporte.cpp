/*
 * Builds a printable page in memory: the template is read into lines, body lines are appended
 * after limpiarTexto, replacements run over the joined lines, and guardar or terminar writes the
 * result. The Avance member is declared first, so it is constructed first: the bar is shown before
 * the template is read, and its destructor hides it when reading or building throws. The write
 * itself is passed to espera::aparte.
 */
#include "services/Reporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "services/Escritura.h"
#include "services/Mensajes.h"
#include "services/Programa.h"

QStringList leerLineas(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw ErrorArchivo(QStringLiteral("No se puede abrir el archivo \"%1\": %2")
                               .arg(QDir::toNativeSeparators(ruta), archivo.errorString()));
    }
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) {
        throw ErrorArchivo(QStringLiteral("No se puede leer el archivo \"%1\": %2")
                               .arg(QDir::toNativeSeparators(ruta), archivo.errorString()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);  // skips a byte-order mark
    QString texto = utf8(bytes);
    // An empty file, or one holding only a byte-order mark, gives no lines.
    if (texto.isEmpty()) return {};
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the empty last item is dropped and
    // each \r chopped, giving "a" and "b".
    if (lineas.last().isEmpty()) lineas.removeLast();  // the final line break
    for (QString& linea : lineas) {
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    }
    return lineas;
}

void escribirLineas(const QString& ruta, const QStringList& lineas) {
    QByteArray bytes;
    for (const QString& linea : lineas) {
        bytes += linea.toUtf8();
        bytes += '\n';
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    escribirArchivo(ruta, bytes);
}

Reporte::Reporte(const QString& plantilla, const QString& salida, Progreso* progreso)
    : avance_(progreso), salida_(salida), lineas_(leerLineas(rutaPrograma(plantilla))) {}

Reporte& Reporte::operator<<(const QString& linea) {
    lineas_.append(limpiarTexto(linea));  // database text reaches the page without control characters
    return *this;
}

void Reporte::reemplazar(const QString& patron, const QString& reemplazo) {
    // An empty page stays empty instead of becoming one empty line after the split.
    if (lineas_.isEmpty()) return;
    // Joining with line feeds lets a pattern span lines; a replacement that contains a line feed
    // adds lines.
    const QString texto = ReemplazarTexto(lineas_.join(QLatin1Char('\n')), patron, limpiarTexto(reemplazo));
    lineas_ = texto.split(QLatin1Char('\n'));
}

QString Reporte::rutaSalida() const { return rutaPrograma(salida_); }

QString Reporte::guardar() {
    // Hidden before writing; the destructor's later ocultar then does nothing.
    avance_.ocultar();
    const QString ruta = rutaSalida();
    espera::aparte([&] { escribirLineas(ruta, lineas_); });
    return ruta;
}

QString Reporte::terminar() {
    const QString ruta = guardar();
    // When nothing can open the page, it stays saved and its path is still returned; only a
    // warning is shown.
    if (!abrirConShell(ruta)) {
        mensajes().advertencia(
            QStringLiteral("El reporte se guardó en \"%1\", pero no hay un programa que lo abra.")
                .arg(QDir::toNativeSeparators(ruta)));
    }
    return ruta;
}
