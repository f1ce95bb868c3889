/*
 * Supports timed benchmark runs of the program's steps. `Sesion` builds an offscreen application
 * and installs messages that count error boxes plus a shell opener that records paths. It then
 * connects to the database before any step is timed. `medir` runs one step and records into a
 * `Medida` its wall time, longest event-loop stall, CPU time and statements sent.
 * `Sesion::informar` prints a line per measure, plus tab-separated TABLA lines with `--tabla`, and
 * returns whether every target was met and no error box appeared.
 */
#include "Banco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "data/Configuracion.h"
#include "data/EsperaServidor.h"
#include "data/Sentencias.h"
#include "services/Programa.h"

namespace banco {

namespace {

int& argcOffscreen(int& argc) {
    // Runs inside the member initializer, so the platform is set before the application object
    // reads it; it returns `argc` so that it can sit there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

}  // namespace

double tiempoCpuMs() {
    timespec t{};
    // CPU time of the whole process across all threads, not wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double memoriaPicoMb() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void informar(const char* etiqueta, const QString& mensaje) {
    // A multi-line message becomes one stderr line, joined with " / " and with its empty lines
    // dropped.
    const QStringList lineas = mensaje.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::fprintf(stderr, "%s: %s\n", etiqueta, qPrintable(lineas.join(QStringLiteral(" / "))));
}

void MensajesBanco::informacion(const QString& t) { informar("info", t); }
void MensajesBanco::advertencia(const QString& t) { informar("aviso", t); }
void MensajesBanco::error(const QString& t) {
    // The count makes `Sesion::informar` report failure.
    ++errores;
    informar("error", t);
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
    TConexion::esperarEnLinea(enLinea());
    espera::aparteEnLinea(enLinea());
    datos_ = std::make_unique<TDatos>(leerConfiguracion().conexion);
    // Connected before any step, as the program's start-up check connects it:
    // no timed step pays for the connection.
    datos_->db1.Conectar();
}

bool Sesion::enLinea() const { return QCoreApplication::arguments().contains(QStringLiteral("--en-linea")); }

QString Sesion::argumento(const QString& opcion) const {
    const QStringList args = QCoreApplication::arguments();
    const qsizetype i = args.indexOf(opcion);
    // Empty when the option is absent or is the last argument.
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

double Medida::mejor() const { return ms.isEmpty() ? 0 : *std::min_element(ms.cbegin(), ms.cend()); }
double Medida::peor() const { return ms.isEmpty() ? 0 : *std::max_element(ms.cbegin(), ms.cend()); }

double Medida::razon() const {
    // Best plain time over best time: a plain best of 500 ms and a best of 50 ms give 10. It gives
    // 0 when there is no plain time or no positive best.
    if (llanoMs.isEmpty() || mejor() <= 0) return 0;
    return *std::min_element(llanoMs.cbegin(), llanoMs.cend()) / mejor();
}

bool Medida::cumple() const {
    // A target of 0 or less is not checked. The time target applies to the worst run, and at least
    // one run is required.
    return !ms.isEmpty() && (objetivoMs <= 0 || peor() <= objetivoMs) && (razonMinima <= 0 || razon() >= razonMinima);
}

quint64 Medida::sentenciasPorVez() const {
    // The largest count of any single run.
    return sentencias.isEmpty() ? 0 : *std::max_element(sentencias.cbegin(), sentencias.cend());
}

bool Sesion::informar(const QVector<const Medida*>& medidas) const {
    // Any error box fails the whole run, whatever the times.
    bool bien = mensajes_->errores == 0;
    const bool tabla = QCoreApplication::arguments().contains(QStringLiteral("--tabla"));
    for (const Medida* m : medidas) {
        // The lowest CPU time over the runs, 0 when there were none.
        const double cpu = m->cpuMs.isEmpty() ? 0 : *std::min_element(m->cpuMs.cbegin(), m->cpuMs.cend());
        const QByteArray textoUnidad = m->unidad.toUtf8();
        const char* unidad = textoUnidad.constData();
        bien = bien && m->cumple();
        std::printf("%-42s mejor %8.1f %s  peor %8.1f %s  cpu %8.1f ms  (objetivo %.0f %s)", qPrintable(m->nombre),
                    m->mejor(), unidad, m->peor(), unidad, cpu, m->objetivoMs, unidad);
        if (!m->llanoMs.isEmpty()) std::printf("  %.1f veces más rápido que la forma simple", m->razon());
        if (m->razonMinima > 0) std::printf(" (objetivo %.0f veces)", m->razonMinima);
        const QByteArray sentencias =
            m->sentencias.isEmpty() ? QByteArray("-") : QByteArray::number(m->sentenciasPorVez());
        std::printf("  %s sentencias %s\n", sentencias.constData(), m->cumple() ? "ok" : "EXCEDIDO");
        if (!m->bloqueoMs.isEmpty()) {
            // The event-loop stalls are checked as a measure of their own against
            // `kObjetivoBloqueoMs`, so a stall fails the run like a slow step does.
            Medida bloqueo{m->nombre + QStringLiteral(": bucle bloqueado"), kObjetivoBloqueoMs, m->bloqueoMs, {}};
            bien = bien && bloqueo.cumple();
            std::printf("%-42s mejor %8.1f ms  peor %8.1f ms  (objetivo %.0f ms) %s\n", qPrintable(bloqueo.nombre),
                        bloqueo.mejor(), bloqueo.peor(), bloqueo.objetivoMs, bloqueo.cumple() ? "ok" : "EXCEDIDO");
            if (tabla)
                std::printf("TABLA\t%s\t%.1f\t%.1f\t%.0f\t0\t0\t0\tms\t%s\t-\n", qPrintable(bloqueo.nombre), bloqueo.mejor(),
                            bloqueo.peor(), bloqueo.objetivoMs, bloqueo.cumple() ? "ok" : "EXCEDIDO");
        }
        if (tabla) {
            const double llano = m->llanoMs.isEmpty() ? 0 : *std::min_element(m->llanoMs.cbegin(), m->llanoMs.cend());
            std::printf("TABLA\t%s\t%.1f\t%.1f\t%.0f\t%.1f\t%.1f\t%.0f\t%s\t%s\t%s\n", qPrintable(m->nombre),
                        m->mejor(), m->peor(), m->objetivoMs, llano, m->razon(), m->razonMinima, unidad,
                        m->cumple() ? "ok" : "EXCEDIDO", sentencias.constData());
        }
    }
    return bien;
}

void guardarCaptura(QWidget* w, const QString& ruta) {
    // Processes events, waits 300 ms, then processes them again so that pending painting is done
    // before the capture.
    QApplication::processEvents();
    QThread::msleep(300);
    QApplication::processEvents();
    const bool pantalla = QGuiApplication::platformName() == QLatin1String("xcb");
    (pantalla ? QGuiApplication::primaryScreen()->grabWindow(0) : w->grab()).save(ruta);
    std::printf("captura: %s\n", qPrintable(ruta));
}

namespace {

// A timer every 10 ms that records how late it came: the event loop was
// blocked for that long (the window could not paint nor take a click).
class VigiaBucle {
public:
    // A precise 10 ms timer: any delay beyond the interval between two ticks is time the loop was
    // blocked.
    VigiaBucle() {
        latido_.setTimerType(Qt::PreciseTimer);
        latido_.setInterval(kIntervaloMs);
        QObject::connect(&latido_, &QTimer::timeout, [this] { marcar(); });
        reloj_.start();
        latido_.start();
    }
    // The longest blocked stretch so far, the one running now included.
    double maximoMs() {
        // Measures the stretch since the last tick as well, so a step that never returned to the
        // loop is still counted.
        marcar();
        return maximo_;
    }

private:
    static constexpr int kIntervaloMs = 10;
    void marcar() {
        const double ahora = double(reloj_.nsecsElapsed()) / 1e6;
        // A previous tick at 100 ms and this one at 160 ms give 160 - 100 - 10 = 50 ms blocked.
        maximo_ = qMax(maximo_, ahora - anterior_ - kIntervaloMs);
        anterior_ = ahora;
    }
    QTimer latido_;
    QElapsedTimer reloj_;
    double anterior_ = 0;
    double maximo_ = 0;
};

}  // namespace

void medir(Medida& m, const std::function<void()>& paso) {
    QElapsedTimer reloj;
    // CPU time, the watcher and the statement count are taken before the clock starts, so the
    // clock covers `paso` alone.
    const double cpu = tiempoCpuMs();
    VigiaBucle vigia;
    const quint64 enviadas = sentencias::enviadas();
    reloj.start();
    paso();
    m.ms << double(reloj.nsecsElapsed()) / 1e6;
    m.bloqueoMs << vigia.maximoMs();
    m.cpuMs << tiempoCpuMs() - cpu;
    // The statements this step sent, counted as the difference of the running total.
    m.sentencias << sentencias::enviadas() - enviadas;
    QApplication::processEvents();  // painting comes after the handler, outside the timing
}

}  // namespace banco
