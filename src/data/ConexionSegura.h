#pragma once
// TLS towards a central server: the settings' ssl_mode, ssl_ca, ssl_cert and
// ssl_key. DISABLED (the default, for the local instance reached by socket or
// loopback), REQUIRED (encrypted, the certificate unchecked), VERIFY_CA (the
// server's certificate signed by ssl_ca) and VERIFY_IDENTITY (that, and made
// out to the host the settings name).

#include <QString>
#include <QStringList>

#include "data/Configuracion.h"

class QSqlDatabase;

namespace conexion_segura {

enum class Modo { Desactivado, Requerido, VerificarCa, VerificarIdentidad };

// The mode the settings ask for; raises ErrorBaseDatos for an unknown one or
// a verifying mode without ssl_ca.
Modo modo(const ConfiguracionConexion& c);

// The connect options of Qt's driver (empty when TLS is off). The client
// library checks the certificate chain against ssl_ca whenever one is given.
QStringList opciones(const ConfiguracionConexion& c);

// VERIFY_IDENTITY: the host name check, which Qt's driver cannot ask the
// client library for, made by the library itself on a connection of its own
// opened and closed before the program's. Raises ErrorBaseDatos.
void verificarIdentidad(const ConfiguracionConexion& c);

// After connecting: raises ErrorBaseDatos when TLS was asked for and the
// session is not encrypted.
void comprobarCifrado(const QSqlDatabase& db, const ConfiguracionConexion& c);

// What a failed connection's client error means for TLS, or nothing.
QString explicacion(const QString& codigoError, const ConfiguracionConexion& c);

// The whole message for a plain connection that the server refused because
// it takes encrypted ones only (it reports a wrong password; found by trying
// the account encrypted), naming the settings to change; empty otherwise.
QString exigeCifrado(const QString& codigoError, const ConfiguracionConexion& c);

}  // namespace conexion_segura
