#include "data/Transaccion.h"

#include <QSqlDatabase>
#include <QSqlError>

#include "data/TConexion.h"

namespace {

QString textoError(const QSqlError& e) {
    return e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
}

// The client's codes of a connection that went away, and the server's for a
// killed session.
bool conexionPerdida(const QSqlError& e) {
    const unsigned int codigo = e.nativeErrorCode().toUInt();
    return conexionCaida(codigo) || codigo == 1927;
}

}  // namespace

Transaccion::Transaccion(TConexion& conexion, Mensajes mensajes)
    : conexion_(conexion), mensajes_(std::move(mensajes)), sesion_(conexion.sesion()) {
    QString error;
    enSuSesion([&](QSqlDatabase& db) {
        if (!db.transaction()) error = textoError(db.lastError());
    });
    if (!error.isNull())
        throw ErrorBaseDatos(QStringLiteral("No se pudo iniciar la transacción:\n") + error);
    abierta_ = true;
}

void Transaccion::confirmar() {
    abierta_ = false;
    bool hecha = false;
    QSqlError error;
    try {
        enSuSesion([&](QSqlDatabase& db) {
            hecha = db.commit();
            if (!hecha) error = db.lastError();
        });
    } catch (const ErrorCancelada& e) {
        throw ConfirmacionIncierta(mensajes_.incierta + QStringLiteral("\n\n") + e.mensaje());
    }
    if (hecha) return;
    // A commit refused by a live session (a conflict, a cluster's
    // certification) was rolled back by the server; one whose connection
    // went away may have been applied or not.
    if (conexionPerdida(error))
        throw ConfirmacionIncierta(mensajes_.incierta + QStringLiteral("\n\n") + textoError(error));
    throw ErrorBaseDatos(mensajes_.noConfirmada + QLatin1Char('\n') + textoError(error));
}

void Transaccion::deshacer() {
    if (!abierta_) return;
    abierta_ = false;
    if (!conexion_.Connected() || conexion_.sesion() != sesion_) return;
    try {
        conexion_.enConexion([](QSqlDatabase& db) { db.rollback(); });
    } catch (const std::exception&) {
        // the session is gone, and its transaction with it
    }
}

void Transaccion::enSuSesion(const std::function<void(QSqlDatabase&)>& trabajo) {
    if (!conexion_.Connected() || conexion_.sesion() != sesion_)
        throw ErrorBaseDatos(mensajes_.perdida);
    conexion_.enConexion(trabajo);
}
