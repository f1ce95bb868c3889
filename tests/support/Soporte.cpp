#include "support/Soporte.h"

#include "services/Programa.h"

namespace prueba {

QStringList MensajesGrabados::textos() const {
    QStringList t;
    for (const auto& c : cajas) t << c.texto;
    return t;
}

namespace {
std::shared_ptr<MensajesGrabados> grabados = std::make_shared<MensajesGrabados>();
}

MensajesGrabados& mensajesGrabados() { return *grabados; }

QStringList& archivosAbiertos() {
    static QStringList abiertos;
    return abiertos;
}

void instalarServiciosDePrueba() {
    instalarMensajes(grabados);
    instalarAbridorShell([](const QString& ruta) {
        archivosAbiertos() << ruta;
        return true;
    });
}

bool hayBaseDePrueba() { return !qEnvironmentVariableIsEmpty("SUFRAGIA_DB_PORT"); }

TDatos& datosDePrueba() {
    static TDatos* datos = new TDatos(leerConfiguracion().conexion);
    return *datos;
}

QString controlServidor() { return qEnvironmentVariable("SUFRAGIA_TEST_SERVER_CTL"); }

}  // namespace prueba
