/*
 * Builds the program's Configuracion in layers: the defaults, then a settings file found through
 * SUFRAGIA_SETTINGS or the XDG config folder, then environment variables. A file that exists must
 * hold a [database] line; otherwise it is refused before its permissions are touched. When it is
 * accepted, group and other access is removed before it is read. The local data folder, pid file
 * and socket are derived after the file, so a datadir from the file carries over to them.
 * servidores separately splits the host setting into a list of servers with their ports.
 */
#include "data/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "common/Errores.h"

namespace {

// An unset variable gives an empty text, so unset and empty are treated alike everywhere except
// for the password.
QString variable(const char* nombre) { return qEnvironmentVariable(nombre); }

QString carpetaDatosUsuario() {
    QString base = variable("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset this gives ~/.local/share/sufragia/mariadb.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/sufragia/mariadb");
}

void restringirPermisos(const QString& ruta) {
    QFile archivo(ruta);
    const auto otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Permissions change only when some group or other bit is set, and then become owner read and
    // write alone (0600).
    if (archivo.exists() && (archivo.permissions() & otros))
        archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The program's own settings file has a [database] section, even an empty one.
bool esArchivoDeConfiguracion(const QString& ruta) {
    QFile archivo(ruta);
    // A file that cannot be opened counts as not a settings file, so leerConfiguracion refuses it.
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!archivo.atEnd())
        if (archivo.readLine().trimmed() == "[database]") return true;
    return false;
}

void leerLimites(const QSettings& s, LimitesTiempo& l) {
    // A missing key keeps the default held in `l`; a value that is not a number converts to 0,
    // which means no limit.
    l.lectura = s.value(QStringLiteral("database/read_timeout"), l.lectura).toInt();
    l.escritura = s.value(QStringLiteral("database/write_timeout"), l.escritura).toInt();
    l.sentencia = s.value(QStringLiteral("database/statement_timeout"), l.sentencia).toInt();
}

// Scripts and tests shorten the limits without a settings file of their own.
void limitesDelEntorno(ConfiguracionConexion& k) {
    // An unset or non-numeric variable leaves the value as it was: "abc" is ignored and "0" sets
    // 0.
    const auto entero = [](const char* nombre, int& destino) {
        bool ok = false;
        const int v = variable(nombre).toInt(&ok);
        if (ok) destino = v;
    };
    entero("SUFRAGIA_DB_TIMEOUT", k.tiempoEsperaSegundos);
    entero("SUFRAGIA_DB_READ_TIMEOUT", k.limites.lectura);
    entero("SUFRAGIA_DB_WRITE_TIMEOUT", k.limites.escritura);
    entero("SUFRAGIA_DB_STATEMENT_TIMEOUT", k.limites.sentencia);
}

// Settings that name no account: the set-up that writes them.
QString sinCuenta(const QString& ruta) {
    const QString archivo = QDir::toNativeSeparators(ruta);
    const QString preparar = QStringLiteral(
        "Prepare el programa con \"sufragia-setup\" (instalado) o con \"scripts/run\" (desde el código "
        "fuente): crean la base de datos local, la cuenta del programa con una contraseña propia y este "
        "archivo. Para un servidor central, copie en él los datos de conexión que le entregó su administrador.");
    // A missing file and a file without an account get different first lines but the same set-up
    // advice.
    if (!QFileInfo::exists(ruta))
        return QStringLiteral("No hay configuración de Sufragia (%1).\n\n").arg(archivo) + preparar;
    return QStringLiteral("La configuración %1 no indica la cuenta de la base de datos (user en la sección "
                          "[database]).\n\n")
               .arg(archivo) +
           preparar;
}

}  // namespace

QString Servidor::texto() const {
    // A host with a colon is an IPv6 address and gets brackets: "::1" and port 3306 give
    // "[::1]:3306".
    return (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host) +
           QLatin1Char(':') + QString::number(puerto);
}

