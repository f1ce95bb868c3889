#pragma once
// Turns between the tests that run the batch on the shared test database.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "data/Configuracion.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "profitability/Rentabilidad.h"

// CTest runs test programs side by side. Those that run the batch on the
// shared test database, or rewrite the weights file beside the test
// programs, take turns through a named lock held on a connection of their
// own, and put back the scores they found.
class Turno {
  public:
    Turno()
        : conexion_(leerConfiguracion().conexion, QStringLiteral("turno_rentabilidad")),
          q_(conexion_, QStringLiteral("Turno")) {
        EXPECT_EQ(valor(QStringLiteral("select get_lock('sufragia_prueba_rentabilidad', 600)")),
                  QStringLiteral("1"));
        ejecutar(QStringLiteral("create temporary table respaldo_puntajes as select seccion,") +
                 rentabilidad::columnasPuntaje().join(QLatin1Char(',')) +
                 QStringLiteral(" from analisis"));
    }
    ~Turno() {
        try {
            QStringList asignaciones;
            for (const QString& c : rentabilidad::columnasPuntaje())
                asignaciones << QStringLiteral("a.%1=r.%1").arg(c);
            ejecutar(QStringLiteral(
                         "update analisis a join respaldo_puntajes r on r.seccion=a.seccion set ") +
                     asignaciones.join(QLatin1Char(',')));
            valor(QStringLiteral("select release_lock('sufragia_prueba_rentabilidad')"));
        } catch (const ErrorAplicacion& e) {
            ADD_FAILURE() << e.mensaje().toStdString();
        }
    }
    // The last column of the first row.
    QString valor(const QString& sql) {
        q_.Close();
        q_.SQL.Clear();
        q_.SQL.Add(sql);
        q_.Open();
        const QString v = q_.Fields(q_.FieldCount() - 1).AsString();
        q_.Close();
        return v;
    }
    void ejecutar(const QString& sql) {
        q_.Close();
        q_.SQL.Clear();
        q_.SQL.Add(sql);
        q_.ExecSQL();
    }

  private:
    TConexion conexion_;
    TQuery q_;
};
