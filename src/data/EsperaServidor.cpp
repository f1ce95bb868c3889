/*
 * Lets a long database or worker call run while the program's event loop keeps going, without the
 * user's input starting other actions. A Llamada states how to start the call, how to continue it
 * after each event, and optionally its timeout and how to cut it; start and continue return a mask
 * of wait flags, and 0 means finished. esperar runs a nested QEventLoop that waits on the
 * descriptor and a timer for each mask until it reaches 0; after kAvisoMs it shows the registered
 * notice, whose cancel cuts the call. File-level state counts nested waits and records the busy
 * channels, so a handler reached from inside a wait cannot start a second call on the same
 * channel. aparte runs a job on a HiloConexion and waits for it in the same way.
 */
#include "data/EsperaServidor.h"

#include <mysql.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSet>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "common/Errores.h"
#include "data/HiloConexion.h"

// The masks returned by empezar and seguir are the client library's own wait flags, passed through
// unchanged, so the local constants must equal them.
static_assert(espera::kLeer == MYSQL_WAIT_READ && espera::kEscribir == MYSQL_WAIT_WRITE &&
              espera::kExcepcion == MYSQL_WAIT_EXCEPT && espera::kTiempo == MYSQL_WAIT_TIMEOUT);

namespace {
// Set by ponerAviso; the input filter lets this notice's own widgets through, so its cancel can be
// clicked.
AvisoEspera* avisoActual = nullptr;
int esperas = 0;                   // going on now, one inside another's loop
bool aparteEnLugar = false;         // `aparte` runs its work in place
QSet<const void*> canalesOcupados;  // the connections they wait for

// Drops the user's input while a wait goes on, except the notice's: a click
// on a screen would otherwise wait in the queue and start its action as soon
// as the statement ended (or a second statement in the middle of this one).
class FiltroEntrada : public QObject {
public:
    FiltroEntrada() { QCoreApplication::instance()->installEventFilter(this); }
    ~FiltroEntrada() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Events that are not input, and events aimed at the notice, go on as usual.
        if (!esEntrada(evento->type()) || (avisoActual && avisoActual->propio(objeto))) return false;
        evento->ignore();  // a close refused, not done
        return true;
    }

private:
    static bool esEntrada(QEvent::Type tipo) {
        switch (tipo) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::Drop:
            case QEvent::Close:  // a screen closed under its own running handler
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void espera::ponerAviso(AvisoEspera* aviso) { avisoActual = aviso; }

AvisoEspera* espera::aviso() { return avisoActual; }

bool espera::ocupada() { return esperas > 0; }

void espera::comprobarLibre(const void* canal) {
    // Reached when a handler run by a nested loop tries to use a channel whose call is still being
    // waited for.
    if (canalesOcupados.contains(canal))
        throw ErrorBaseDatos(QStringLiteral("Hay una consulta en curso: espere a que termine o cancélela."));
}

void espera::esperar(const Llamada& llamada) {
    comprobarLibre(llamada.canal);
    ++esperas;
    canalesOcupados.insert(llamada.canal);
    // The counter and the busy mark are undone on every way out, a thrown ErrorCancelada included.
    const auto libre = qScopeGuard([&] {
        --esperas;
        canalesOcupados.remove(llamada.canal);
    });
    int eventos = llamada.empezar();
    // A call that ends in empezar needs no loop, filter or notice.
    if (eventos == 0) return;

    QEventLoop bucle;
    FiltroEntrada filtro;
    // Both notifiers watch the one descriptor; each round enables only the ones the current mask
    // asks for.
    QSocketNotifier lectura(qintptr(llamada.descriptor), QSocketNotifier::Read);
    QSocketNotifier escritura(qintptr(llamada.descriptor), QSocketNotifier::Write);
    QTimer limite, avisar;
    limite.setSingleShot(true);
    avisar.setSingleShot(true);
    int llegados = 0;
    // Only the first event of a round is kept, since it quits the loop.
    auto llega = [&](int evento) {
        llegados = evento;
        bucle.quit();
    };
    QObject::connect(&lectura, &QSocketNotifier::activated, &bucle, [&] { llega(kLeer); });
    QObject::connect(&escritura, &QSocketNotifier::activated, &bucle, [&] { llega(kEscribir); });
    QObject::connect(&limite, &QTimer::timeout, &bucle, [&] { llega(kTiempo); });

    bool cancelada = false;
    bool terminada = false;
    bool avisado = false;
    const auto ocultar = qScopeGuard([&] {
        if (avisado && avisoActual) avisoActual->ocultar();
    });
    QObject::connect(&avisar, &QTimer::timeout, &bucle, [&] {
        if (!avisoActual) return;
        avisado = true;
        // A second cancel is ignored; when cortar returns false the loop keeps going until seguir
        // reports the end, and the cancel is raised afterwards.
        avisoActual->mostrar([&] {
            if (cancelada) return;
            cancelada = true;
            terminada = llamada.cortar();
            bucle.quit();
        });
    });
    // The notice, and with it cancelling, is offered only for calls that can be cut.
    if (llamada.cortar) avisar.start(kAvisoMs);

    while (eventos != 0 && !terminada) {
        // The exception flag is watched through the read notifier.
        lectura.setEnabled((eventos & (kLeer | kExcepcion)) != 0);
        escritura.setEnabled((eventos & kEscribir) != 0);
        // The timeout is restarted each round from the library's value, and only when the mask
        // asks for it.
        if ((eventos & kTiempo) && llamada.tiempoMs)
            limite.start(llamada.tiempoMs());
        else
            limite.stop();
        llegados = 0;
        bucle.exec();
        // After a cancel llegados stays 0, so seguir is not called and the condition decides
        // whether to go on.
        if (llegados != 0) eventos = llamada.seguir(llegados);
    }
    // A cancelled wait raises even when the call had already ended.
    if (cancelada) throw ErrorCancelada();
}

void espera::esperar(const void* canal, st_mysql* mysql, const std::function<int()>& empezar,
                     const std::function<int(int)>& seguir) {
    Llamada llamada;
    llamada.canal = canal;
    llamada.descriptor = int(mysql_get_socket(mysql));
    llamada.empezar = empezar;
    llamada.seguir = seguir;
    llamada.tiempoMs = [mysql] { return int(mysql_get_timeout_value_ms(mysql)); };
    // Closing the socket makes the library's next read fail at once: the
    // call ends as on a lost connection.
    llamada.cortar = [socket = llamada.descriptor] {
        ::shutdown(socket, SHUT_RDWR);
        // Returning false keeps esperar waiting until the library reports the failed read through
        // seguir.
        return false;
    };
    esperar(llamada);
}

void espera::aparteEnLinea(bool enLinea) { aparteEnLugar = enLinea; }

void espera::aparte(const std::function<void()>& trabajo) {
    const QCoreApplication* app = QCoreApplication::instance();
    // The job runs in place with no application object, when aparteEnLinea asked for it, or off
    // the main thread.
    if (!app || aparteEnLugar || QThread::currentThread() != app->thread()) {
        trabajo();
        return;
    }
    HiloConexion hilo;
    // No cortar is set, so a job run apart shows no notice and cannot be cancelled.
    Llamada llamada;
    // The thread object is the channel, so each run of aparte has a channel of its own.
    llamada.canal = &hilo;
    llamada.descriptor = hilo.descriptor();
    llamada.empezar = [&] {
        hilo.encargar(trabajo);
        return int(kLeer);
    };
    // Each time the thread's descriptor turns readable, the wait ends if the job is done and
    // otherwise goes on reading.
    llamada.seguir = [&](int) { return hilo.terminado() ? 0 : int(kLeer); };
    esperar(llamada);
    hilo.terminar({}, true);
    hilo.tomarResultado();
}
