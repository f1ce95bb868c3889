#include "profitability/Rentabilidad.h"

#include <QLocale>

#include "services/Formato.h"

namespace rentabilidad {

using catalogos::Eleccion;

const QVector<Pasada>& pasadas() {
    static const QVector<Pasada> lista{
        {Eleccion::Gobernador, QStringLiteral("Gobernador..."), QStringLiteral("gobernador"),
         QStringLiteral("municipio"), QString(), QStringLiteral("volatilidadg"), 3,
         QStringLiteral("rg"), 6},
        {Eleccion::Diputados, QStringLiteral("Diputados..."), QStringLiteral("diputados"),
         QStringLiteral("distrito"), QStringLiteral("distrito"), QStringLiteral("volatilidadd"), 5,
         QStringLiteral("rd"), 7},
        {Eleccion::Ayuntamientos, QStringLiteral("Ayuntamientos..."),
         QStringLiteral("ayuntamientos"), QStringLiteral("municipio"), QStringLiteral("municipio"),
         QStringLiteral("volatilidada"), 5, QStringLiteral("ra"), 7},
    };
    return lista;
}

QStringList columnasPuntaje() {
    QStringList columnas;
    for (const Pasada& p : pasadas())
        for (int partido = 1; partido <= p.partidos; ++partido) columnas << p.columna(partido);
    return columnas;
}

QString sqlPrincipal(const Pasada& p) {
    const QString agrupacion =
        QStringLiteral("a.") + p.columnaOrden +
        QStringLiteral(",a.seccion,a.partido,a.vrn,a.ganadas,a.contribucion,a.porcentaje");
    return QStringLiteral("select distinct ") + agrupacion +
           QStringLiteral(
               ",b.volatilidada,b.volatilidadd,b.volatilidadg,round(((a.ve*100)/a.ln),2)as Part "
               "from ") +
           p.tabla +
           QStringLiteral(
               " a,analisis b where a.ano=2009 and a.seccion<>'Total' and a.seccion=b.seccion "
               "group by ") +
           agrupacion + QStringLiteral(" order by ") + agrupacion;
}

QString sqlMaximos(const Pasada& p) {
    if (p.columnaAmbito.isEmpty())
        return QStringLiteral("select distinct a.partido, max(a.contribucion)as maximo from ") +
               p.tabla +
               QStringLiteral(" a where a.ano=2009 and a.seccion<>'Total' group by a.partido");
    return QStringLiteral("select distinct partido,max(contribucion)as maximo from ") + p.tabla +
           QStringLiteral(" where ") + p.columnaAmbito + QStringLiteral("=(select ") +
           p.columnaAmbito + QStringLiteral(" from ") + p.tabla +
           QStringLiteral(
               " where seccion=? and ano=2009 and partido=1) and seccion<>'Total' group by "
               "partido");
}

namespace {

// A weight as a literal of type double that reads back as the same number.
QString real(double valor) { return QString::number(valor, 'e', 17); }

// The score of a row of `a` (the pass's table) joined to `b` (its section in
// `analisis`) and `m` (the party's maximum in the scope), term by term as
// `puntaje` adds them; an empty turnout (no roll) counts 0, as it does when
// the program reads it.
QString sqlPuntaje(const Pasada& p, const Pesos& w) {
    return QStringLiteral(
               "a.porcentaje*%1/100"
               "+coalesce(cast(round(((a.ve*100)/a.ln),2) as double),0)*%2/100"
               "+cast(b.%3 as double)*%4/100"
               "+cast(a.ganadas as double)*%5/%6"
               "+case when m.maximo>0 then a.contribucion*%7/m.maximo else 0e0 end")
        .arg(real(w.porcentaje), real(w.participacion), p.columnaVolatilidad, real(w.volatilidad),
             real(w.identidad), QString::number(p.divisorIdentidad), real(w.contribucion));
}

// The largest contribution of each party in each scope (over every year of
// the district or municipality; statewide in 2009 for governor), "Total"
// rows aside, and how a row finds its own. Written so that the server
// answers it from the scope's index alone.
struct Maximos {
    QString sql;
    QString enlace;
};
Maximos sqlMaximosPorAmbito(const Pasada& p) {
    if (p.columnaAmbito.isEmpty())
        return {QStringLiteral("select partido,max(contribucion) as maximo from %1 "
                               "where ano=2009 and seccion<>'Total' group by partido")
                    .arg(p.tabla),
                QStringLiteral("m.partido=a.partido")};
    return {QStringLiteral("select %2,partido,"
                           "max(case when seccion<>'Total' then contribucion end) as maximo "
                           "from %1 group by %2,partido")
                .arg(p.tabla, p.columnaAmbito),
            QStringLiteral("m.%1=a.%1 and m.partido=a.partido").arg(p.columnaAmbito)};
}

}  // namespace

QString sqlLote(const Pesos& pesos) {
    QStringList partes;
    for (int i = 0; i < pasadas().size(); ++i) {
        const Pasada& p = pasadas().at(i);
        const Maximos maximos = sqlMaximosPorAmbito(p);
        partes << QStringLiteral(
                      "select %1 as pasada,a.seccion,a.partido,%2 as puntaje "
                      "from %3 a join analisis b on b.seccion=a.seccion left join (%4) m on %5 "
                      "where a.ano=2009 and a.seccion<>'Total' and a.partido between 1 and %6")
                      .arg(QString::number(i), sqlPuntaje(p, pesos), p.tabla, maximos.sql,
                           maximos.enlace, QString::number(p.partidos));
    }
    return partes.join(QStringLiteral(" union all "));
}

double puntaje(const Entradas& e, const Pesos& w, int divisorIdentidad, double maximo) {
    double p = e.porcentaje * w.porcentaje / 100;
    p = p + e.participacion * w.participacion / 100;
    p = p + e.volatilidad * w.volatilidad / 100;
    p = p + double(e.ganadas) * w.identidad / divisorIdentidad;
    if (maximo > 0) p = p + (e.contribucion * w.contribucion) / maximo;
    return p;
}

QString textoPuntaje(double puntaje) {
    return FormatFloat(QStringLiteral("0.00"), puntaje, QLocale::c());
}

}  // namespace rentabilidad
