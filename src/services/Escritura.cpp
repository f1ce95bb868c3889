#include "services/Escritura.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "common/Errores.h"

QString motivoEscritura(const QString& detalle) {
    const int codigo = errno;
    if (codigo == ENOSPC || codigo == EFBIG || codigo == EDQUOT) return QStringLiteral("No hay espacio en el disco.");
    return detalle;
}

void escribirArchivo(const QString& ruta, const QByteArray& bytes) {
    const auto fallo = [&ruta](const QString& motivo) {
        return ErrorArchivo(QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                                .arg(QDir::toNativeSeparators(ruta), motivo));
    };
    QSaveFile archivo(ruta);
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly)) throw fallo(motivoEscritura(archivo.errorString()));
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) {
        const QString motivo = motivoEscritura(archivo.errorString());
        archivo.cancelWriting();
        throw fallo(motivo);
    }
}
