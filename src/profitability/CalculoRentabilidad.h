#pragma once
// The computation of the scores; nothing is written here. Two ways give the
// same scores:
// - `calcular`, one pass at a time as first designed: walks the pass's
//   driving query on `QConsultas`, fetches the maxima of contribution on
//   `QGeneral` (statewide once, or again at the first row of each new
//   district or municipality) and hands over the score of every row in order;
// - `calcularTodas`, what the batch runs: one statement on `QConsultas`
//   in which the server computes every score of the three passes (sqlLote),
//   so the whole computation costs one round trip.

#include <QString>
#include <array>
#include <functional>

#include "profitability/Rentabilidad.h"

class TQuery;

namespace rentabilidad {

struct Puntaje {
    const Pasada* pasada;
    int partido;
    QString seccion;
    double valor;

    QString columna() const { return pasada->columna(partido); }  // "rd2"
};

// Where a pass is: at its start (row 0), after each row, and once more when
// all its scores are computed.
struct AvanceLote {
    const Pasada* pasada;
    int registro;   // 1-based row of the driving query
    int registros;  // rows of the driving query
    QString seccion;
    int partido;
    bool terminada;  // every score of the pass is computed
};
using Aviso = std::function<void(const AvanceLote&)>;

class CalculoRentabilidad {
  public:
    CalculoRentabilidad(TQuery& consultas, TQuery& general)
        : consultas_(consultas), general_(general) {}

    // Rows of parties without a score column (outside 1..pasada.partidos)
    // are passed over. Returns the rows of the driving query.
    int calcular(const Pasada& pasada, const Pesos& pesos,
                 const std::function<void(const Puntaje&)>& destino, const Aviso& aviso);

    // The three passes in order, each announced at its start, after each row
    // and when its scores are computed. Returns the number of scores.
    int calcularTodas(const Pesos& pesos, const std::function<void(const Puntaje&)>& destino,
                      const Aviso& aviso);

  private:
    // Largest contribution of parties 1..7 in the scope of `seccion` (the
    // state for governor); 0 where none.
    using Maximos = std::array<double, 8>;
    Maximos leerMaximos(const Pasada& pasada, const QString& seccion);

    TQuery& consultas_;
    TQuery& general_;
};

}  // namespace rentabilidad
