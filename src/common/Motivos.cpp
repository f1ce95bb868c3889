/*
 * Translates error reasons into Spanish from two fixed sources: a table of system error numbers
 * and a switch over database codes. The system table serves both the lookup by number and the
 * rewriting of English text, where each entry's English words come from strerror at run time.
 * Codes with no entry yield an empty text, which the callers take as "keep the original message".
 */
#include "common/Motivos.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <utility>

namespace motivos {

namespace {

// One list serves both functions below, so a new error number added here is at once looked up and
// recognised in messages.
const QList<std::pair<int, const char*>>& tablaSistema() {
    static const QList<std::pair<int, const char*>> tabla{
        {EPERM, "Operación no permitida: el sistema no deja hacerlo en ese lugar"},
        {EACCES, "Permiso denegado: no tiene derecho a usar ese lugar"},
        {ENOENT, "El archivo o la carpeta no existe"},
        {ENOSPC, "No hay espacio en el disco"},
        {EDQUOT, "Se agotó el espacio del usuario en el disco"},
        {EFBIG, "El archivo excede el tamaño permitido"},
        {EROFS, "El disco es de solo lectura"},
        {EISDIR, "Es una carpeta, no un archivo"},
        {ENOTDIR, "Una parte de la ruta no es una carpeta"},
        {ENAMETOOLONG, "El nombre del archivo es demasiado largo"},
        {EEXIST, "El archivo ya existe"},
        {EBUSY, "El archivo está en uso"},
        {EMFILE, "Hay demasiados archivos abiertos"},
        {EIO, "Error de entrada y salida del disco"},
        {ECONNREFUSED, "El servidor rechazó la conexión"},
        {ETIMEDOUT, "Se agotó el tiempo de espera"},
    };
    return tabla;
}

}  // namespace

QString sistema(int codigo) {
    // A linear search; the first matching entry wins.
    for (const auto& [c, texto] : tablaSistema())
        if (c == codigo) return QString::fromUtf8(texto);
    return {};
}

QString explicarSistema(const QString& mensaje) {
    QString r = mensaje;
    for (const auto& [codigo, texto] : tablaSistema()) {
        // The English words are whatever the C library gives for this number in the current
        // locale, not a fixed string.
        const QString ingles = QString::fromLocal8Bit(std::strerror(codigo));
        const qsizetype i = r.indexOf(ingles, 0, Qt::CaseInsensitive);
        // An empty library text is skipped because it would match at position 0 of any message.
        if (ingles.isEmpty() || i < 0) continue;
        const QString espanol = QString::fromUtf8(texto);
        if (r.contains(espanol)) continue;  // already told
        // Only the first occurrence is rewritten, and the quoted part is taken from the message
        // itself so its original case is kept: "open: Permission denied" becomes "open: Permiso
        // denegado: no tiene derecho a usar ese lugar (Permission denied)" where strerror gives
        // "Permission denied".
        r.replace(i, ingles.size(), espanol + QStringLiteral(" (") + r.mid(i, ingles.size()) + QLatin1Char(')'));
    }
    return r;
}

QString baseDatos(unsigned int codigo) {
    // Several codes share one text; any code not listed returns empty.
    switch (codigo) {
        case 1040: return QStringLiteral("El servidor tiene demasiadas conexiones abiertas; intente más tarde.");
        case 1044:
        case 1142:
        case 1143:
        case 1227: return QStringLiteral("La cuenta de la base de datos no tiene permiso para esa operación.");
        case 1045: return QStringLiteral("El servidor rechazó el usuario o la contraseña.");
        case 1049: return QStringLiteral("La base de datos indicada no existe en el servidor.");
        case 1146: return QStringLiteral("Falta una tabla en la base de datos (¿se aplicó el esquema?).");
        case 1205: return QStringLiteral("Otra sesión tiene bloqueados los datos y se agotó la espera.");
        case 1213: return QStringLiteral("Dos sesiones se bloquearon entre sí; repita la operación.");
        case 1969:
        case 3024: return QStringLiteral("La consulta excedió el tiempo máximo permitido por el servidor.");
        case 2002: return QStringLiteral("No se pudo llegar al servidor por su socket local: ¿está encendido?");
        case 2003: return QStringLiteral("El servidor no responde en esa dirección y puerto: ¿está encendido?");
        case 2005: return QStringLiteral("No se conoce el nombre del servidor.");
        case 2006: return QStringLiteral("El servidor cerró la conexión.");
        case 2013: return QStringLiteral("Se perdió la conexión con el servidor durante la consulta.");
        case 2026: return QStringLiteral("No se pudo establecer la conexión cifrada con el servidor.");
        default: return {};
    }
}

QString explicarBaseDatos(unsigned int codigo, const QString& textoServidor) {
    const QString motivo = baseDatos(codigo);
    // A code without a reason leaves the server's text untouched, with no "Detalle:" prefix.
    if (motivo.isEmpty()) return textoServidor;
    return motivo + QStringLiteral("\nDetalle: ") + textoServidor;
}

}  // namespace motivos
