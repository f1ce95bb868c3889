/*
 * Appends timestamped lines to one log file, tagged with the current window title and a kind.
 * Registered secrets are masked before writing, and one mutex serialises both the secret list and
 * the file writes across threads.
 */
#include "common/Registro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QStringList>
#include <QWindow>

namespace registro {

namespace {

// At 1 MiB the file is moved aside, so there are at most this file and one ".1" copy.
constexpr qint64 kTamanoMaximo = 1024 * 1024;

QStringList& secretos() {
    static QStringList lista;
    return lista;
}

QMutex& cerrojo() {
    static QMutex m;
    return m;
}

// The screen the user was working in: the modal screen, else the window in front.
QString pantallaActual() {
    // Without a GUI application (a console run) there are no windows to ask, so the tag is "-".
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QStringLiteral("-");
    const QWindow* w = QGuiApplication::modalWindow();
    if (!w) w = QGuiApplication::focusWindow();
    if (!w || w->title().isEmpty()) return QStringLiteral("-");
    return w->title();
}

void rotar(const QString& ruta) {
    // A missing file has size 0 and is left alone.
    if (QFileInfo(ruta).size() < kTamanoMaximo) return;
    const QString anterior = ruta + QStringLiteral(".1");
    QFile::remove(anterior);
    QFile::rename(ruta, anterior);
}

}  // namespace

QString rutaRegistro() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/sufragia/sufragia.log");
}

// Empty texts are refused and duplicates kept once; every later entry has each listed text
// replaced.
void ocultar(const QString& secreto) {
    QMutexLocker l(&cerrojo());
    if (!secreto.isEmpty() && !secretos().contains(secreto)) secretos().append(secreto);
}

void escribir(const QString& tipo, const QString& texto) {
    QMutexLocker l(&cerrojo());
    QString limpio = texto;
    for (const QString& s : secretos()) limpio.replace(s, QStringLiteral("****"));
    // Continuation lines are indented four spaces so a multi-line text stays under its own header.
    limpio.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    const QString entrada = QStringLiteral("%1 [%2] %3: %4\n")
                                .arg(QDateTime::currentDateTime().toString(Qt::ISODate), pantallaActual(), tipo, limpio);
    const QString ruta = rutaRegistro();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    rotar(ruta);
    QFile archivo(ruta);
    // An entry that cannot be written is dropped silently; the permissions below are set again on
    // each successful open.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    archivo.write(entrada.toUtf8());
}

}  // namespace registro
