#pragma once
// Every event handler runs guarded: an error raised inside it ends the
// handler and shows its text in an error box, and the program goes on (the
// behaviour of the application's default exception handler).

#include <QObject>
#include <exception>
#include <utility>

#include "common/Errores.h"
#include "services/Mensajes.h"

template <typename F>
void protegido(F&& accion) {
    try {
        std::forward<F>(accion)();
    } catch (const ErrorCancelada&) {
        // the user's own cancel: nothing to tell
    } catch (const ErrorAplicacion& e) {
        mensajes().error(e.mensaje());
    } catch (const std::exception& e) {
        mensajes().error(QString::fromUtf8(e.what()));
    }
}

// Connects `signal` of `emisor` to the member handler `manejador` of `receptor`,
// guarded. The handler takes the signal's arguments or none.
template <typename Emisor, typename Senal, typename Receptor, typename... Args>
QMetaObject::Connection conectar(Emisor* emisor, Senal senal, Receptor* receptor,
                                 void (Receptor::*manejador)(Args...)) {
    return QObject::connect(emisor, senal, receptor, [receptor, manejador](Args... args) {
        protegido([&] { (receptor->*manejador)(args...); });
    });
}
