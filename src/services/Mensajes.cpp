/*
 * Every message goes through one fixed wrapper returned by mensajes(), which logs warnings and
 * errors and then forwards each call to the replaceable service held in actual(). Installing a
 * service swaps only that inner pointer, so a reference taken from mensajes() earlier keeps
 * reaching whichever service is in force. Until a service is installed, a console service prints
 * each text.
 */
#include "services/Mensajes.h"

#include <QDebug>

#include "common/Motivos.h"
#include "common/Registro.h"

namespace {

class MensajesConsola final : public Mensajes {
public:
    void informacion(const QString& texto) override { qInfo().noquote() << texto; }
    void advertencia(const QString& texto) override { qWarning().noquote() << texto; }
    void error(const QString& texto) override { qCritical().noquote() << texto; }
    // With no person to answer, the console service prints the question and answers No.
    bool confirmar(const QString& texto) override {
        qInfo().noquote() << texto;
        return false;
    }
};

// Holds the service in force; it is created on first use as the console service.
std::shared_ptr<Mensajes>& actual() {
    static std::shared_ptr<Mensajes> servicio = std::make_shared<MensajesConsola>();
    return servicio;
}

// Errors and warnings also go to the log, whichever service shows them; a
// reason that the system gives in English ("Permission denied") is told in
// Spanish first, the system's words kept after it.
class MensajesConRegistro final : public Mensajes {
public:
    void informacion(const QString& texto) override { actual()->informacion(texto); }
    void advertencia(const QString& texto) override {
        const QString explicado = motivos::explicarSistema(texto);
        registro::escribir(QStringLiteral("advertencia"), explicado);
        actual()->advertencia(explicado);
    }
    void error(const QString& texto) override {
        const QString explicado = motivos::explicarSistema(texto);
        registro::escribir(QStringLiteral("error"), explicado);
        actual()->error(explicado);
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
    // A null service falls back to the console one, so actual() never holds null and the wrapper
    // can always forward to it.
    actual() = servicio ? std::move(servicio) : std::make_shared<MensajesConsola>();
    return anterior;
}
