#include "services/Programa.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

QString carpetaPrograma() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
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
