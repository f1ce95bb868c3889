/*
 * Runs one connection's jobs on a worker thread that takes them from a queue one at a time, keeps
 * each job's error, and marks each ending by adding one to an eventfd that the window's thread
 * waits on. `encargar` clears the previous result before queueing; `terminado` drains the eventfd
 * and reports `hecho`; `tomarResultado` rethrows the kept error and clears it. `terminar` queues a
 * last job and sets `fin`, then joins the thread or hands it to a list joined by a Qt post routine
 * at application teardown.
 */
#include "data/HiloConexion.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "common/Errores.h"

namespace {

// Threads left to end on their own (a connect that never answered, a KILL
// sent to a paused server). They end within their connection's time limits;
// the program waits for them when its application object goes, before the
// client library and Qt's drivers are torn down under them.
std::mutex cerrojoDejados;
std::vector<std::thread>& dejados() {
    static std::vector<std::thread> hilos;
    return hilos;
}

void esperarDejados() {
    std::vector<std::thread> hilos;
    {
        std::lock_guard<std::mutex> bloqueo(cerrojoDejados);
        // Swapping the list out under the lock lets the joins run without holding it, so a thread
        // that ends meanwhile never blocks on `cerrojoDejados`.
        hilos.swap(dejados());
    }
    for (std::thread& h : hilos)
        if (h.joinable()) h.join();
}

void dejar(std::thread hilo) {
    if (!QCoreApplication::instance()) {
        hilo.detach();  // no application to wait at its end
        return;
    }
    std::lock_guard<std::mutex> bloqueo(cerrojoDejados);
    // The post routine is added only when the list goes from empty to non-empty; after
    // `esperarDejados` empties it, the next `dejar` adds it again.
    if (dejados().empty()) qAddPostRoutine(esperarDejados);
    dejados().push_back(std::move(hilo));
}

}  // namespace

struct HiloConexion::Estado {
    std::mutex cerrojo;
    std::condition_variable hayTrabajo;
    std::deque<std::function<void()>> cola;
    bool fin = false;
    bool hecho = false;
    std::exception_ptr error;
    int aviso = -1;  // eventfd: counts the jobs ended
    std::thread hilo;

    ~Estado() {
        if (aviso >= 0) ::close(aviso);
    }

    void correr() {
        for (;;) {
            std::function<void()> trabajo;
            {
                std::unique_lock<std::mutex> bloqueo(cerrojo);
                hayTrabajo.wait(bloqueo, [this] { return !cola.empty() || fin; });
                // The queue can only be empty here once `fin` is set, so every job queued before
                // `terminar`, `ultimo` included, runs before the thread returns.
                if (cola.empty()) return;
                trabajo = std::move(cola.front());
                cola.pop_front();
            }
            std::exception_ptr fallo;
            try {
                trabajo();
            } catch (...) {
                fallo = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> bloqueo(cerrojo);
                // Each job overwrites `error`, so a job that succeeds clears nothing left over;
                // `hecho` stays true until the next `encargar`.
                error = fallo;
                hecho = true;
            }
            const quint64 uno = 1;
            [[maybe_unused]] const auto escritos = ::write(aviso, &uno, sizeof uno);
        }
    }
};

HiloConexion::HiloConexion() : estado_(std::make_shared<Estado>()) {
    // Non-blocking, so `terminado`'s read returns at once while no job has ended instead of
    // stalling the window's thread.
    estado_->aviso = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (estado_->aviso < 0) throw ErrorBaseDatos(QStringLiteral("No se pudo preparar la conexión (eventfd)."));
    // The thread keeps its state alive: it may outlive this object.
    estado_->hilo = std::thread([estado = estado_] { estado->correr(); });
}

HiloConexion::~HiloConexion() {
    if (estado_->hilo.joinable()) terminar({}, false);
}

void HiloConexion::encargar(std::function<void()> trabajo) {
    {
        std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
        // Reset before queueing, so `terminado` cannot report the previous job as this one's end.
        estado_->hecho = false;
        estado_->error = nullptr;
        estado_->cola.push_back(std::move(trabajo));
    }
    estado_->hayTrabajo.notify_one();
}

int HiloConexion::descriptor() const { return estado_->aviso; }

bool HiloConexion::terminado() {
    quint64 cuenta = 0;
    // The read sets the counter back to zero; when it is already zero the read fails and is
    // ignored, and `hecho` alone decides.
    [[maybe_unused]] const auto leidos = ::read(estado_->aviso, &cuenta, sizeof cuenta);
    std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
    return estado_->hecho;
}

void HiloConexion::tomarResultado() {
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
        error = estado_->error;
        estado_->error = nullptr;
    }
    if (error) std::rethrow_exception(error);
}

void HiloConexion::terminar(std::function<void()> ultimo, bool esperar) {
    // A second call returns here: the thread was already joined or moved into the left-behind
    // list.
    if (!estado_->hilo.joinable()) return;
    {
        std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
        if (ultimo) estado_->cola.push_back(std::move(ultimo));
        estado_->fin = true;
    }
    estado_->hayTrabajo.notify_one();
    if (esperar)
        estado_->hilo.join();
    else
        dejar(std::move(estado_->hilo));
}
