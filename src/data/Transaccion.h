#pragma once
// A transaction of the program's connection, for work whose writes land all
// together or not at all; rolled back when left without `confirmar`.
//
// Its commit and rollback go to the session it began on, never to a new
// one: a session that went away (lost, or cancelled by the user) took its
// transaction with it, and the server rolled that back. The work's own
// statements should fail in a new session too (e.g. by going through a
// temporary table of the session) rather than run outside the transaction.

#include <QString>
#include <functional>

#include "common/Errores.h"

class QSqlDatabase;
class TConexion;

// The connection was lost while the server committed: the commit may have
// reached the server (a cluster node may even have replicated it) or not, so
// nobody can say that nothing changed.
class ConfirmacionIncierta : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

class Transaccion {
public:
    // What the user reads, in the words of the work.
    struct Mensajes {
        // The session went away before the commit: nothing changed.
        QString perdida;
        // The server refused the commit (and rolled it back); its reason follows.
        QString noConfirmada;
        // The connection was lost during the commit (`ConfirmacionIncierta`);
        // the reason follows after a blank line.
        QString incierta;
    };

    // Begins on the open connection; raises ErrorBaseDatos when it cannot.
    Transaccion(TConexion& conexion, Mensajes mensajes);
    ~Transaccion() { deshacer(); }
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Raises ErrorBaseDatos when the work did not commit, or
    // ConfirmacionIncierta when nobody can tell.
    void confirmar();
    // Never raises: it runs while an error goes up.
    void deshacer();

private:
    // Runs `trabajo` on the transaction's session; raises `perdida` when it is gone.
    void enSuSesion(const std::function<void(QSqlDatabase&)>& trabajo);

    TConexion& conexion_;
    Mensajes mensajes_;
    quint64 sesion_;
    bool abierta_ = false;
};
