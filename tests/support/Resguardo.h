#pragma once
// Files the tests make and keep.
//
// A file of the program's folder that a test may rewrite (the weights file
// that "Procesar..." saves): its bytes, or its absence, are put back when the
// guard goes, so that running the tests never changes what the developer's
// own program reads from the same folder.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

namespace prueba {

class ArchivoResguardado {
public:
    explicit ArchivoResguardado(QString ruta) : ruta_(std::move(ruta)) {
        QFile f(ruta_);
        existia_ = f.open(QIODevice::ReadOnly);
        if (existia_) contenido_ = f.readAll();
    }
    ~ArchivoResguardado() {
        if (!existia_) {
            QFile::remove(ruta_);
            return;
        }
        QFile f(ruta_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(contenido_);
    }
    ArchivoResguardado(const ArchivoResguardado&) = delete;
    ArchivoResguardado& operator=(const ArchivoResguardado&) = delete;

private:
    QString ruta_;
    QByteArray contenido_;
    bool existia_ = false;
};

// Writes `contenido` as the whole of the file at `ruta` (a test's fixture):
// true when all of it was written.
inline bool escribirArchivo(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

}  // namespace prueba
