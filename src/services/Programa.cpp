#include "services/Programa.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

QString carpetaPrograma() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

QString rutaPrograma(const QString& relativa) {
    QString ruta = relativa;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return carpetaPrograma() + ruta;
}

namespace {
AbridorShell& abridorActual() {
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
