#include "Banco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "data/Configuracion.h"
#include "services/Programa.h"

namespace banco {

namespace {

int& argcOffscreen(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

}  // namespace

double tiempoCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void MensajesBanco::informacion(const QString& t) { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
void MensajesBanco::advertencia(const QString& t) { std::fprintf(stderr, "aviso: %s\n", qPrintable(t)); }
void MensajesBanco::error(const QString& t) {
    ++errores;
    std::fprintf(stderr, "error: %s\n", qPrintable(t));
}

Sesion::Sesion(int& argc, char** argv)
    : app_(argcOffscreen(argc), argv), mensajes_(std::make_shared<MensajesBanco>()) {
    if (const QString n = argumento(QStringLiteral("--repeticiones")); !n.isEmpty())
        repeticiones_ = qMax(1, n.toInt());
    instalarMensajes(mensajes_);
    instalarAbridorShell([this](const QString& ruta) {
        abiertos_ << ruta;
        return true;
    });
    datos_ = std::make_unique<TDatos>(leerConfiguracion().conexion);
}

QString Sesion::argumento(const QString& opcion) const {
    const QStringList args = QCoreApplication::arguments();
    const qsizetype i = args.indexOf(opcion);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

void Sesion::borrarLibrosSalvo(const QStringList& conservar) const {
    for (const QString& a : abiertos_)
        if (a.endsWith(QStringLiteral(".xlsx")) && !conservar.contains(a)) QFile::remove(a);
}

void Sesion::conservar(const QStringList& conservar) const {
    borrarLibrosSalvo(conservar);
    for (const QString& a : conservar) std::printf("escrito: %s\n", qPrintable(a));
}

bool Sesion::informar(const QVector<const Medida*>& medidas) const {
    bool bien = mensajes_->errores == 0;
    for (const Medida* m : medidas) {
        const double mejor = *std::min_element(m->ms.cbegin(), m->ms.cend());
        const double peor = *std::max_element(m->ms.cbegin(), m->ms.cend());
        const double cpu = *std::min_element(m->cpuMs.cbegin(), m->cpuMs.cend());
        const bool cumple = peor <= m->objetivoMs;
        bien = bien && cumple;
        std::printf("%-42s mejor %8.1f ms  peor %8.1f ms  cpu %8.1f ms  (objetivo %.0f ms) %s\n",
                    qPrintable(m->nombre), mejor, peor, cpu, m->objetivoMs, cumple ? "ok" : "EXCEDIDO");
    }
    return bien;
}

void guardarCaptura(QWidget* w, const QString& ruta) {
    QApplication::processEvents();
    QThread::msleep(300);
    QApplication::processEvents();
    const bool pantalla = QGuiApplication::platformName() == QLatin1String("xcb");
    (pantalla ? QGuiApplication::primaryScreen()->grabWindow(0) : w->grab()).save(ruta);
    std::printf("captura: %s\n", qPrintable(ruta));
}

void medir(Medida& m, const std::function<void()>& paso) {
    QElapsedTimer reloj;
    const double cpu = tiempoCpuMs();
    reloj.start();
    paso();
    m.ms << double(reloj.nsecsElapsed()) / 1e6;
    m.cpuMs << tiempoCpuMs() - cpu;
    QApplication::processEvents();  // painting comes after the handler, outside the timing
}

}  // namespace banco
