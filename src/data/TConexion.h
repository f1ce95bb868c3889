#pragma once
// The one connection of the program (`db1`). It connects on the first use and
// connects again on the next use after the server went away. With a list of
// servers (host=a,b,c) it connects to the first that answers, starting from
// the one in use, and a connection lost goes on with the next server.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "data/Configuracion.h"

class QSqlQuery;

// Client error codes that mean the connection is gone, not that the statement
// failed: 2006 the server has gone away (nothing was run); 2013 lost during
// the statement, and 2026 the same over TLS (the encrypted stream ended).
bool conexionCaida(unsigned int codigo);

class TConexion {
public:
    explicit TConexion(ConfiguracionConexion configuracion,
                       QString nombre = QStringLiteral("db1"));
    ~TConexion();
    TConexion(const TConexion&) = delete;
    TConexion& operator=(const TConexion&) = delete;

    bool Connected() const;
    // Connects when not connected; raises ErrorBaseDatos with each server's message.
    void Conectar();
    void Desconectar();
    // Ends a connection that was lost: the next one starts with the next server.
    void Perdida();
    // The server of the current (or last) connection.
    Servidor servidor() const;
    // Counts the connections made: a different number means a new session
    // (server session ids repeat across the nodes of a cluster).
    quint64 sesion() const { return sesion_; }
    QSqlDatabase baseDatos() const;
    const ConfiguracionConexion& configuracion() const { return configuracion_; }
    // Whether the connection compresses what it exchanges: as configured,
    // but never with a server on this machine.
    bool comprime() const;

    // Runs `sql` on `consulta`, connecting first; when the server went away
    // since the last statement, connects again and retries once. With
    // `valores`, the statement is prepared and they fill its "?" in order.
    void ejecutar(QSqlQuery& consulta, const QString& sql, bool soloLectura,
                  const QVariantList& valores = {});

    // Raises the time-limit error when a statement that failed with the
    // client error `codigo` after `milisegundos` reached a limit (see
    // data/LimitesTiempo.h); returns when it failed otherwise.
    void comprobarLimite(unsigned int codigo, qint64 milisegundos);

private:
    // The settings with `host` and `puerto` of one server.
    ConfiguracionConexion configuracionDe(const Servidor& s) const;
    // Opens the connection to one server; false with the reason in `error`.
    bool abrirEn(const Servidor& s, bool unico, QString& error);

    ConfiguracionConexion configuracion_;
    QString nombre_;
    int actual_ = 0;  // the server in use, in the list
    quint64 sesion_ = 0;
};
