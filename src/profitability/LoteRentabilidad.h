#pragma once
// One run of the profitability batch: the three passes computed and their
// scores written as ONE transaction. Either every score of the run is
// stored, or (an error, the server going away) none is and `analisis` stays
// exactly as it was. Used by the parameters window, the command-line
// recomputation and the benchmark alike.
//
// The server computes the scores of the three passes in one statement; the
// program rounds them and sends them back in bulk: staged in a temporary
// table of the session, one row per section and a thousand rows per
// statement, and the scores table is then set from it with one UPDATE.

#include <QString>

#include "common/Errores.h"
#include "data/Transaccion.h"  // ConfirmacionIncierta
#include "profitability/CalculoRentabilidad.h"

class TConexion;
class TQuery;

namespace rentabilidad {

class LoteRentabilidad {
  public:
    // `consultas` carries the driving queries, `general` the maxima and the
    // writes; both run on `conexion`. The scores go to `tablaPuntajes`
    // (a table shaped like `analisis`; the benchmark writes to copies).
    LoteRentabilidad(TConexion& conexion, TQuery& consultas, TQuery& general,
                     QString tablaPuntajes = QStringLiteral("analisis"));

    // Runs the three passes; returns the number of scores written. Raises
    // ErrorAplicacion when the run did not commit: then no score changed;
    // but ConfirmacionIncierta when the connection was lost during the
    // commit itself, whose outcome is unknown.
    int ejecutar(const Pesos& pesos, const Aviso& aviso = {});

  private:
    quint64 sesion();
    bool mismaSesion(quint64 inicial) const;

    TConexion& conexion_;
    TQuery& consultas_;
    TQuery& general_;
    QString tabla_;
};

}  // namespace rentabilidad
