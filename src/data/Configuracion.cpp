#include "data/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString variable(const char* nombre) { return qEnvironmentVariable(nombre); }

QString carpetaDatosUsuario() {
    QString base = variable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/sufragia/mariadb");
}

void restringirPermisos(const QString& ruta) {
    QFile archivo(ruta);
    const auto otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (archivo.exists() && (archivo.permissions() & otros))
        archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

QString rutaConfiguracion() {
    const QString explicita = variable("SUFRAGIA_SETTINGS");
    if (!explicita.isEmpty()) return explicita;
    QString base = variable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/sufragia/sufragia.ini");
}

Configuracion leerConfiguracion() { return leerConfiguracion(rutaConfiguracion()); }

Configuracion leerConfiguracion(const QString& ruta) {
    Configuracion c;
    c.servicio.carpetaDatos = carpetaDatosUsuario();
    if (QFileInfo::exists(ruta)) {
        restringirPermisos(ruta);
        QSettings s(ruta, QSettings::IniFormat);
        auto& k = c.conexion;
        k.host = s.value(QStringLiteral("database/host"), k.host).toString();
        k.puerto = s.value(QStringLiteral("database/port"), k.puerto).toInt();
        k.socket = s.value(QStringLiteral("database/socket"), k.socket).toString();
        k.usuario = s.value(QStringLiteral("database/user"), k.usuario).toString();
        k.contrasena = s.value(QStringLiteral("database/password"), k.contrasena).toString();
        k.baseDatos = s.value(QStringLiteral("database/name"), k.baseDatos).toString();
        k.tiempoEsperaSegundos = s.value(QStringLiteral("database/timeout"), k.tiempoEsperaSegundos).toInt();
        k.compresion = s.value(QStringLiteral("database/compress"), k.compresion).toBool();
        k.sslModo = s.value(QStringLiteral("database/ssl_mode")).toString();
        k.sslCa = s.value(QStringLiteral("database/ssl_ca")).toString();
        k.sslCert = s.value(QStringLiteral("database/ssl_cert")).toString();
        k.sslKey = s.value(QStringLiteral("database/ssl_key")).toString();
        auto& v = c.servicio;
        v.nombre = s.value(QStringLiteral("service/name"), v.nombre).toString();
        v.carpetaDatos = s.value(QStringLiteral("service/datadir"), v.carpetaDatos).toString();
        v.archivoPid = s.value(QStringLiteral("service/pidfile"), v.archivoPid).toString();
    }
    if (c.servicio.archivoPid.isEmpty())
        c.servicio.archivoPid = c.servicio.carpetaDatos + QStringLiteral("/mariadb.pid");
    if (c.conexion.socket.isEmpty())
        c.conexion.socket = c.servicio.carpetaDatos + QStringLiteral("/mariadb.sock");

    auto& k = c.conexion;
    if (!variable("SUFRAGIA_DB_HOST").isEmpty()) k.host = variable("SUFRAGIA_DB_HOST");
    if (!variable("SUFRAGIA_DB_PORT").isEmpty()) k.puerto = variable("SUFRAGIA_DB_PORT").toInt();
    if (!variable("SUFRAGIA_DB_USER").isEmpty()) k.usuario = variable("SUFRAGIA_DB_USER");
    if (qEnvironmentVariableIsSet("SUFRAGIA_DB_PASSWORD")) k.contrasena = variable("SUFRAGIA_DB_PASSWORD");
    if (!variable("SUFRAGIA_DB_NAME").isEmpty()) k.baseDatos = variable("SUFRAGIA_DB_NAME");
    return c;
}
