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

bool TConexion::abrirEn(const Servidor& s, bool unico, QString& error) {
    QSqlDatabase db = baseDatos();
    const ConfiguracionConexion c = configuracionDe(s);
    QStringList opciones{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(c.tiempoEsperaSegundos)};
    opciones << opcionesLimites(c.limites);
    if (c.compresion && !servidorLocal(s.host)) opciones << QStringLiteral("CLIENT_COMPRESS=1");
    // The instance's socket is the one server "localhost" of a one-server list.
    if (unico && c.host == QLatin1String("localhost") && !c.socket.isEmpty())
        opciones << QStringLiteral("UNIX_SOCKET=") + c.socket;
    opciones << conexion_segura::opciones(c);
    try {
        conexion_segura::verificarIdentidad(c);
    } catch (const ErrorBaseDatos& e) {
        error = e.mensaje();
        return false;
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
        error = cifrado.isEmpty() ? conexion_segura::explicacion(e.nativeErrorCode(), c) + textoError(e)
                                  : cifrado + QStringLiteral("\nDetalle: ") + e.databaseText().trimmed();
        return false;
    }
    try {
        conexion_segura::comprobarCifrado(db, c);
    } catch (const ErrorBaseDatos& e) {
        db.close();
        error = e.mensaje();
        return false;
    }
    QSqlQuery juego(db);
    juego.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"));
    const QString limite = sentenciaLimite(c.limites);
    if (!limite.isEmpty()) juego.exec(limite);
    return true;
}

void TConexion::Conectar() {
    QSqlDatabase db = baseDatos();
    if (!db.isValid())
        throw ErrorBaseDatos(QStringLiteral("No está disponible el controlador de MySQL (QMYSQL) de Qt."));
    if (db.isOpen()) return;
    const QList<Servidor> lista = servidores(configuracion_);
    conexion_segura::modo(configuracion_);  // a wrong ssl_mode is the settings' error, not a server's
    QStringList errores;
    for (int k = 0; k < lista.size(); ++k) {
        const int i = (actual_ + k) % int(lista.size());
        QString error;
        if (abrirEn(lista.at(i), lista.size() == 1, error)) {
            actual_ = i;
            ++sesion_;
            return;
        }
        errores << (lista.size() == 1 ? error : lista.at(i).texto() + QStringLiteral(": ") + error);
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
        Perdida();
        Conectar();
        consulta = QSqlQuery(baseDatos());
        consulta.setForwardOnly(true);
        reloj.restart();
        if (correr(consulta, sql, valores)) return;
        e = consulta.lastError();
        comprobarLimite(e.nativeErrorCode().toUInt(), reloj.elapsed());
    }
    // The next action connects again, to the next server (a fail-over leaves
    // the old session dead).
    if (conexionCaida(e)) Perdida();
    throw ErrorBaseDatos(QStringLiteral("Error de la base de datos:\n%1").arg(textoError(e)));
}

void TConexion::comprobarLimite(unsigned int codigo, qint64 milisegundos) {
    const LimiteAlcanzado limite = limiteAlcanzado(configuracion_.limites, codigo, milisegundos);
    if (limite == LimiteAlcanzado::Ninguno) return;
    // The client stopped waiting in the middle of the exchange: the
    // connection is unusable, the next action opens a new one.
    if (limite == LimiteAlcanzado::Cliente) Perdida();
    throw errorDeLimite(configuracionDe(servidor()), limite);
}
