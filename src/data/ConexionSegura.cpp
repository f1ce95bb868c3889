/*
 * Turns the settings' ssl_mode, ssl_ca, ssl_cert and ssl_key into a checked mode, into connect
 * options for Qt's driver, and into checks and messages made with the client library directly.
 * Every public function starts from modo, so each of them raises the same ErrorBaseDatos for an
 * unknown mode or a verifying mode without ssl_ca. verificarIdentidad opens and closes a
 * connection of its own before the program connects, and comprobarCifrado asks the program's open
 * session afterwards. exigeCifrado and explicacion only build messages from a failed connection's
 * client error code.
 */
#include "data/ConexionSegura.h"

#include <mysql.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "common/Errores.h"

namespace conexion_segura {

namespace {

// Host and port joined by a colon, with no brackets: host "db1" and port 3307 give "db1:3307".
QString servidor(const ConfiguracionConexion& c) {
    return QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
}

// Whether the account that a plain connection failed with gets in
// encrypted: the server then refused it for want of TLS (require_secure_transport,
// or an account made REQUIRE SSL), which it reports as a wrong password. Only
// that is asked: the certificate goes unchecked and the session is closed at
// once; the plain attempt had already sent the same credentials.
bool entraCifrada(const ConfiguracionConexion& c) {
    std::unique_ptr<MYSQL, void (*)(MYSQL*)> m(mysql_init(nullptr), mysql_close);
    if (!m) return false;
    // A timeout of zero or below becomes 1 second, so the probe cannot wait for the library's own
    // default.
    const unsigned int espera = unsigned(qMax(1, c.tiempoEsperaSegundos));
    const my_bool sinVerificar = 0;
    mysql_options(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    mysql_options(m.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sinVerificar);
    // All null arguments: TLS is turned on with no key, certificate or CA, so any certificate the
    // server shows is accepted.
    mysql_ssl_set(m.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
    const QByteArray host = c.host.toUtf8(), usuario = c.usuario.toUtf8(), contrasena = c.contrasena.toUtf8();
    // No database is named, so only the account's login is tested, not access to a schema.
    return mysql_real_connect(m.get(), host.constData(), usuario.constData(), contrasena.constData(), nullptr,
                              unsigned(c.puerto), nullptr, 0) != nullptr;
}

}  // namespace

Modo modo(const ConfiguracionConexion& c) {
    // Trimmed and upper-cased, so " required " gives Requerido; a missing key gives an empty text,
    // which means DISABLED.
    const QString texto = c.sslModo.trimmed().toUpper();
    Modo m;
    if (texto.isEmpty() || texto == QLatin1String("DISABLED")) m = Modo::Desactivado;
    else if (texto == QLatin1String("REQUIRED")) m = Modo::Requerido;
    else if (texto == QLatin1String("VERIFY_CA")) m = Modo::VerificarCa;
    else if (texto == QLatin1String("VERIFY_IDENTITY")) m = Modo::VerificarIdentidad;
    else
        throw ErrorBaseDatos(QStringLiteral("El valor \"%1\" de ssl_mode no es válido: use DISABLED, "
                                            "REQUIRED, VERIFY_CA o VERIFY_IDENTITY.")
                                 .arg(c.sslModo));
    // Both verifying modes need a CA to check against, so opciones and verificarIdentidad can rely
    // on sslCa being non-empty.
    if ((m == Modo::VerificarCa || m == Modo::VerificarIdentidad) && c.sslCa.isEmpty())
        throw ErrorBaseDatos(QStringLiteral("ssl_mode=%1 necesita en ssl_ca el certificado de la "
                                            "autoridad que firmó el del servidor.")
                                 .arg(texto));
    return m;
}

QStringList opciones(const ConfiguracionConexion& c) {
    // modo may throw here, before any option is built.
    const Modo m = modo(c);
    if (m == Modo::Desactivado) return {};
    QStringList o;
    // REQUIRED: an empty cipher list turns TLS on in the driver without a CA
    // to check against; the library's defaults choose the cipher.
    if (m == Modo::Requerido) {
        o << QStringLiteral("SSL_CIPHER=");
    } else {
        // Both VERIFY_CA and VERIFY_IDENTITY hand the CA to the driver; the host name check is
        // made apart in verificarIdentidad.
        o << QStringLiteral("SSL_CA=") + c.sslCa;
    }
    // A client certificate and key are added in any TLS mode, each only when it is set.
    if (!c.sslCert.isEmpty()) o << QStringLiteral("SSL_CERT=") + c.sslCert;
    if (!c.sslKey.isEmpty()) o << QStringLiteral("SSL_KEY=") + c.sslKey;
    return o;
}

void verificarIdentidad(const ConfiguracionConexion& c) {
    if (modo(c) != Modo::VerificarIdentidad) return;
    std::unique_ptr<MYSQL, void (*)(MYSQL*)> m(mysql_init(nullptr), mysql_close);
    if (!m) throw ErrorBaseDatos(QStringLiteral("No hay memoria para conectar con el servidor."));
    const unsigned int espera = unsigned(qMax(1, c.tiempoEsperaSegundos));
    // Unlike entraCifrada, the library itself checks the certificate against the CA and the host
    // name here.
    const my_bool verificar = 1;
    mysql_options(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    mysql_options(m.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verificar);
    // The file paths go as local 8-bit text and the credentials as UTF-8; an empty key or
    // certificate is passed as null.
    const QByteArray ca = c.sslCa.toLocal8Bit(), cert = c.sslCert.toLocal8Bit(), clave = c.sslKey.toLocal8Bit();
    mysql_ssl_set(m.get(), clave.isEmpty() ? nullptr : clave.constData(),
                  cert.isEmpty() ? nullptr : cert.constData(), ca.constData(), nullptr, nullptr);
    const QByteArray host = c.host.toUtf8(), usuario = c.usuario.toUtf8(), contrasena = c.contrasena.toUtf8();
    if (mysql_real_connect(m.get(), host.constData(), usuario.constData(), contrasena.constData(), nullptr,
                           unsigned(c.puerto), nullptr, 0))
        return;
    // The code is kept as text so that explicacion can match it and the message can show it in
    // brackets.
    const QString codigo = QString::number(mysql_errno(m.get()));
    throw ErrorBaseDatos(QStringLiteral("No se pudo establecer una conexión segura con el servidor %1.\n%2%3 (%4)")
                             .arg(servidor(c), explicacion(codigo, c),
                                  QString::fromUtf8(mysql_error(m.get())), codigo));
}

void comprobarCifrado(const QSqlDatabase& db, const ConfiguracionConexion& c) {
    if (modo(c) == Modo::Desactivado) return;
    QSqlQuery q(db);
    // The status row holds the variable's name and then its value; an empty cipher, a failed query
    // or no row all count as not encrypted and raise.
    if (q.exec(QStringLiteral("show session status like 'Ssl_cipher'")) && q.next() &&
        !q.value(1).toString().isEmpty())
        return;
    throw ErrorBaseDatos(QStringLiteral("La conexión con el servidor %1 no está cifrada y ssl_mode=%2 "
                                        "lo exige.")
                             .arg(servidor(c), c.sslModo.trimmed().toUpper()));
}

QString exigeCifrado(const QString& codigoError, const ConfiguracionConexion& c) {
    // 1045: access denied (MariaDB); 3159: insecure transport prohibited (MySQL).
    const bool rechazada = codigoError == QLatin1String("1045") || codigoError == QLatin1String("3159");
    // The checks run cheapest first: entraCifrada, which opens a connection, is only tried for a
    // plain mode that failed with one of the two codes.
    if (modo(c) != Modo::Desactivado || !rechazada || !entraCifrada(c)) return {};
    return QStringLiteral("El servidor %1 solo acepta conexiones cifradas, y la configuración pide una sin cifrar "
                          "(ssl_mode=%2). Ponga en la sección [database] de la configuración "
                          "ssl_mode=VERIFY_IDENTITY y en ssl_ca el certificado de la autoridad del servidor (el "
                          "ca.pem que entrega su administrador).")
        .arg(servidor(c), c.sslModo.trimmed().isEmpty() ? QStringLiteral("DISABLED") : c.sslModo.trimmed());
}

QString explicacion(const QString& codigoError, const ConfiguracionConexion& c) {
    // Only one client code gets an explanation, and only when TLS was asked for; the text ends in
    // ": " because verificarIdentidad puts the library's message right after it.
    if (modo(c) == Modo::Desactivado || codigoError != QLatin1String("2026")) return {};
    return QStringLiteral("El certificado del servidor no se pudo verificar con la autoridad de "
                          "ssl_ca (%1), o no corresponde al servidor: ")
        .arg(c.sslCa);
}

}  // namespace conexion_segura
