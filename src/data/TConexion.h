#pragma once
// The one connection of the program (`db1`). It connects on the first use and
// connects again on the next use after the server went away. With a list of
// servers (host=a,b,c) it connects to the first that answers, starting from
// the one in use, and a connection lost goes on with the next server.
//
// Every exchange with the server waits with the window painting: the
// connection lives in a thread of its own (data/HiloConexion.h), which runs
// the connect and each statement while the window's thread waits
// (data/EsperaServidor.h), and "Cancelar" ends the wait at once. A cancelled
// statement's session is closed and ended on the server too (KILL through a
// short second connection), so what it had done in an open transaction is
// rolled back; the next statement connects again.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "data/Configuracion.h"

class HiloConexion;
class QSqlQuery;
struct st_mysql;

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

    // How the connections made from now on wait: in a thread of their own
    // (the default), or in line in the caller's thread, blocking it (tools
    // without windows; the benchmarks' plain way).
    static void esperarEnLinea(bool enLinea);

    bool Connected() const;
    // Connects when not connected; raises ErrorBaseDatos with each server's message.
    void Conectar();
    void Desconectar();
    // Ends a connection that was lost: the next one starts with the next server.
    void Perdida();
    // Ends a connection whose exchange the user cancelled, on the server too.
    void Cancelada();
    // The server of the current (or last) connection.
    Servidor servidor() const;
    // Counts the connections made: a different number means a new session
    // (server session ids repeat across the nodes of a cluster).
    quint64 sesion() const { return sesion_; }
    // The open connection, to be used only in its own thread: inside
    // `enConexion`, or when the connection waits in line.
    QSqlDatabase baseDatos() const;
    // The client library's handle of the open connection, for the window
    // thread's non-blocking calls between statements (data/LecturaSecuencial.h).
    st_mysql* cliente() const;
    const ConfiguracionConexion& configuracion() const { return configuracion_; }
    // Whether the connection compresses what it exchanges: as configured,
    // but never with a server on this machine.
    bool comprime() const;

    // Runs `sql` on a new forward-only query, connecting first, and hands
    // the query to `leer` (in the connection's thread) once it ran; when the
    // server went away since the last statement, connects again and retries
    // once. With `valores`, the statement is prepared and they fill its "?" in
    // order. Raises ErrorBaseDatos, or ErrorCancelada when the user cancelled.
    void ejecutar(const QString& sql, bool soloLectura, const QVariantList& valores = {},
                  const std::function<void(QSqlQuery&)>& leer = {});

    // Runs `trabajo` on the open connection in its own thread, waiting as
    // for a statement: neither a new connection nor a second try (raises
    // ErrorBaseDatos when none is open).
    void enConexion(const std::function<void(QSqlDatabase&)>& trabajo);

    // Raises the time-limit error when a statement that failed with the
    // client error `codigo` after `milisegundos` reached a limit (see
    // data/LimitesTiempo.h); returns when it failed otherwise.
    void comprobarLimite(unsigned int codigo, qint64 milisegundos);

private:
    struct Sesion;
    // The settings with `host` and `puerto` of one server.
    ConfiguracionConexion configuracionDe(const Servidor& s) const;
    // Runs `trabajo` in the session's thread (in line when it has none) and
    // waits for it; Cancelar ends the session.
    void enHilo(Sesion& sesion, const std::function<void()>& trabajo);
    // Ends the session on the server after a cancel (KILL through a short
    // connection of its own, in the background).
    void terminarEnServidor(const Sesion& sesion) const;

    ConfiguracionConexion configuracion_;
    QString nombre_;
    bool enLinea_;
    int actual_ = 0;  // the server in use, in the list
    quint64 sesion_ = 0;
    std::unique_ptr<Sesion> abierta_;
};
