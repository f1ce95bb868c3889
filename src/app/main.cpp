// Entry point: the application object, the main window, then the data
// module, then the message loop. The main window's first show runs the
// splash with its service check; a service that is not running ends the
// program there.

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/Terminacion.h"
#include "app/ui/TFrmPrincipal.h"
#include "data/Configuracion.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/AvisoEsperaVentana.h"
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

// `sufragia --comprobar`: a self-check without windows for an installation:
// the support files are in place and the database of the settings answers.
// Prints what it found; 0 when both hold.
int comprobar() {
    try {
        prepararCarpetaPrograma();
        // Every missing file is named, not only the first.
        const QStringList faltan = archivosDeSoporteFaltantes();
        if (!faltan.isEmpty()) {
            std::fprintf(stderr, "%s\n",
                         qUtf8Printable(faltan.size() == 1 ? QStringLiteral("Falta un archivo de soporte:")
                                                           : QStringLiteral("Faltan %1 archivos de soporte:").arg(faltan.size())));
            for (const QString& f : faltan) std::fprintf(stderr, "  %s\n", qUtf8Printable(f));
            return 1;
        }
        std::printf("Carpeta del programa: %s\n", qUtf8Printable(carpetaPrograma()));
        TDatos datos(leerConfiguracion().conexion);
        const TQuery& q = datos.Qgob->abrir(QStringLiteral("select count(distinct seccion) as secciones from gobernador"));
        std::printf("Base de datos: %lld secciones\n", q.valor(0, q.columna(QStringLiteral("secciones"))).toLongLong());
        return 0;
    } catch (const ErrorAplicacion& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.mensaje()));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file over the size limit of the session (ulimit -f) fails its write
    // with "file too large", told like a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Aplicacion aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sufragia Electoral 2012"));
    if (QApplication::arguments().contains(QStringLiteral("--comprobar"))) return comprobar();
    // The program speaks Spanish: so do the standard buttons of its boxes
    // ("Sí", "No", "Aceptar"), when Qt's translations are installed.
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccionQt);
    instalarMensajes(std::make_shared<MensajesDialogo>());
    AvisoEsperaVentana avisoEspera;  // every long wait for the server can be cancelled
    espera::ponerAviso(&avisoEspera);
    try {
        prepararCarpetaPrograma();
    } catch (const ErrorAplicacion& e) {
        mensajes().error(e.mensaje());
        return 1;
    }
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
