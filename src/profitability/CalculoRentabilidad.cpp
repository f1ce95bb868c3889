/*
 * Turns query rows into rentability scores and hands each score to a caller's callback. Field
 * positions are resolved once by name, and the rows are then read by index. In calcular, the
 * per-party maxima come from general_, a second query. This leaves the driving query on consultas_
 * at its current row while the maxima are refetched. calcularTodas reads scores already computed
 * by the server, regroups the rows by pass index and replays them in pass order. Both methods
 * close consultas_ before returning.
 */
#include "profitability/CalculoRentabilidad.h"

#include "data/TQuery.h"

namespace rentabilidad {

namespace {

// Position of a field of the open query; raises the missing field's error.
int campo(const TQuery& q, const QString& nombre) {
    // Positions are looked up once here, so the row loops read Fields by index instead of
    // searching by name on every row.
    const int indice = q.FindField(nombre);
    if (indice < 0) q.FieldByName(nombre);
    return indice;
}

}  // namespace

CalculoRentabilidad::Maximos CalculoRentabilidad::leerMaximos(const Pasada& pasada,
                                                              const QString& seccion) {
    // The array starts zeroed, so a party with no row keeps 0, and slot 0, which no party uses,
    // stays 0.
    Maximos maximos{};
    // An empty scope column marks the statewide pass, whose statement takes no parameter.
    // Otherwise the section is bound so the server finds its scope.
    const bool estatal = pasada.columnaAmbito.isEmpty();
    general_.abrir(sqlMaximos(pasada), estatal ? QVariantList{} : QVariantList{seccion});
    const int cPartido = campo(general_, QStringLiteral("partido"));
    const int cMaximo = campo(general_, QStringLiteral("maximo"));
    for (general_.First(); !general_.Eof(); general_.Next()) {
        const qlonglong partido = general_.Fields(cPartido).AsInteger();
        // Parties outside 1..7 are dropped. For example, a row for party 8 would index past the
        // eight slots.
        if (partido >= 1 && partido < qlonglong(maximos.size()))
            maximos[size_t(partido)] = general_.Fields(cMaximo).AsFloat();
    }
    general_.Close();
    return maximos;
}

int CalculoRentabilidad::calcular(const Pasada& pasada, const Pesos& pesos,
                                  const std::function<void(const Puntaje&)>& destino,
                                  const Aviso& aviso) {
    // A first notice goes out at row 0, before the driving query is opened.
    if (aviso) aviso({&pasada, 0, 0, QString(), 0, false});
    TQuery& q = consultas_;
    q.abrir(sqlPrincipal(pasada));
    const int registros = q.RecordCount();
    const int cSeccion = campo(q, QStringLiteral("seccion"));
    const int cPartido = campo(q, QStringLiteral("partido"));
    // -1 marks a pass without a scope column. Its maxima are then read once, statewide, just
    // below.
    const int cAmbito = pasada.columnaAmbito.isEmpty() ? -1 : campo(q, pasada.columnaAmbito);
    const int cPorcentaje = campo(q, QStringLiteral("porcentaje"));
    const int cParticipacion = campo(q, QStringLiteral("Part"));
    const int cVolatilidad = campo(q, pasada.columnaVolatilidad);
    const int cGanadas = campo(q, QStringLiteral("ganadas"));
    const int cContribucion = campo(q, QStringLiteral("contribucion"));

    // The maxima are fetched again only when the scope changes from one row
    // to the next: the rows come ordered by scope, so once per scope.
    Maximos maximos{};
    if (cAmbito < 0) maximos = leerMaximos(pasada, QString());
    // ambito starts at 0, so the maxima are first fetched at the first row whose scope value is
    // not 0.
    qlonglong ambito = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString seccion = q.Fields(cSeccion).AsString();
        const int partido = int(q.Fields(cPartido).AsInteger());
        if (cAmbito >= 0) {
            const qlonglong valor = q.Fields(cAmbito).AsInteger();
            if (valor != ambito) {
                ambito = valor;
                // The maxima are fetched through the current row's section, which lies in the new
                // scope.
                maximos = leerMaximos(pasada, seccion);
            }
        }
        // The notice comes before the party check, so rows that are skipped are still reported.
        if (aviso) aviso({&pasada, q.RecNo(), registros, seccion, partido, false});
        if (partido < 1 || partido > pasada.partidos) continue;

        Entradas e;
        e.porcentaje = q.Fields(cPorcentaje).AsFloat();
        e.participacion = q.Fields(cParticipacion).AsFloat();
        e.volatilidad = q.Fields(cVolatilidad).AsFloat();
        e.ganadas = q.Fields(cGanadas).AsInteger();
        e.contribucion = q.Fields(cContribucion).AsFloat();
        // At this point partido is within 1..pasada.partidos. maximos holds slots 0..7.
        destino({&pasada, partido, seccion,
                 puntaje(e, pesos, pasada.divisorIdentidad, maximos[size_t(partido)])});
    }
    q.Close();
    // The count includes the rows skipped for their party.
    return registros;
}

int CalculoRentabilidad::calcularTodas(const Pesos& pesos,
                                       const std::function<void(const Puntaje&)>& destino,
                                       const Aviso& aviso) {
    TQuery& q = consultas_;
    q.abrir(sqlLote(pesos));
    // columna gives positions for valor, which reads by row number, so rows can be visited in any
    // order below.
    const int cPasada = q.columna(QStringLiteral("pasada"));
    const int cSeccion = q.columna(QStringLiteral("seccion"));
    const int cPartido = q.columna(QStringLiteral("partido"));
    const int cPuntaje = q.columna(QStringLiteral("puntaje"));

    const QVector<Pasada>& lista = pasadas();
    // One list of row numbers per pass, kept in the statement's order; rows whose pass lies
    // outside the list are ignored. For example, pass values 0, 2, 0 on rows 0..2 give filasDe[0]
    // = {0, 2} and filasDe[2] = {1}.
    QVector<QVector<int>> filasDe(lista.size());
    for (int r = 0; r < q.RecordCount(); ++r) {
        const int pasada = q.valor(r, cPasada).toInt();
        if (pasada >= 0 && pasada < lista.size()) filasDe[pasada] << r;
    }
    int puntajes = 0;
    for (int i = 0; i < lista.size(); ++i) {
        const Pasada& pasada = lista.at(i);
        const QVector<int>& filas = filasDe.at(i);
        const int registros = int(filas.size());
        // Every pass is announced even with no rows; its final notice then reports 0 of 0.
        if (aviso) aviso({&pasada, 0, registros, QString(), 0, false});
        for (int n = 0; n < registros; ++n) {
            const int r = filas.at(n);
            const QString seccion = q.valor(r, cSeccion).toString();
            const int partido = q.valor(r, cPartido).toInt();
            // registro is 1-based here (n + 1), matching RecNo in calcular.
            if (aviso) aviso({&pasada, n + 1, registros, seccion, partido, false});
            destino({&pasada, partido, seccion, q.valor(r, cPuntaje).toDouble()});
            ++puntajes;
        }
        if (aviso) aviso({&pasada, registros, registros, QString(), 0, true});
    }
    q.Close();
    // This counts only the scores handed over, not rows dropped for an unknown pass.
    return puntajes;
}

}  // namespace rentabilidad
