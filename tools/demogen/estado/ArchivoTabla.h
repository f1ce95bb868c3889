#pragma once
// One table's rows as a tab-separated file for LOAD DATA (UTF-8, "\N"-free:
// every field has a value; tabs, new lines and backslashes are escaped).
// The file is opened at the first write, not before: it may be a named pipe
// that the loader opens only once the load script naming it exists (opening
// a pipe's writing end waits for its reader).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace demogen {

class ArchivoTabla {
public:
    ArchivoTabla(const QString& carpeta, const QString& tabla, QStringList columnas);
    ArchivoTabla(const ArchivoTabla&) = delete;
    ArchivoTabla& operator=(const ArchivoTabla&) = delete;

    ArchivoTabla& operator<<(const QString& texto);
    ArchivoTabla& operator<<(const char* texto) { return *this << QString::fromUtf8(texto); }
    ArchivoTabla& operator<<(int numero);
    ArchivoTabla& operator<<(long long numero);
    // A number with `decimales` decimals ("12.50").
    ArchivoTabla& decimal(double numero, int decimales);
    void finFila();

    const QString& tabla() const { return tabla_; }
    const QStringList& columnas() const { return columnas_; }
    // The SET clause of the load ("geom = ST_GeomFromText(@geom, 4326)")
    // for columns read into variables ("@geom").
    void asignar(const QString& asignaciones) { asignaciones_ = asignaciones; }
    const QString& asignaciones() const { return asignaciones_; }
    QString ruta() const { return archivo_.fileName(); }
    long long filas() const { return filas_; }
    // Writes what is left and closes the file (made empty when it has no
    // rows). A table not closed leaves its file incomplete.
    void cerrar();

private:
    void separar();
    void volcar();
    QString tabla_;
    QStringList columnas_;
    QString asignaciones_;
    QFile archivo_;
    QByteArray bufer_;
    bool primerCampo_ = true;
    int campos_ = 0;
    long long filas_ = 0;
    bool cerrado_ = false;
};

}  // namespace demogen
