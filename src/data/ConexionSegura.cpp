#include "data/ConexionSegura.h"

#include <mysql.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "common/Errores.h"

namespace conexion_segura {

namespace {

QString servidor(const ConfiguracionConexion& c) {
    return QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
}

}  // namespace

Modo modo(const ConfiguracionConexion& c) {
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
    if ((m == Modo::VerificarCa || m == Modo::VerificarIdentidad) && c.sslCa.isEmpty())
        throw ErrorBaseDatos(QStringLiteral("ssl_mode=%1 necesita en ssl_ca el certificado de la "
                                            "autoridad que firmó el del servidor.")
                                 .arg(texto));
    return m;
}

QStringList opciones(const ConfiguracionConexion& c) {
    const Modo m = modo(c);
    if (m == Modo::Desactivado) return {};
    QStringList o;
    // REQUIRED: an empty cipher list turns TLS on in the driver without a CA
    // to check against; the library's defaults choose the cipher.
    if (m == Modo::Requerido) {
        o << QStringLiteral("SSL_CIPHER=");
    } else {
        o << QStringLiteral("SSL_CA=") + c.sslCa;
    }
    if (!c.sslCert.isEmpty()) o << QStringLiteral("SSL_CERT=") + c.sslCert;
    if (!c.sslKey.isEmpty()) o << QStringLiteral("SSL_KEY=") + c.sslKey;
    return o;
}

void verificarIdentidad(const ConfiguracionConexion& c) {
    if (modo(c) != Modo::VerificarIdentidad) return;
    std::unique_ptr<MYSQL, void (*)(MYSQL*)> m(mysql_init(nullptr), mysql_close);
    if (!m) throw ErrorBaseDatos(QStringLiteral("No hay memoria para conectar con el servidor."));
    const unsigned int espera = unsigned(qMax(1, c.tiempoEsperaSegundos));
    const my_bool verificar = 1;
    mysql_options(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    mysql_options(m.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verificar);
    const QByteArray ca = c.sslCa.toLocal8Bit(), cert = c.sslCert.toLocal8Bit(), clave = c.sslKey.toLocal8Bit();
    mysql_ssl_set(m.get(), clave.isEmpty() ? nullptr : clave.constData(),
                  cert.isEmpty() ? nullptr : cert.constData(), ca.constData(), nullptr, nullptr);
    const QByteArray host = c.host.toUtf8(), usuario = c.usuario.toUtf8(), contrasena = c.contrasena.toUtf8();
    if (mysql_real_connect(m.get(), host.constData(), usuario.constData(), contrasena.constData(), nullptr,
                           unsigned(c.puerto), nullptr, 0))
        return;
    const QString codigo = QString::number(mysql_errno(m.get()));
    throw ErrorBaseDatos(QStringLiteral("No se pudo establecer una conexión segura con el servidor %1.\n%2%3 (%4)")
                             .arg(servidor(c), explicacion(codigo, c),
                                  QString::fromUtf8(mysql_error(m.get())), codigo));
}

void comprobarCifrado(const QSqlDatabase& db, const ConfiguracionConexion& c) {
    if (modo(c) == Modo::Desactivado) return;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("show session status like 'Ssl_cipher'")) && q.next() &&
        !q.value(1).toString().isEmpty())
        return;
    throw ErrorBaseDatos(QStringLiteral("La conexión con el servidor %1 no está cifrada y ssl_mode=%2 "
                                        "lo exige.")
                             .arg(servidor(c), c.sslModo.trimmed().toUpper()));
}

QString explicacion(const QString& codigoError, const ConfiguracionConexion& c) {
    if (modo(c) == Modo::Desactivado || codigoError != QLatin1String("2026")) return {};
    return QStringLiteral("El certificado del servidor no se pudo verificar con la autoridad de "
                          "ssl_ca (%1), o no corresponde al servidor: ")
        .arg(c.sslCa);
}

}  // namespace conexion_segura
