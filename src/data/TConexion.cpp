#include "data/TConexion.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "common/Errores.h"
#include "common/Motivos.h"
#include "data/ConexionSegura.h"
#include "data/EsperaServidor.h"
#include "data/LimitesTiempo.h"

bool conexionCaida(unsigned int codigo) { return codigo == 2006 || codigo == 2013 || codigo == 2026; }

namespace {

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

}  // namespace

TConexion::TConexion(ConfiguracionConexion configuracion, QString nombre)
    : configuracion_(std::move(configuracion)), nombre_(std::move(nombre)) {
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre_);
}

TConexion::~TConexion() {
    {
        QSqlDatabase db = QSqlDatabase::database(nombre_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
}

QSqlDatabase TConexion::baseDatos() const { return QSqlDatabase::database(nombre_, false); }

bool TConexion::Connected() const { return baseDatos().isOpen(); }

void TConexion::Desconectar() {
    QSqlDatabase db = baseDatos();
    if (db.isOpen()) db.close();
}

// Compression saves a slow network's time; to a server on this machine it
// only costs processor time at both ends (half a large query's time).
bool TConexion::comprime() const {
    return configuracion_.compresion && !servidorLocal(configuracion_.host);
}

void TConexion::Conectar() {
    QSqlDatabase db = baseDatos();
    if (!db.isValid())
        throw ErrorBaseDatos(QStringLiteral("No está disponible el controlador de MySQL (QMYSQL) de Qt."));
    if (db.isOpen()) return;
    const auto& c = configuracion_;
    QStringList opciones{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(c.tiempoEsperaSegundos)};
    opciones << opcionesLimites(c.limites);
    if (comprime()) opciones << QStringLiteral("CLIENT_COMPRESS=1");
    if (c.host == QLatin1String("localhost") && !c.socket.isEmpty())
        opciones << QStringLiteral("UNIX_SOCKET=") + c.socket;
    opciones << conexion_segura::opciones(c);
    conexion_segura::verificarIdentidad(c);
    db.setConnectOptions(opciones.join(QLatin1Char(';')));
    db.setHostName(c.host);
    db.setPort(c.puerto);
    db.setUserName(c.usuario);
    db.setPassword(c.contrasena);
    db.setDatabaseName(c.baseDatos);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db.close();
        throw ErrorBaseDatos(QStringLiteral("No se pudo conectar con la base de datos \"%1\" en %2:%3.\n%4")
                                 .arg(c.baseDatos, c.host)
                                 .arg(c.puerto)
                                 .arg(conexion_segura::explicacion(e.nativeErrorCode(), c) + textoError(e)));
    }
    try {
        conexion_segura::comprobarCifrado(db, c);
    } catch (const ErrorBaseDatos&) {
        db.close();
        throw;
    }
    QSqlQuery juego(db);
    juego.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"));
    const QString limite = sentenciaLimite(c.limites);
    if (!limite.isEmpty()) juego.exec(limite);
}

namespace {
bool correr(QSqlQuery& consulta, const QString& sql, const QVariantList& valores) {
    if (valores.isEmpty()) return consulta.exec(sql);
    if (!consulta.prepare(sql)) return false;
    for (const QVariant& v : valores) consulta.addBindValue(v);
    return consulta.exec();
}
}  // namespace

void TConexion::ejecutar(QSqlQuery& consulta, const QString& sql, bool soloLectura,
                         const QVariantList& valores) {
    espera::comprobarLibre();
    Conectar();
    QElapsedTimer reloj;
    reloj.start();
    if (correr(consulta, sql, valores)) return;
    QSqlError e = consulta.lastError();
    comprobarLimite(e.nativeErrorCode().toUInt(), reloj.elapsed());
    if (conexionPerdida(e, soloLectura)) {
        Desconectar();
        Conectar();
        consulta = QSqlQuery(baseDatos());
        consulta.setForwardOnly(true);
        reloj.restart();
        if (correr(consulta, sql, valores)) return;
        e = consulta.lastError();
        comprobarLimite(e.nativeErrorCode().toUInt(), reloj.elapsed());
    }
    // The next action connects again (a fail-over leaves the old session dead).
    if (conexionCaida(e)) Desconectar();
    throw ErrorBaseDatos(QStringLiteral("Error de la base de datos:\n%1").arg(textoError(e)));
}

void TConexion::comprobarLimite(unsigned int codigo, qint64 milisegundos) {
    const LimiteAlcanzado limite = limiteAlcanzado(configuracion_.limites, codigo, milisegundos);
    if (limite == LimiteAlcanzado::Ninguno) return;
    // The client stopped waiting in the middle of the exchange: the
    // connection is unusable, the next action opens a new one.
    if (limite == LimiteAlcanzado::Cliente) Desconectar();
    throw errorDeLimite(configuracion_, limite);
}
