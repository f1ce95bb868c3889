#include "data/TConexion.h"

#include <mysql.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <atomic>

#include "common/Errores.h"
#include "common/Motivos.h"
#include "data/ConexionSegura.h"
#include "data/EsperaServidor.h"
#include "data/HiloConexion.h"
#include "data/LimitesTiempo.h"
#include "data/Sentencias.h"

bool conexionCaida(unsigned int codigo) { return codigo == 2006 || codigo == 2013 || codigo == 2026; }

namespace {

bool enLineaPorDefecto = false;
std::atomic<quint64> sesionesAbiertas{0};  // names each session's connection

// The server runs on this machine (its name or a loopback address).
bool servidorLocal(const QString& host) {
    return host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("::1") ||
           host.startsWith(QLatin1String("127."));
}

bool conexionCaida(const QSqlError& e) { return ::conexionCaida(e.nativeErrorCode().toUInt()); }
// Whether the statement may run again on a new connection: a read always, a
// write only when it cannot have reached the server.
bool conexionPerdida(const QSqlError& e, bool soloLectura) {
    return e.nativeErrorCode() == QLatin1String("2006") || (soloLectura && conexionCaida(e));
}

QString textoError(const QSqlError& e) {
    QString texto = e.databaseText().trimmed();
    const QString driver = e.driverText().trimmed();
    if (texto.isEmpty()) texto = driver;
    if (e.nativeErrorCode().isEmpty()) return texto;
    // The Spanish reason first, the server's own words after it.
    return motivos::explicarBaseDatos(e.nativeErrorCode().toUInt(), texto + QStringLiteral(" (%1)").arg(e.nativeErrorCode()));
}

// What a connect made in the session's thread found. The connect may be left
// behind (cancelled) and end later: it shares nothing else with the caller.
struct Apertura {
    bool abierta = false;
    QString error;
    int socket = -1;
    unsigned long idServidor = 0;
    MYSQL* mysql = nullptr;
};

// Opens the connection `nombre` (made here, in the thread that will use it)
// to the one server of `c`.
void abrirEn(const QString& nombre, const ConfiguracionConexion& c, bool unico, Apertura& apertura) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
    if (!db.isValid()) {
        apertura.error = QStringLiteral("No está disponible el controlador de MySQL (QMYSQL) de Qt.");
        return;
    }
    QStringList opciones{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(c.tiempoEsperaSegundos)};
    opciones << opcionesLimites(c.limites);
    if (c.compresion && !servidorLocal(c.host)) opciones << QStringLiteral("CLIENT_COMPRESS=1");
    // The instance's socket is the one server "localhost" of a one-server list.
    if (unico && c.host == QLatin1String("localhost") && !c.socket.isEmpty())
        opciones << QStringLiteral("UNIX_SOCKET=") + c.socket;
    opciones << conexion_segura::opciones(c);
    try {
        conexion_segura::verificarIdentidad(c);
    } catch (const ErrorBaseDatos& e) {
        apertura.error = e.mensaje();
        return;
    }
    db.setConnectOptions(opciones.join(QLatin1Char(';')));
    db.setHostName(c.host);
    db.setPort(c.puerto);
    db.setUserName(c.usuario);
    db.setPassword(c.contrasena);
    db.setDatabaseName(c.baseDatos);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db.close();
        const QString cifrado = conexion_segura::exigeCifrado(e.nativeErrorCode(), c);
        apertura.error = cifrado.isEmpty() ? conexion_segura::explicacion(e.nativeErrorCode(), c) + textoError(e)
                                           : cifrado + QStringLiteral("\nDetalle: ") + e.databaseText().trimmed();
        return;
    }
    try {
        conexion_segura::comprobarCifrado(db, c);
    } catch (const ErrorBaseDatos& e) {
        db.close();
        apertura.error = e.mensaje();
        return;
    }
    QSqlQuery juego(db);
    juego.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"));
    const QString limite = sentenciaLimite(c.limites);
    if (!limite.isEmpty()) juego.exec(limite);
    const QVariant manejador = db.driver()->handle();
    const char* tipo = manejador.typeName();  // the driver's MYSQL*, by its struct's name in Qt 6
    if (manejador.isValid() && tipo && (qstrcmp(tipo, "MYSQL*") == 0 || qstrcmp(tipo, "st_mysql*") == 0)) {
        apertura.mysql = *static_cast<MYSQL* const*>(manejador.constData());
        apertura.socket = int(mysql_get_socket(apertura.mysql));
        apertura.idServidor = mysql_thread_id(apertura.mysql);
    }
    apertura.abierta = true;
}