QList<Servidor> servidores(const ConfiguracionConexion& c) {
    QList<Servidor> lista;
    // A blank host is not parsed: it is one localhost server on the configured port.
    if (c.host.trimmed().isEmpty()) return {Servidor{QStringLiteral("localhost"), c.puerto}};
    const auto invalido = [&](const QString& entrada) {
        return ErrorBaseDatos(QStringLiteral("La lista de servidores \"%1\" de la configuración no es válida "
                                             "en \"%2\": escriba los servidores separados por comas, cada uno "
                                             "como nombre o nombre:puerto (puerto de 1 a 65535).")
                                  .arg(c.host, entrada));
    };
    // Empty entries, as in "a,,b", reach the blank-host check below and raise.
    for (const QString& parte : c.host.split(QLatin1Char(','))) {
        const QString entrada = parte.trimmed();
        Servidor s{entrada, c.puerto};
        QString puerto;
        // Bracketed form: "[::1]:3307" gives host "::1" and port 3307, and "[::1]" keeps c.puerto.
        if (entrada.startsWith(QLatin1Char('['))) {
            const qsizetype cierre = entrada.indexOf(QLatin1Char(']'));
            if (cierre < 0) throw invalido(entrada);
            s.host = entrada.mid(1, cierre - 1);
            const QString resto = entrada.mid(cierre + 1);
            // After the closing bracket only nothing or ":port" may follow.
            if (!resto.isEmpty() && !resto.startsWith(QLatin1Char(':'))) throw invalido(entrada);
            puerto = resto.mid(1);
            // "[::1]:" leaves an empty port text, which the range check would skip, so it is
            // refused here.
            if (resto == QLatin1String(":")) throw invalido(entrada);
        } else if (entrada.count(QLatin1Char(':')) == 1) {
            // Exactly one colon means name:port, as in "db:3307"; with two or more colons and no
            // brackets the whole entry is kept as the host with c.puerto.
            s.host = entrada.section(QLatin1Char(':'), 0, 0);
            puerto = entrada.section(QLatin1Char(':'), 1);
            if (puerto.isEmpty()) throw invalido(entrada);
        }
        if (!puerto.isEmpty()) {
            bool ok = false;
            s.puerto = puerto.toInt(&ok);
            // A port that is not a number, or lies outside 1 to 65535, raises; "db:0" and
            // "db:70000" both do.
            if (!ok || s.puerto < 1 || s.puerto > 65535) throw invalido(entrada);
        }
        // Catches "", "[]" and ":3307", whose host part is blank.
        if (s.host.trimmed().isEmpty()) throw invalido(entrada);
        lista << s;
    }
    return lista;
}

QString rutaConfiguracion() {
    // An explicit settings path wins over the XDG location.
    const QString explicita = variable("SUFRAGIA_SETTINGS");
    if (!explicita.isEmpty()) return explicita;
    QString base = variable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/sufragia/sufragia.ini");
}

Configuracion leerConfiguracion() { return leerConfiguracion(rutaConfiguracion()); }

Configuracion leerConfiguracion(const QString& ruta) {
    Configuracion c;
    // The default data folder is set before reading so that service/datadir in the file can
    // replace it.
    c.servicio.carpetaDatos = carpetaDatosUsuario();
    if (QFileInfo::exists(ruta)) {
        if (!esArchivoDeConfiguracion(ruta))
            throw ErrorArchivo(QStringLiteral("El archivo \"%1\" no es un archivo de configuración de Sufragia "
                                              "(no tiene la sección [database]): no se usa ni se cambian sus permisos.")
                                   .arg(QDir::toNativeSeparators(ruta)));
        // Permissions are tightened before the password is read from the file.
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
        leerLimites(s, k.limites);
        // The TLS keys have no defaults: when absent they stay empty, which modo reads as
        // DISABLED.
        k.sslModo = s.value(QStringLiteral("database/ssl_mode")).toString();
        k.sslCa = s.value(QStringLiteral("database/ssl_ca")).toString();
        k.sslCert = s.value(QStringLiteral("database/ssl_cert")).toString();
        k.sslKey = s.value(QStringLiteral("database/ssl_key")).toString();
        auto& v = c.servicio;
        v.nombre = s.value(QStringLiteral("service/name"), v.nombre).toString();
        v.carpetaDatos = s.value(QStringLiteral("service/datadir"), v.carpetaDatos).toString();
        v.archivoPid = s.value(QStringLiteral("service/pidfile"), v.archivoPid).toString();
    }
    // The pid file and socket default to the data folder only when the file named none, so they
    // follow a datadir taken from the file.
    if (c.servicio.archivoPid.isEmpty())
        c.servicio.archivoPid = c.servicio.carpetaDatos + QStringLiteral("/mariadb.pid");
    if (c.conexion.socket.isEmpty())
        c.conexion.socket = c.servicio.carpetaDatos + QStringLiteral("/mariadb.sock");

    auto& k = c.conexion;
    // Environment values override the file only when non-empty, except the password, which a set
    // but empty variable clears.
    if (!variable("SUFRAGIA_DB_HOST").isEmpty()) k.host = variable("SUFRAGIA_DB_HOST");
    if (!variable("SUFRAGIA_DB_PORT").isEmpty()) k.puerto = variable("SUFRAGIA_DB_PORT").toInt();
    if (!variable("SUFRAGIA_DB_USER").isEmpty()) k.usuario = variable("SUFRAGIA_DB_USER");
    if (qEnvironmentVariableIsSet("SUFRAGIA_DB_PASSWORD")) k.contrasena = variable("SUFRAGIA_DB_PASSWORD");
    if (!variable("SUFRAGIA_DB_NAME").isEmpty()) k.baseDatos = variable("SUFRAGIA_DB_NAME");
    limitesDelEntorno(k);
    // The account is checked last so that SUFRAGIA_DB_USER can supply it when the file does not.
    if (k.usuario.trimmed().isEmpty()) throw ErrorArchivo(sinCuenta(ruta));
    return c;
}
