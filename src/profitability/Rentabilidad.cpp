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
