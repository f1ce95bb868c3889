#include "services/Mensajes.h"

#include <QDebug>

#include "common/Registro.h"

namespace {

class MensajesConsola final : public Mensajes {
public:
    void informacion(const QString& texto) override { qInfo().noquote() << texto; }
    void advertencia(const QString& texto) override { qWarning().noquote() << texto; }
    void error(const QString& texto) override { qCritical().noquote() << texto; }
    bool confirmar(const QString& texto) override {
        qInfo().noquote() << texto;
        return false;
    }
};

std::shared_ptr<Mensajes>& actual() {
    static std::shared_ptr<Mensajes> servicio = std::make_shared<MensajesConsola>();
    return servicio;
}

// Errors and warnings also go to the log, whichever service shows them.
class MensajesConRegistro final : public Mensajes {
public:
    void informacion(const QString& texto) override { actual()->informacion(texto); }
    void advertencia(const QString& texto) override {
        registro::escribir(QStringLiteral("advertencia"), texto);
        actual()->advertencia(texto);
    }
    void error(const QString& texto) override {
        registro::escribir(QStringLiteral("error"), texto);
        actual()->error(texto);
    }
    bool confirmar(const QString& texto) override { return actual()->confirmar(texto); }
};

}  // namespace

Mensajes& mensajes() {
    static MensajesConRegistro conRegistro;
    return conRegistro;
}

std::shared_ptr<Mensajes> instalarMensajes(std::shared_ptr<Mensajes> servicio) {
    std::shared_ptr<Mensajes> anterior = actual();
    actual() = servicio ? std::move(servicio) : std::make_shared<MensajesConsola>();
    return anterior;
}
