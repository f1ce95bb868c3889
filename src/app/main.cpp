// Entry point: the application object, the main window, then the data module.

#include <QApplication>
#include <memory>

#include "app/ui/TFrmPrincipal.h"
#include "data/TDatos.h"
#include "services/ui/MensajesDialogo.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sufragia Electoral 2012"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sufragia Electoral 2012"));
    instalarMensajes(std::make_shared<MensajesDialogo>());

    TFrmPrincipal principal;
    TDatos datos(leerConfiguracion().conexion);
    principal.show();
    return QApplication::exec();
}
