/*
 * Finds the program folder and keeps the user's copy of an installed program's support files.
 * carpetaInstalada decides the layout: an html folder beside the executable means the build tree;
 * otherwise an html folder under ../share/sufragia means an installed program. carpetaPrograma
 * fixes that choice once per process, and in the installed layout the user folder holds the
 * support files once prepararCarpetaPrograma has copied them and linked the cartography. The shell
 * opener is a replaceable function object, swapped by instalarAbridorShell.
 */
#include "services/Programa.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "common/Errores.h"

namespace {

// Native separators plus a trailing separator, so callers can append a relative path directly.
QString conSeparador(const QString& carpeta) { return QDir::toNativeSeparators(carpeta) + QDir::separator(); }

// The support files of an installed program: <prefix>/share/sufragia beside
// <prefix>/bin. Empty when the support files are beside the executable.
QString carpetaInstalada() {
    const QString junto = QCoreApplication::applicationDirPath();
    // The build layout wins: html beside the executable means no installed folder, even when
    // share/sufragia also exists.
    if (QFileInfo::exists(junto + QStringLiteral("/html"))) return {};
    const QString instalada = QDir::cleanPath(junto + QStringLiteral("/../share/sufragia"));
    return QFileInfo::exists(instalada + QStringLiteral("/html")) ? instalada : QString();
}

QString carpetaUsuario() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/sufragia/programa");
}

void copiarSiHaceFalta(const QFileInfo& origen, const QString& destino, bool conservarDelUsuario) {
    const QFileInfo actual(destino);
    // An existing file is skipped when the user's copy must be kept or is at least as new as the
    // source; a file changed in the installed folder has a newer date and is copied again.
    if (actual.exists() && (conservarDelUsuario || actual.lastModified() >= origen.lastModified())) return;
    QDir().mkpath(actual.absolutePath());
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(destino);
    if (!QFile::copy(origen.filePath(), destino) ||
        !QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        throw ErrorArchivo(QStringLiteral("No se pudo copiar \"%1\" en \"%2\".").arg(origen.filePath(), destino));
}

}  // namespace

QString carpetaPrograma() {
    // Static: computed on the first call only, so the folder stays the same for the whole run even
    // if files appear later.
    static const QString carpeta = carpetaInstalada().isEmpty() ? conSeparador(QCoreApplication::applicationDirPath())
                                                                 : conSeparador(carpetaUsuario());
    return carpeta;
}

void prepararCarpetaPrograma() {
    const QString instalada = carpetaInstalada();
    if (!instalada.isEmpty()) copiarSoporte(instalada, carpetaUsuario());
}

void copiarSoporte(const QString& instalada, const QString& usuario) {
    const QString parametros = QStringLiteral("parametros.ini");
    // true: an existing user parametros.ini is never overwritten, only created when missing.
    copiarSiHaceFalta(QFileInfo(instalada + QLatin1Char('/') + parametros), usuario + QLatin1Char('/') + parametros, true);
    for (const char* carpeta : {"html", "swf", "images", "excel"}) {
        QDirIterator archivos(instalada + QLatin1Char('/') + QLatin1String(carpeta), QDir::Files,
                              QDirIterator::Subdirectories);
        while (archivos.hasNext()) {
            const QFileInfo origen(archivos.next());
            // Keeps the path below the installed folder, so <instalada>/html/a.txt lands at
            // <usuario>/html/a.txt.
            copiarSiHaceFalta(origen, usuario + QLatin1Char('/') + QDir(instalada).relativeFilePath(origen.filePath()),
                              false);
        }
    }
    const QString cartografia = instalada + QStringLiteral("/cartografia");
    const QString enlace = usuario + QStringLiteral("/cartografia");
    // The cartography is linked, not copied; an existing link is kept as it is.
    if (QFileInfo::exists(cartografia) && !QFileInfo(enlace).isSymLink()) QFile::link(cartografia, enlace);
}

QStringList archivosDeSoporte() {
    // Written with backslashes, as the screens name paths; archivosDeSoporteFaltantes turns them
    // into slashes before checking.
    QStringList archivos{QStringLiteral("parametros.ini"), QStringLiteral("html\\estilo.css")};
    for (const char* plantilla : {"header", "headerCambios", "headerEstatal", "headerFicha", "headerMapa", "headerRent",
                                  "headerVol", "headercomparativo", "headeropcion", "headerwal"})
        archivos << QStringLiteral("html\\%1.txt").arg(QLatin1String(plantilla));
    archivos << QStringLiteral("excel\\informacion.xlsx") << QStringLiteral("swf\\fondo.svg")
             << QStringLiteral("swf\\informacion.svg") << QStringLiteral("swf\\mapa\\Resultado_Grafico.svg");
    return archivos;
}

QStringList archivosDeSoporteFaltantes(const QString& carpeta) {
    // An empty folder means the program folder, which already ends in a separator; another folder
    // gets one added.
    const QString base = carpeta.isEmpty() ? carpetaPrograma() : conSeparador(carpeta);
    QStringList faltan;
    for (QString archivo : archivosDeSoporte()) {
        archivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QFileInfo::exists(base + archivo)) faltan << base + archivo;
    }
    return faltan;
}

QString rutaPrograma(const QString& relativa) {
    QString ruta = relativa;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return carpetaPrograma() + ruta;
}

namespace {
AbridorShell& abridorActual() {
    // The default opener hands the path to the desktop as a local file URL.
    static AbridorShell abridor = [](const QString& ruta) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    };
    return abridor;
}
}  // namespace

bool abrirConShell(const QString& rutaCompleta) { return abridorActual()(rutaCompleta); }

AbridorShell instalarAbridorShell(AbridorShell abridor) {
    AbridorShell anterior = abridorActual();
    abridorActual() = std::move(abridor);
    return anterior;
}
