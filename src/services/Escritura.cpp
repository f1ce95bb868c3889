/*
 * Writes a file through a hidden temporary file created beside it by mkostemp. Writes are gathered
 * in memory and sent to the descriptor in blocks; `asegurar` flushes, syncs and closes, then
 * `terminar` renames over the target or `terminarSinReemplazar` links without overwriting. Every
 * failure goes through `fallar`, which closes the descriptor, removes the temporary file and
 * throws ErrorArchivo naming the target. The destructor removes the temporary file unless a
 * finishing call succeeded.
 */
#include "services/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Errores.h"
#include "common/Motivos.h"

namespace {
constexpr qsizetype kBloque = 1 << 16;  // a system call per block, not per row

// A file over the allowed size and an exhausted quota are worded the same as a full disk.
bool sinEspacio(int codigo) { return codigo == ENOSPC || codigo == EFBIG || codigo == EDQUOT; }

// The permissions a new file gets (the user's umask), or those of the file it replaces.
mode_t permisos(const QByteArray& ruta) {
    struct stat anterior {};
    // Only the permission bits are kept, not the file type bits of `st_mode`.
    if (::stat(ruta.constData(), &anterior) == 0) return anterior.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}
}  // namespace

QString motivoSistema(int codigo) {
    if (sinEspacio(codigo)) return QStringLiteral("No hay espacio en el disco.");
    const QString espanol = motivos::sistema(codigo);
    // Falls back to the system's `strerror` text when `motivos` has no Spanish wording; either way
    // a period is appended.
    return (espanol.isEmpty() ? QString::fromLocal8Bit(std::strerror(codigo)) : espanol) + QLatin1Char('.');
}

QString motivoEscritura(const QString& detalle) {
    // errno is copied first, before any other call can change it.
    const int codigo = errno;
    if (sinEspacio(codigo)) return QStringLiteral("No hay espacio en el disco.");
    return detalle;
}

ArchivoSeguro::ArchivoSeguro(const QString& ruta) : ruta_(QFileInfo(ruta).absoluteFilePath()) {
    const QFileInfo info(ruta_);
    // Hidden, beside its place: the rename stays on one disk.
    QByteArray plantilla = QFile::encodeName(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() +
                                                                         QStringLiteral(".XXXXXX")));
    // mkostemp replaces the XXXXXX in place; O_CLOEXEC keeps the descriptor out of child
    // processes.
    descriptor_ = ::mkostemp(plantilla.data(), O_CLOEXEC);
    // On failure `temporal_` is still empty, so `fallar` has nothing to remove.
    if (descriptor_ < 0) fallar(errno);
    temporal_ = QFile::decodeName(plantilla);
    ::fchmod(descriptor_, permisos(QFile::encodeName(ruta_)));
    // Unbuffered, so every write reaches `writeData`, where `pendiente_` does the buffering.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ArchivoSeguro::~ArchivoSeguro() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!terminado_ && !temporal_.isEmpty()) ::unlink(QFile::encodeName(temporal_).constData());
}

qint64 ArchivoSeguro::writeData(const char* datos, qint64 largo) {
    // After the first failure every write fails, so `errno_` keeps the first cause.
    if (errno_ != 0 || descriptor_ < 0) return -1;
    pendiente_.append(datos, largo);
    // Fewer than `kBloque` pending bytes wait for a later write or for `asegurar`.
    if (pendiente_.size() >= kBloque && !volcar()) return -1;
    return largo;
}

void ArchivoSeguro::escribir(const QByteArray& bytes) {
    if (write(bytes) != bytes.size()) fallar(errno_ ? errno_ : EIO);
}

bool ArchivoSeguro::volcar() {
    const char* p = pendiente_.constData();
    qsizetype falta = pendiente_.size();
    while (falta > 0) {
        const ssize_t escrito = ::write(descriptor_, p, size_t(falta));
        // A write interrupted by a signal is retried with the same bytes.
        if (escrito < 0 && errno == EINTR) continue;
        if (escrito <= 0) {
            // A write that writes nothing is reported as a full disk.
            errno_ = escrito < 0 ? errno : ENOSPC;
            setErrorString(motivoSistema(errno_));
            return false;
        }
        p += escrito;
        falta -= escrito;
    }
    pendiente_.clear();
    return true;
}

void ArchivoSeguro::asegurar() {
    if (errno_ != 0) fallar(errno_);
    if (descriptor_ < 0) return;  // done before
    // A writer that wrote by name left its bytes in the same file: one sync covers both.
    if (!volcar()) fallar(errno_);
    // EINVAL means the file cannot be synced and is ignored.
    if (::fsync(descriptor_) != 0 && errno != EINVAL) fallar(errno);
    const int cerrado = ::close(descriptor_);
    // The descriptor is cleared before its result is checked, so neither `fallar` nor the
    // destructor closes it again.
    descriptor_ = -1;
    if (cerrado != 0) fallar(errno);
    QIODevice::close();
}

void ArchivoSeguro::terminar() {
    if (terminado_) return;
    asegurar();
    // On one file system the rename replaces the earlier file in a single step.
    if (::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(ruta_).constData()) != 0) fallar(errno);
    terminado_ = true;
}

bool ArchivoSeguro::terminarSinReemplazar(const QString& ruta) {
    if (terminado_) return true;
    asegurar();
    // The new name is kept first, so any error below names it.
    ruta_ = QFileInfo(ruta).absoluteFilePath();
    // A link is never made over an existing name, unlike a rename.
    const QByteArray temporal = QFile::encodeName(temporal_);
    const QByteArray destino = QFile::encodeName(ruta_);
    if (::link(temporal.constData(), destino.constData()) == 0) {
        ::unlink(temporal.constData());
    } else if (errno == EEXIST) {
        // The temporary file stays; a later call with another name works, since `asegurar` returns
        // at once once the descriptor is closed.
        return false;
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
        // A disk without links: the name checked just before.
        if (QFileInfo::exists(ruta_)) return false;
        if (::rename(temporal.constData(), destino.constData()) != 0) fallar(errno);
    } else {
        fallar(errno);
    }
    terminado_ = true;
    return true;
}

void ArchivoSeguro::fallar(int codigo) {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporal_.isEmpty()) ::unlink(QFile::encodeName(temporal_).constData());
    // Cleared so the destructor does not remove it a second time.
    temporal_.clear();
    throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                           .arg(QDir::toNativeSeparators(ruta_), motivoSistema(codigo)));
}

void escribirArchivo(const QString& ruta, const QByteArray& bytes) {
    // If `escribir` or `terminar` throws, the object's destructor removes the temporary file.
    ArchivoSeguro archivo(ruta);
    archivo.escribir(bytes);
    archivo.terminar();
}
