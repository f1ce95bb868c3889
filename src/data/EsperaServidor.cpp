#include "data/EsperaServidor.h"

#include <mysql.h>
#include <sys/socket.h>

#include <QEventLoop>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include "common/Errores.h"

namespace {
AvisoEspera* avisoActual = nullptr;
bool esperando = false;
}  // namespace

void espera::ponerAviso(AvisoEspera* aviso) { avisoActual = aviso; }

AvisoEspera* espera::aviso() { return avisoActual; }

bool espera::ocupada() { return esperando; }

void espera::comprobarLibre() {
    if (esperando)
        throw ErrorBaseDatos(QStringLiteral("Hay una consulta en curso: espere a que termine o cancélela."));
}

void espera::esperar(st_mysql* mysql, const std::function<int()>& empezar, const std::function<int(int)>& seguir) {
    comprobarLibre();
    esperando = true;
    const auto libre = qScopeGuard([] { esperando = false; });
    int eventos = empezar();
    if (eventos == 0) return;

    const int socket = int(mysql_get_socket(mysql));
    QEventLoop bucle;
    QSocketNotifier lectura(qintptr(socket), QSocketNotifier::Read);
    QSocketNotifier escritura(qintptr(socket), QSocketNotifier::Write);
    QTimer limite, avisar;
    limite.setSingleShot(true);
    avisar.setSingleShot(true);
    int llegados = 0;
    auto llega = [&](int evento) {
        llegados = evento;
        bucle.quit();
    };
    QObject::connect(&lectura, &QSocketNotifier::activated, &bucle, [&] { llega(MYSQL_WAIT_READ); });
    QObject::connect(&escritura, &QSocketNotifier::activated, &bucle, [&] { llega(MYSQL_WAIT_WRITE); });
    QObject::connect(&limite, &QTimer::timeout, &bucle, [&] { llega(MYSQL_WAIT_TIMEOUT); });

    bool cancelada = false;
    bool avisado = false;
    const auto ocultar = qScopeGuard([&] {
        if (avisado && avisoActual) avisoActual->ocultar();
    });
    QObject::connect(&avisar, &QTimer::timeout, &bucle, [&] {
        if (!avisoActual) return;
        avisado = true;
        // Closing the socket makes the library's next read fail at once:
        // the call ends as on a lost connection.
        avisoActual->mostrar([&] {
            cancelada = true;
            ::shutdown(socket, SHUT_RDWR);
        });
        bucle.quit();  // input may now reach the notice
    });
    avisar.start(kAvisoMs);

    while (eventos != 0) {
        lectura.setEnabled((eventos & (MYSQL_WAIT_READ | MYSQL_WAIT_EXCEPT)) != 0);
        escritura.setEnabled((eventos & MYSQL_WAIT_WRITE) != 0);
        if (eventos & MYSQL_WAIT_TIMEOUT)
            limite.start(int(mysql_get_timeout_value_ms(mysql)));
        else
            limite.stop();
        llegados = 0;
        bucle.exec(avisado ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (llegados != 0) eventos = seguir(llegados);
    }
    if (cancelada) throw ErrorCancelada();
}