// Closes the connection `nombre` and forgets it, in its own thread.
std::function<void()> cerrar(const QString& nombre) {
    return [nombre] {
        {
            QSqlDatabase db = QSqlDatabase::database(nombre, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    };
}

bool correr(QSqlQuery& consulta, const QString& sql, const QVariantList& valores) {
    sentencias::contarUna();
    if (valores.isEmpty()) return consulta.exec(sql);
    if (!consulta.prepare(sql)) return false;
    for (const QVariant& v : valores) consulta.addBindValue(v);
    return consulta.exec();
}

}  // namespace

// One connection to one server, and the thread it lives in (none when it
// waits in line).
struct TConexion::Sesion {
    QString nombre;  // Qt's name of the connection
    ConfiguracionConexion configuracion;  // of its one server
    bool unico = true;
    std::unique_ptr<HiloConexion> hilo;
    Apertura apertura;

    // Closes the connection; with `esperar`, returns once it is closed.
    void terminar(bool esperar) {
        if (hilo)
            hilo->terminar(cerrar(nombre), esperar);
        else
            cerrar(nombre)();
        hilo.reset();
    }
};

void TConexion::esperarEnLinea(bool enLinea) { enLineaPorDefecto = enLinea; }

TConexion::TConexion(ConfiguracionConexion configuracion, QString nombre)
    : configuracion_(std::move(configuracion)), nombre_(std::move(nombre)), enLinea_(enLineaPorDefecto) {}

TConexion::~TConexion() { Desconectar(); }

QSqlDatabase TConexion::baseDatos() const {
    return abierta_ ? QSqlDatabase::database(abierta_->nombre, false) : QSqlDatabase();
}

st_mysql* TConexion::cliente() const { return abierta_ ? abierta_->apertura.mysql : nullptr; }

bool TConexion::Connected() const { return abierta_ != nullptr; }

void TConexion::Desconectar() {
    if (!abierta_) return;
    // Nothing runs in its thread now: the close is a message to the server, not a wait.
    abierta_->terminar(true);
    abierta_.reset();
}

// Compression saves a slow network's time; to a server on this machine it
// only costs processor time at both ends (half a large query's time).
bool TConexion::comprime() const {
    return configuracion_.compresion && !servidorLocal(servidor().host);
}

ConfiguracionConexion TConexion::configuracionDe(const Servidor& s) const {
    ConfiguracionConexion c = configuracion_;
    c.host = s.host;
    c.puerto = s.puerto;
    return c;
}

Servidor TConexion::servidor() const {
    const QList<Servidor> lista = servidores(configuracion_);
    return lista.at(actual_ % lista.size());
}

void TConexion::Perdida() {
    Desconectar();
    ++actual_;
}

void TConexion::Cancelada() {
    if (!abierta_) return;
    terminarEnServidor(*abierta_);
    Desconectar();
}

void TConexion::enHilo(Sesion& sesion, const std::function<void()>& trabajo) {
    if (!sesion.hilo) {
        trabajo();
        return;
    }
    HiloConexion& hilo = *sesion.hilo;
    espera::Llamada llamada;
    llamada.canal = this;
    llamada.descriptor = hilo.descriptor();
    llamada.empezar = [&] {
        hilo.encargar(trabajo);
        return int(espera::kLeer);
    };
    llamada.seguir = [&](int) { return hilo.terminado() ? 0 : int(espera::kLeer); };
    // A connect still in hand has no socket yet: it is left behind (its
    // thread ends it on its own). A statement's socket is closed, which ends
    // the library's wait at once.
    llamada.cortar = [&] {
        if (sesion.apertura.socket < 0) return true;
        ::shutdown(sesion.apertura.socket, SHUT_RDWR);
        return false;
    };
    try {
        espera::esperar(llamada);
    } catch (const ErrorCancelada&) {
        if (abierta_.get() == &sesion) {
            Cancelada();
        } else {
            sesion.terminar(false);  // a connect left behind
        }
        throw;
    }
    hilo.tomarResultado();
}

void TConexion::terminarEnServidor(const Sesion& sesion) const {
    if (sesion.apertura.idServidor == 0) return;
    // Short limits: a server that does not answer is not waited for.
    ConfiguracionConexion c = sesion.configuracion;
    c.tiempoEsperaSegundos = 2;
    c.limites = LimitesTiempo{2, 2, 0};
    const QString nombre = sesion.nombre + QStringLiteral("-fin");
    const bool unico = sesion.unico;
    const QString orden = QStringLiteral("KILL CONNECTION %1").arg(sesion.apertura.idServidor);
    HiloConexion hilo;
    hilo.encargar([nombre, c, unico, orden] {
        Apertura apertura;
        abrirEn(nombre, c, unico, apertura);
        if (apertura.abierta) QSqlQuery(QSqlDatabase::database(nombre, false)).exec(orden);
    });
    hilo.terminar(cerrar(nombre), false);
}

void TConexion::Conectar() {
    if (abierta_) return;
    const QList<Servidor> lista = servidores(configuracion_);
    conexion_segura::modo(configuracion_);  // a wrong ssl_mode is the settings' error, not a server's
    QStringList errores;
    for (int k = 0; k < lista.size(); ++k) {
        const int i = (actual_ + k) % int(lista.size());
        auto sesion = std::make_unique<Sesion>();
        sesion->nombre = QStringLiteral("%1#%2").arg(nombre_).arg(++sesionesAbiertas);
        sesion->configuracion = configuracionDe(lista.at(i));
        sesion->unico = lista.size() == 1;
        if (!enLinea_) sesion->hilo = std::make_unique<HiloConexion>();
        // The connect shares only copies with its thread: it may be left behind.
        auto apertura = std::make_shared<Apertura>();
        enHilo(*sesion, [apertura, nombre = sesion->nombre, c = sesion->configuracion, unico = sesion->unico] {
            abrirEn(nombre, c, unico, *apertura);
        });
        sesion->apertura = *apertura;
        if (apertura->abierta) {
            abierta_ = std::move(sesion);
            actual_ = i;
            ++sesion_;
            return;
        }
        sesion->terminar(true);
        errores << (lista.size() == 1 ? apertura->error : lista.at(i).texto() + QStringLiteral(": ") + apertura->error);
    }
    const auto& c = configuracion_;
    if (lista.size() == 1)
        throw ErrorBaseDatos(QStringLiteral("No se pudo conectar con la base de datos \"%1\" en %2.\n%3")
                                 .arg(c.baseDatos, lista.first().texto(), errores.first()));
    throw ErrorBaseDatos(QStringLiteral("No se pudo conectar con la base de datos \"%1\" en ninguno de sus "
                                        "%2 servidores.\n%3")
                             .arg(c.baseDatos)
                             .arg(lista.size())
                             .arg(errores.join(QLatin1Char('\n'))));
}

void TConexion::enConexion(const std::function<void(QSqlDatabase&)>& trabajo) {
    espera::comprobarLibre(this);
    if (!abierta_) throw ErrorBaseDatos(QStringLiteral("No hay conexión con el servidor de la base de datos."));
    const QString nombre = abierta_->nombre;
    enHilo(*abierta_, [&] {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        trabajo(db);
    });
}

void TConexion::ejecutar(const QString& sql, bool soloLectura, const QVariantList& valores,
                         const std::function<void(QSqlQuery&)>& leer) {
    espera::comprobarLibre(this);
    QSqlError error;
    qint64 milisegundos = 0;
    // One try on the open connection (connecting first); false with the error.
    auto intentar = [&] {
        Conectar();
        bool corrio = false;
        const QString nombre = abierta_->nombre;
        enHilo(*abierta_, [&] {
            QSqlQuery consulta(QSqlDatabase::database(nombre, false));
            consulta.setForwardOnly(true);
            QElapsedTimer reloj;
            reloj.start();
            corrio = correr(consulta, sql, valores);
            milisegundos = reloj.elapsed();
            if (!corrio) {
                error = consulta.lastError();
                return;
            }
            if (leer) leer(consulta);
        });
        return corrio;
    };
    if (intentar()) return;
    comprobarLimite(error.nativeErrorCode().toUInt(), milisegundos);
    if (conexionPerdida(error, soloLectura)) {
        Perdida();
        if (intentar()) return;
        comprobarLimite(error.nativeErrorCode().toUInt(), milisegundos);
    }
    // The next action connects again, to the next server (a fail-over leaves
    // the old session dead).
    if (conexionCaida(error)) Perdida();
    throw ErrorBaseDatos(QStringLiteral("Error de la base de datos:\n%1").arg(textoError(error)));
}

void TConexion::comprobarLimite(unsigned int codigo, qint64 milisegundos) {
    const LimiteAlcanzado limite = limiteAlcanzado(configuracion_.limites, codigo, milisegundos);
    if (limite == LimiteAlcanzado::Ninguno) return;
    // The client stopped waiting in the middle of the exchange: the
    // connection is unusable, the next action opens a new one.
    if (limite == LimiteAlcanzado::Cliente) Perdida();
    throw errorDeLimite(configuracionDe(servidor()), limite);
}
