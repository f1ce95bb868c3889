#pragma once
// What every test shares: message boxes answered by the test, the shell
// opener recorded instead of starting programs, and the test database.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "data/TDatos.h"
#include "services/Mensajes.h"

namespace prueba {

// Records every box; confirmations are answered with `respuesta`.
class MensajesGrabados final : public Mensajes {
public:
    struct Caja {
        QString tipo;  // "informacion", "advertencia", "error", "confirmar"
        QString texto;
    };
    QList<Caja> cajas;
    bool respuesta = true;

    void informacion(const QString& t) override { cajas.append({QStringLiteral("informacion"), t}); }
    void advertencia(const QString& t) override { cajas.append({QStringLiteral("advertencia"), t}); }
    void error(const QString& t) override { cajas.append({QStringLiteral("error"), t}); }
    bool confirmar(const QString& t) override {
        cajas.append({QStringLiteral("confirmar"), t});
        return respuesta;
    }
    QStringList textos() const;
    void limpiar() { cajas.clear(); }
};

// Installed for the whole run by the test entry.
MensajesGrabados& mensajesGrabados();
// Paths that the program asked the shell to open.
QStringList& archivosAbiertos();
void instalarServiciosDePrueba();

// True when the test database is configured (SUFRAGIA_DB_* set by the test command).
bool hayBaseDePrueba();
// The data module over the test database, created on first use.
TDatos& datosDePrueba();

// Skips the test when no test database is configured.
#define REQUIERE_BASE()                                                                   \
    do {                                                                                   \
        if (!::prueba::hayBaseDePrueba()) GTEST_SKIP() << "no test database (SUFRAGIA_DB_PORT)"; \
    } while (0)

// The script that manages the test server (scripts/db-server), for tests that
// stop and start it; empty when not run by the test command.
QString controlServidor();

}  // namespace prueba
