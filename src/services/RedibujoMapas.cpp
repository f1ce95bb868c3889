/*
 * Runs the external map generator as a child process and waits for it inside a local event loop.
 * The session database's connection settings are added to the inherited environment. Standard
 * output is read line by line: "avance N%" lines move the bar, and any other non-empty line is
 * kept as the last message, which is returned on success. A non-zero exit or a crash raises
 * ErrorAplicacion with the generator's standard error, or Qt's error text when that is empty.
 */
#include "services/RedibujoMapas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "services/Programa.h"
#include "services/Progreso.h"

namespace redibujo {

QString programa() {
    const QDir aqui(QCoreApplication::applicationDirPath());
    // The executable beside the program is tried before the one in ../lib/sufragia; the first that
    // is executable wins, as its canonical path.
    for (const QString& ruta : {aqui.filePath(QStringLiteral("mapgen")), aqui.filePath(QStringLiteral("../lib/sufragia/mapgen"))})
        if (QFileInfo(ruta).isExecutable()) return QFileInfo(ruta).canonicalFilePath();
    return {};
}

QString redibujarMapas(Progreso* progreso, const QString& carpeta) {
    const QString generador = programa();
    if (generador.isEmpty())
        throw ErrorAplicacion(QStringLiteral("No se encontró el generador de mapas (mapgen) junto al programa."));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Without a data session the generator gets only the inherited environment.
    if (TDatos* datos = Datos()) {
        const ConfiguracionConexion& c = datos->db1.configuracion();
        entorno.insert(QStringLiteral("SUFRAGIA_DB_HOST"), c.host);
        entorno.insert(QStringLiteral("SUFRAGIA_DB_PORT"), QString::number(c.puerto));
        entorno.insert(QStringLiteral("SUFRAGIA_DB_USER"), c.usuario);
        entorno.insert(QStringLiteral("SUFRAGIA_DB_PASSWORD"), c.contrasena);
        entorno.insert(QStringLiteral("SUFRAGIA_DB_NAME"), c.baseDatos);
    }
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    Avance avance(progreso);
    QString ultima;
    // Only an exact "avance N%" line is progress; N is passed as done out of 100, so the bar shows
    // N clamped to 0..100.
    static const QRegularExpression lineaAvance(QStringLiteral("^avance (\\d+)%$"));
    const auto leer = [&] {
        while (proceso.canReadLine()) {
            const QString linea = QString::fromUtf8(proceso.readLine()).trimmed();
            const QRegularExpressionMatch m = lineaAvance.match(linea);
            if (m.hasMatch())
                avance(m.captured(1).toInt(), 100);
            else if (!linea.isEmpty())
                ultima = linea;
        }
    };
    QObject::connect(&proceso, &QProcess::readyReadStandardOutput, leer);
    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    // Only a start failure ends the wait here; other errors are left to the finished signal.
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) espera.quit();
    });
    const QString destino = carpeta.isEmpty() ? carpetaPrograma() : carpeta;
    proceso.start(generador, {QStringLiteral("--base"), QStringLiteral("--programa"), QDir(destino).absolutePath()});
    // The windows keep painting while the generator draws.
    if (proceso.state() != QProcess::NotRunning || proceso.error() != QProcess::FailedToStart) espera.exec();
    proceso.waitForFinished(-1);
    // Reads the lines still buffered after the last readyReadStandardOutput.
    leer();
    if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        QString motivo = QString::fromUtf8(proceso.readAllStandardError()).trimmed();
        if (motivo.isEmpty()) motivo = proceso.errorString();
        throw ErrorAplicacion(QStringLiteral("No se pudieron redibujar los mapas: %1").arg(motivo));
    }
    // A successful run always ends the bar at 100 before the Avance hides it.
    avance(100, 100);
    return ultima;
}

}  // namespace redibujo
