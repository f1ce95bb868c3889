#pragma once
// Helpers of the tests of reports and workbooks: a progress bar that records
// what it was told, and a scratch folder inside the program folder (where
// templates and pages live) removed at the end.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "services/Progreso.h"
#include "services/Programa.h"

namespace prueba {

class ProgresoGrabado final : public Progreso {
public:
    QStringList eventos;    // "mostrar", "0", "33", ..., "ocultar"
    QVector<int> posiciones;  // the positions alone
    bool visible = false;
    void mostrar() override {
        eventos << QStringLiteral("mostrar");
        visible = true;
    }
    void posicion(int porcentaje) override {
        eventos << QString::number(porcentaje);
        posiciones << porcentaje;
    }
    void ocultar() override {
        eventos << QStringLiteral("ocultar");
        visible = false;
    }
};

// "<program folder>/<nombre>/", created empty and removed with the object.
class CarpetaEnPrograma {
public:
    explicit CarpetaEnPrograma(const QString& nombre) : relativa_(nombre + QLatin1Char('/')) {
        QDir(ruta()).removeRecursively();
        QDir().mkpath(ruta());
    }
    ~CarpetaEnPrograma() { QDir(ruta()).removeRecursively(); }
    QString ruta() const { return carpetaPrograma() + relativa_; }
    QString relativa() const { return relativa_; }

private:
    QString relativa_;
};

// A full disk for the life of the object: files of this process cannot grow
// past `bytes` (the write fails with "file too large", as a full disk fails
// it, instead of the signal that would end the process).
class DiscoLleno {
public:
    explicit DiscoLleno(rlim_t bytes = 4096) {
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoLleno() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};

// A really full disk: a small memory disk (tmpfs) of `kib` KiB mounted on
// `carpeta` (created when missing) for the life of the object. Mounting
// needs the administrator's rights: without them `montado()` is false and
// the test says so and skips. The folder is emptied when it goes.
class DiscoPequeno {
public:
    explicit DiscoPequeno(const QString& carpeta, int kib = 64) : carpeta_(carpeta) {
        QDir().mkpath(carpeta_);
        const QByteArray opciones = "size=" + QByteArray::number(kib) + "k";
        montado_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", QFile::encodeName(carpeta_).constData(), "tmpfs", 0, opciones.constData()) == 0;
    }
    ~DiscoPequeno() {
        if (montado_) ::umount2(QFile::encodeName(carpeta_).constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    bool montado() const { return montado_; }

private:
    QString carpeta_;
    bool montado_ = false;
};

}  // namespace prueba
