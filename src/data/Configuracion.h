#pragma once
// Connection and service settings. They live in a settings file readable only
// by its owner (0600); the environment variables SUFRAGIA_DB_HOST, _PORT,
// _USER, _PASSWORD and _NAME override the file, for scripts and tests.
// The password is never logged or shown.

#include <QList>
#include <QString>

// Time limits of every statement, in seconds (0: no limit). The client stops
// waiting for the server after `lectura` / `escritura`; the server itself
// ends a statement that runs longer than `sentencia` (max_statement_time),
// which it can only do while it is running.
struct LimitesTiempo {
    int lectura = 30;
    int escritura = 30;
    int sentencia = 25;
};

struct ConfiguracionConexion {
    // One server, or a list of them ("a,b:3307,c"): the program connects to
    // the first that answers and, when its connection is lost, goes on with
    // the next (the nodes of a cluster). A server without a port uses `puerto`.
    QString host = QStringLiteral("localhost");
    int puerto = 3306;
    QString socket;  // Unix socket of the local instance; used when host is "localhost"
    // No account is built in: the settings file (or SUFRAGIA_DB_USER) names it.
    QString usuario;
    QString contrasena;
    QString baseDatos = QStringLiteral("ZORKAL10");
    int tiempoEsperaSegundos = 30;
    bool compresion = true;
    LimitesTiempo limites;
    // TLS towards a central server (data/ConexionSegura.h).
    QString sslModo;
    QString sslCa;
    QString sslCert;
    QString sslKey;
};

// One server of the settings' list.
struct Servidor {
    QString host;
    int puerto = 3306;
    QString texto() const;  // "host:port", as messages name it
};

// The servers of `c.host` in order: entries separated by commas, each
// "name", "name:port", "[v6 address]" or "[v6 address]:port" (a bare v6
// address takes `c.puerto`). Raises ErrorBaseDatos for an empty entry or a
// port that is not a number from 1 to 65535.
QList<Servidor> servidores(const ConfiguracionConexion& c);

struct ConfiguracionServicio {
    QString nombre = QStringLiteral("MySQL56");
    QString carpetaDatos;  // data folder of the local instance managed by our scripts
    QString archivoPid;    // its pid file (default: carpetaDatos + "/mariadb.pid")
};

struct Configuracion {
    ConfiguracionConexion conexion;
    ConfiguracionServicio servicio;
};

// SUFRAGIA_SETTINGS, or $XDG_CONFIG_HOME/sufragia/sufragia.ini (~/.config/...).
QString rutaConfiguracion();
// The settings file (defaults for what it lacks, or when it is missing),
// then the environment overrides. Tightens the file's permissions to 0600.
// An existing file that is not a settings file (it has no [database] section)
// is refused with ErrorArchivo and left as it is; so are settings that name
// no database account (a missing file and no SUFRAGIA_DB_USER among them),
// with a message that says how to set the program up.
Configuracion leerConfiguracion();
Configuracion leerConfiguracion(const QString& ruta);
