#pragma once
// What every test shares: message boxes answered by the test, the shell
// opener recorded instead of starting programs, and the test database.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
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
// The test entry, once its application object exists: the program's name,
// the recorded services, then every test.
int correrPruebas(int& argc, char** argv);
// Paths that the program asked the shell to open.
QStringList& archivosAbiertos();
void instalarServiciosDePrueba();

// True when the test database is configured (SUFRAGIA_DB_* set by the test command).
bool hayBaseDePrueba();
// The data module over the test database, created on first use.
TDatos& datosDePrueba();

// The rows of a statement run on the test database, as values ("?" bound to `valores`).
inline QVector<QVariantList> consultar(const QString& sql, const QVariantList& valores = {}) {
    TQuery& q = datosDePrueba().QGeneral->abrir(sql, valores);
    QVector<QVariantList> filas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        QVariantList f;
        for (int c = 0; c < q.FieldCount(); ++c) f << q.valor(r, c);
        filas << f;
    }
    q.Close();
    return filas;
}

// Runs a statement that returns no rows on the screens' connection (a
// temporary table or an open transaction there is seen by the screens alone).
void ejecutar(const QString& sql);

// A table of the schema replaced, for the test database's connection only, by
// a temporary table of the same columns holding the rows a test states: the
// program's statements read those rows instead of the loaded state, and tests
// running in other processes never see them. The real table is back when the
// object goes.
//
//     prueba::TablaDePrueba diputados(QStringLiteral("diputados"));
//     diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr"),
//                       {{1997, 3, 1, QStringLiteral("Total"), 4, 1500, 900, QStringLiteral("N.C.")}});
class TablaDePrueba {
public:
    // `como`: the table whose columns it takes, when `tabla` is a view (the
    // roll of one municipality, "padron14", takes those of "padron").
    explicit TablaDePrueba(const QString& tabla, const QString& como = QString());
    ~TablaDePrueba();
    TablaDePrueba(const TablaDePrueba&) = delete;
    TablaDePrueba& operator=(const TablaDePrueba&) = delete;
    // Adds rows: `columnas` names the fields, each row gives their values in order
    // (bound, never spliced); the other fields take their defaults.
    TablaDePrueba& agregar(const QString& columnas, const QList<QVariantList>& filas);

private:
    QString tabla_;
    QStringList indices_;  // the word index of a stated roll (hidden with it)
};

// A table of the schema replaced, for the test database's connection only,
// by a temporary table of one column `rota`: every statement that reads a
// field of the real table fails, as a query fails when the server does. The
// real table is back when the object goes (a table the test stated with
// TablaDePrueba is dropped in its place, not restored).
class TablaRota {
public:
    explicit TablaRota(const QString& tabla);
    ~TablaRota();
    TablaRota(const TablaRota&) = delete;
    TablaRota& operator=(const TablaRota&) = delete;

private:
    QString tabla_;
};

// Builds the word index of the roll's names from the stated roll "padron"
// (sql/006_padron_palabras.sql), as the loader does for a loaded one.
void indexarPadron();

// Skips the test when no test database is configured.
#define REQUIERE_BASE()                                                                   \
    do {                                                                                   \
        if (!::prueba::hayBaseDePrueba()) GTEST_SKIP() << "no test database (SUFRAGIA_DB_PORT)"; \
    } while (0)

// The script that manages the test server (scripts/db-server), for tests that
// stop and start it; empty when not run by the test command.
QString controlServidor();

}  // namespace prueba
