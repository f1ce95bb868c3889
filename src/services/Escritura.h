#pragma once
// Files the user asked for are written whole or not at all, and a failed
// write says why in the user's words, naming the user's file (never a
// temporary name). Every writer of the program goes through here:
//
//     ArchivoSeguro archivo(ruta);       // a temporary file beside `ruta`
//     archivo.escribir(bloque);          // as often as needed (also a QIODevice)
//     archivo.terminar();                // flushed, checked, renamed: now `ruta` is the new file
//
// Until `terminar` succeeds the earlier file at `ruta` stays as it was; an
// object destroyed before that (an error, a cancelled export) removes its
// temporary file.

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The cause of the write that has just failed: a full disk (or a file over
// the size the system allows) is "No hay espacio en el disco."; any other
// cause is `detalle`, the system's text. Read right after the failing call.
QString motivoEscritura(const QString& detalle);

// The reason of the system error `codigo` as `motivoEscritura` words it.
QString motivoSistema(int codigo);

class ArchivoSeguro : public QIODevice {
public:
    // Creates the temporary file in the folder of `ruta`. Raises
    // ErrorArchivo naming `ruta`.
    explicit ArchivoSeguro(const QString& ruta);
    ~ArchivoSeguro() override;
    ArchivoSeguro(const ArchivoSeguro&) = delete;
    ArchivoSeguro& operator=(const ArchivoSeguro&) = delete;

    // Appends `bytes`. Raises ErrorArchivo naming `ruta` when the disk refuses them.
    void escribir(const QByteArray& bytes);

    // For writers that open a file by name (the workbook and PDF writers):
    // the temporary file, which they fill and close before `terminar`.
    const QString& temporal() const { return temporal_; }

    // Writes what is pending, makes sure it reached the disk and gives the
    // file its name, replacing an earlier file whole. Raises ErrorArchivo.
    void terminar();
    // As `terminar`, but gives the file the name `ruta` only while no file
    // has it: false (and the file still unnamed) when one has.
    bool terminarSinReemplazar(const QString& ruta);

    const QString& ruta() const { return ruta_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    bool volcar();  // false with errno_ set
    void asegurar();  // pending bytes written and on the disk, the file closed
    [[noreturn]] void fallar(int codigo);

    QString ruta_, temporal_;
    int descriptor_ = -1;
    int errno_ = 0;  // the first failure of a write, told by `terminar`
    QByteArray pendiente_;
    bool terminado_ = false;
};

// Writes `bytes` to `ruta` through an ArchivoSeguro. Throws ErrorArchivo
// naming `ruta` and the cause.
void escribirArchivo(const QString& ruta, const QByteArray& bytes);
