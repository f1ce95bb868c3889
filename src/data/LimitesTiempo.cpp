/*
 * Turns the configured time limits into connect options and into a statement run on each session.
 * After a failed statement, it uses the client error code and the elapsed time to tell which
 * limit, if any, ended it. errorDeLimite then builds the message, naming host:port and the limit
 * in seconds.
 */
#include "data/LimitesTiempo.h"

#include <QStringList>

namespace {
constexpr unsigned int kSentenciaInterrumpida = 1969;  // max_statement_time exceeded
constexpr unsigned int kConexionPerdida = 2013;        // lost during the statement
// A lost connection counts as the client's time-out when the wait lasted
// about as long as the limit (the client's clock and the server's differ a little).
constexpr qint64 kHolguraMs = 300;
}  // namespace

QStringList opcionesLimites(const LimitesTiempo& limites) {
    QStringList opciones;
    // A limit of zero or less adds no option. For example, lectura 30 and escritura 0 give only
    // the read option.
    if (limites.lectura > 0) opciones << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(limites.lectura);
    if (limites.escritura > 0) opciones << QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(limites.escritura);
    return opciones;
}

QString sentenciaLimite(const LimitesTiempo& limites) {
    // Returns an empty string when there is no server limit, so no statement is run for it.
    if (limites.sentencia <= 0) return {};
    return QStringLiteral("SET SESSION max_statement_time=%1").arg(limites.sentencia);
}

LimiteAlcanzado limiteAlcanzado(const LimitesTiempo& limites, unsigned int codigo, qint64 milisegundos) {
    if (codigo == kSentenciaInterrumpida) return LimiteAlcanzado::Servidor;
    // With lectura 30, a lost connection after 29750 ms counts (29750 + 300 ≥ 30000), but one
    // after 29600 ms does not. With no read limit, a lost connection is never the client's limit.
    if (codigo == kConexionPerdida && limites.lectura > 0 && milisegundos + kHolguraMs >= limites.lectura * 1000LL)
        return LimiteAlcanzado::Cliente;
    return LimiteAlcanzado::Ninguno;
}

ErrorBaseDatos errorDeLimite(const ConfiguracionConexion& c, LimiteAlcanzado limite) {
    const QString servidor = QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
    if (limite == LimiteAlcanzado::Servidor)
        return ErrorBaseDatos(QStringLiteral("La consulta pasó del tiempo límite de %1 s en el servidor de la base "
                                             "de datos %2 y se canceló.")
                                  .arg(c.limites.sentencia)
                                  .arg(servidor));
    // Any value other than Servidor, Ninguno included, gets the client message with the read
    // limit.
    return ErrorBaseDatos(QStringLiteral("El servidor de la base de datos %1 no respondió en %2 s y se canceló la "
                                         "acción. Cuando el servidor responda, la siguiente acción se conectará de "
                                         "nuevo.")
                              .arg(servidor)
                              .arg(c.limites.lectura));
}
