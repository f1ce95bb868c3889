#include "estado/ArchivoTabla.h"

#include <QDir>
#include <fcntl.h>
#include <stdexcept>

namespace demogen {

ArchivoTabla::ArchivoTabla(const QString& carpeta, const QString& tabla, QStringList columnas)
    : tabla_(tabla), columnas_(std::move(columnas)),
      archivo_(QDir(carpeta).filePath(tabla.toLower() + QStringLiteral(".tsv"))) {
    bufer_.reserve(1 << 20);
}

void ArchivoTabla::separar() {
    if (!primerCampo_) bufer_.append('\t');
    primerCampo_ = false;
    ++campos_;
}

ArchivoTabla& ArchivoTabla::operator<<(const QString& texto) {
    separar();
    const QByteArray utf8 = texto.toUtf8();
    for (char c : utf8) {
        if (c == '\t') bufer_.append("\\t");
        else if (c == '\n') bufer_.append("\\n");
        else if (c == '\\') bufer_.append("\\\\");
        else bufer_.append(c);
    }
    return *this;
}

ArchivoTabla& ArchivoTabla::operator<<(int numero) {
    separar();
    bufer_.append(QByteArray::number(numero));
    return *this;
}

ArchivoTabla& ArchivoTabla::operator<<(long long numero) {
    separar();
    bufer_.append(QByteArray::number(numero));
    return *this;
}

ArchivoTabla& ArchivoTabla::decimal(double numero, int decimales) {
    separar();
    bufer_.append(QByteArray::number(numero, 'f', decimales));
    return *this;
}

void ArchivoTabla::finFila() {
    if (campos_ != columnas_.size())
        throw std::logic_error("row of " + tabla_.toStdString() + " with " + std::to_string(campos_) +
                               " fields for " + std::to_string(columnas_.size()) + " columns");
    bufer_.append('\n');
    primerCampo_ = true;
    campos_ = 0;
    ++filas_;
    if (bufer_.size() > (1 << 20) - 4096) volcar();
}

void ArchivoTabla::volcar() {
    if (cerrado_) throw std::logic_error("rows of " + tabla_.toStdString() + " after its file was closed");
    if (!archivo_.isOpen()) {
        if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + archivo_.fileName().toStdString());
#ifdef F_SETPIPE_SZ
        // Where the file is a pipe, its buffer is made the largest a user may
        // ask for (1 MB instead of 64 KB): with the small one the generator
        // and the loader reading it took turns more than they ran side by
        // side. (On a plain file the call fails and nothing changes.)
        ::fcntl(archivo_.handle(), F_SETPIPE_SZ, 1 << 20);
#endif
    }
    if (archivo_.write(bufer_) != bufer_.size())
        throw std::runtime_error("cannot write " + archivo_.fileName().toStdString() + ": " +
                                 archivo_.errorString().toStdString());
    bufer_.clear();
}

void ArchivoTabla::cerrar() {
    if (cerrado_) return;
    volcar();
    archivo_.close();
    cerrado_ = true;
}

}  // namespace demogen
