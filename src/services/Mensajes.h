#pragma once
// Message and confirmation boxes go through this one service, so that tests
// can answer them instead of a person (no test hangs on a modal box).

#include <QString>
#include <memory>

class Mensajes {
public:
    virtual ~Mensajes() = default;
    virtual void informacion(const QString& texto) = 0;
    virtual void advertencia(const QString& texto) = 0;
    virtual void error(const QString& texto) = 0;
    // A confirmation box with Yes and No; true for Yes.
    virtual bool confirmar(const QString& texto) = 0;
};

// The service in force. Until one is installed, texts go to the standard error.
Mensajes& mensajes();
// Installs `servicio` and returns the previous one (for tests to restore it).
std::shared_ptr<Mensajes> instalarMensajes(std::shared_ptr<Mensajes> servicio);
