// Entry point: the application object, the main window, then the data
// module, then the message loop. The main window's first show runs the
// splash with its service check; a service that is not running ends the
// program there.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "app/Terminacion.h"
#include "app/ui/TFrmPrincipal.h"
#include "data/Configuracion.h"
#include "data/TDatos.h"
#include "services/Guardia.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/MensajesDialogo.h"

namespace {

// Last resort: an error that escapes an event handler not connected through
// `conectar` is shown in an error box instead of ending the program.
class Aplicacion final : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receptor, QEvent* evento) override {
        bool resultado = false;
        try {
            protegido([&] { resultado = QApplication::notify(receptor, evento); });
        } catch (...) {
            mensajes().error(QStringLiteral("Error inesperado."));
        }
        return resultado;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    Aplicacion aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sufragia Electoral 2012"));
    // The program speaks Spanish: so do the standard buttons of its boxes
    // ("Sí", "No", "Aceptar"), when Qt's translations are installed.
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccionQt);
    instalarMensajes(std::make_shared<MensajesDialogo>());
    instalarDialogoCarpetaLibros();

    Configuracion configuracion;
    try {
        configuracion = leerConfiguracion();
    } catch (const ErrorAplicacion& e) {
        mensajes().error(e.mensaje());
        return 1;
    }
    TFrmPrincipal principal;
    TDatos datos(configuracion.conexion);
    principal.show();
    // The service check may have ended the program before the loop started.
    if (terminacionSolicitada()) return 0;
    return QApplication::exec();
}
