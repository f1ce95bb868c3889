#pragma once
// Shared by the screen benchmarks. A benchmark opens real windows on the
// loaded state (offscreen), clicks their buttons a few times and prints the
// best and worst time of each step against its target.

#include <QApplication>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "data/TDatos.h"
#include "services/Mensajes.h"

namespace banco {

// A message on one line of the standard error after its label ("error: ..."):
// its line breaks become " / ", so that whoever keeps the lines that name an
// error (scripts/bench) keeps all of it, the server's own words included.
void informar(const char* etiqueta, const QString& mensaje);

// Boxes go to the standard error: a box during a timed step is a failure.
class MensajesBanco final : public Mensajes {
public:
    int errores = 0;
    void informacion(const QString& t) override;
    void advertencia(const QString& t) override;
    void error(const QString& t) override;
    bool confirmar(const QString&) override { return true; }
};

struct Medida {
    QString nombre;
    double objetivoMs;      // the worst time must not exceed it; 0: no target
    QVector<double> ms;     // wall clock
    QVector<double> cpuMs;  // this process's processor time (the server's is not in it)
    // The plain way of doing the same, timed in the same run (empty when there
    // is none), and how many times faster than it the best time must be (0:
    // only shown).
    QVector<double> llanoMs = {};
    double razonMinima = 0;
    QString unidad = QStringLiteral("ms");
    // The longest time the event loop was kept from running during each run
    // (a 10 ms timer's lateness): the window does not paint meanwhile.
    QVector<double> bloqueoMs = {};
    QVector<quint64> sentencias = {};  // statements sent to the server per run

    double mejor() const;
    double peor() const;
    // The plain way's best time over this one's best; 0 without a plain way.
    double razon() const;
    bool cumple() const;
    // The most statements a run sent (each is a round trip or more).
    quint64 sentenciasPorVez() const;
};

// The application (offscreen unless a display is chosen), the data module on
// the configured server (connected), recorded boxes and shell opens,
// "--repeticiones N". With "--en-linea" the statements wait the plain way
// and workbooks, pages and files are written in place, blocking the window's
// thread (the figures of the event loop's row beside the program's way).
class Sesion {
public:
    Sesion(int& argc, char** argv);
    int repeticiones() const { return repeticiones_; }
    bool enLinea() const;
    // The value after `opcion` on the command line, or an empty text.
    QString argumento(const QString& opcion) const;
    const QStringList& abiertos() const { return abiertos_; }
    // Removes the workbooks written by the runs, except those in `conservar`.
    void borrarLibrosSalvo(const QStringList& conservar) const;
    // The same, and prints the files kept, to be opened and looked at.
    void conservar(const QStringList& conservar) const;
    // The last `n` files the runs asked to open.
    QStringList ultimosAbiertos(int n) const { return abiertos_.mid(qMax(0, int(abiertos_.size()) - n)); }
    // Prints every measure; true when every worst time meets its target and no error box appeared.
    // With --tabla it also prints each as one tab-separated line starting
    // with "TABLA" (name, best, worst, target, plain way's best, ratio, minimum
    // ratio, unit, ok, statements per run or "-"), which scripts/bench
    // gathers into one table.
    bool informar(const QVector<const Medida*>& medidas) const;

private:
    QApplication app_;
    int repeticiones_ = 3;
    std::shared_ptr<MensajesBanco> mensajes_;
    QStringList abiertos_;
    std::unique_ptr<TDatos> datos_;
};

// Saves a picture of `w` at `ruta` once it has painted: on a display (an X
// server, Xvfb) the whole screen as the user sees it, offscreen the window's own.
void guardarCaptura(QWidget* w, const QString& ruta);

// Peak resident memory of this process (VmHWM), in MB.
double memoriaPicoMb();

// This process's processor time so far, in ms.
double tiempoCpuMs();

// The objective of every path's longest blocked event loop.
constexpr double kObjetivoBloqueoMs = 100;

// Times `paso` (a handler, without the painting that follows it) into `m`,
// the longest time it kept the event loop from running, and the statements
// it sent.
void medir(Medida& m, const std::function<void()>& paso);

}  // namespace banco
