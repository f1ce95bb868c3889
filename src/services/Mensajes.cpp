#include "services/Mensajes.h"

#include <QDebug>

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

}  // namespace

Mensajes& mensajes() { return *actual(); }

std::shared_ptr<Mensajes> instalarMensajes(std::shared_ptr<Mensajes> servicio) {
    std::shared_ptr<Mensajes> anterior = actual();
    actual() = servicio ? std::move(servicio) : std::make_shared<MensajesConsola>();
    return anterior;
}
