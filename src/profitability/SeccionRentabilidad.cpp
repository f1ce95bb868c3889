/*
 * Gathers what the section window shows for one section. For one election kind it builds charts of
 * turnout, votes and volatility; for one year it builds per-kind tables of votes, share,
 * contribution and stored score. Each view is one UNION ALL statement whose rows carry a `parte`
 * number. Partes finds where each part starts in the ordered result, and ConsultaSeccion reads
 * each slice through q_. Every call reopens q_, so graficas and tablas replace each other's result
 * set, and each refills only its own fields of DatosSeccion.
 */
#include "profitability/SeccionRentabilidad.h"

#include <QRegularExpression>

#include "data/TQuery.h"
#include "data/TextoSql.h"
#include "profitability/Rentabilidad.h"
#include "services/Colores.h"
#include "services/Formato.h"

namespace rentabilidad {

using catalogos::Eleccion;

// Indexed by the enum value, so this relies on Gobernador, Diputados and Ayuntamientos being 0, 1
// and 2, in the order of the rows.
const TipoSeccion& tipoSeccion(Eleccion e) {
    static const TipoSeccion tipos[] = {
        {Eleccion::Gobernador, QStringLiteral("Gobernador"), QStringLiteral("pvolg"), QStringLiteral("avolg"),
         QStringLiteral("Municipios"), QStringLiteral("2003"), QStringLiteral("rg")},
        {Eleccion::Diputados, QStringLiteral("Diputados"), QStringLiteral("pvold"), QStringLiteral("avold"),
         QStringLiteral("Distritos"), QStringLiteral("2006"), QStringLiteral("rd")},
        {Eleccion::Ayuntamientos, QStringLiteral("Ayuntamientos"), QStringLiteral("pvola"), QStringLiteral("avola"),
         QStringLiteral("Municipios"), QStringLiteral("2006"), QStringLiteral("ra")},
    };
    return tipos[int(e)];
}

QStringList anosSeccion() {
    return {QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"), QStringLiteral("2006"),
            QStringLiteral("2009")};
}

bool hayGobernador(int ano) { return catalogos::anos(Eleccion::Gobernador).contains(ano); }

QString normalizarSeccion(const QString& seccion) {
    const QString s = seccion.trimmed();
    static const QRegularExpression corta(QStringLiteral("^[0-9]{1,3}$"));
    // Only one to three digits, after trimming, are padded: "7" becomes "0007" and "123" becomes
    // "0123". "1234" or "12a" come back trimmed and otherwise unchanged.
    return corta.match(s).hasMatch() ? s.rightJustified(4, QLatin1Char('0')) : s;
}

namespace {

// The turnout and abstention of a row, in percent with two decimals.
const QString kParticipacion = QStringLiteral("round(((ve*100)/ln),2)as Part,(100-(round(((ve*100)/ln),2)))as Abs");

}  // namespace

QString sqlGraficas(Eleccion e, const QString& seccion, const QString& distrito) {
    const TipoSeccion& t = tipoSeccion(e);
    const QString s = textoSql(seccion);
    // Deputies find their definition rows by the district passed in. The other kinds use the
    // section's municipality, taken from its first row by party and year.
    const QString clave = e == Eleccion::Diputados
                              ? QStringLiteral("distrito=") + textoSql(distrito.trimmed())
                              : QStringLiteral("municipio=(select municipio from ") + t.tabla +
                                    QStringLiteral(" where Seccion=") + s +
                                    QStringLiteral(" order by partido,ano limit 1)");
    // Part 0 holds every result row of the section in the kind's table, and part 1 the definition
    // rows of its scope, which carry the party and year lists. Both halves have the same ten
    // columns, padded with NULL, so the union lines up.
    return QStringLiteral("SELECT 0 as parte,ano,vrn,partido,municipio,porcentaje,") + kParticipacion +
           QStringLiteral(",NULL as partidos,NULL as anos FROM ") + t.tabla + QStringLiteral(" where Seccion=") + s +
           QStringLiteral(" union all SELECT 1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,") + t.columnaPartidos +
           QLatin1Char(',') + t.columnaAnos + QStringLiteral(" FROM ") + t.tablaDefinicion +
           QStringLiteral(" where ") + clave + QStringLiteral(" order by parte,partido,ano");
}

QString sqlTablas(const QString& seccion, int ano) {
    const QString s = textoSql(seccion);
    // The three volatilities plus the 20 score columns. Part 4 fills them, and every other part
    // carries NULL in their place.
    const QStringList analisis =
        QStringList{QStringLiteral("volatilidadg"), QStringLiteral("volatilidadd"), QStringLiteral("volatilidada")} +
        columnasPuntaje();
    const QString nulos = QStringLiteral(",NULL").repeated(int(analisis.size()));
    // Part 0 is the nominal roll of each year, taken from the councils rows of party 1.
    QString sql = QStringLiteral("SELECT 0 as parte,ano,ln,NULL as partido,NULL as vrn,NULL as porcentaje,"
                                 "NULL as contribucion");
    for (const QString& columna : analisis) sql += QStringLiteral(",NULL as ") + columna;
    sql += QStringLiteral(" from ayuntamientos where seccion=") + s + QStringLiteral(" and partido=1");
    // Parties that ran in the section that year.
    for (Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
        // Years without a governor election leave part 1 empty, and Partes then gives it an empty
        // range.
        if (e == Eleccion::Gobernador && !hayGobernador(ano)) continue;
        // Parts 1 to 3 are governor, deputies and councils through int(e) + 1. Rows whose vr is
        // like 'S.R.' or 'N.C.' are left out.
        sql += QStringLiteral(" union all SELECT ") + QString::number(int(e) + 1) +
               QStringLiteral(",NULL,NULL,partido,vrn,porcentaje,contribucion") + nulos + QStringLiteral(" from ") +
               catalogos::tablaResultados(e) + QStringLiteral(" where seccion=") + s + QStringLiteral(" and ano=") +
               QString::number(ano) + QStringLiteral(" and (vr not like 'S.R.' and vr not like'N.C.')");
    }
    sql += QStringLiteral(" union all SELECT 4,NULL,NULL,NULL,NULL,NULL,NULL,") + analisis.join(QLatin1Char(',')) +
           QStringLiteral(" from analisis where seccion=") + s;
    // Partes needs the rows ordered by parte first. Within a part they come by year, then by votes
    // descending, then by party.
    return sql + QStringLiteral(" order by parte,ano,vrn desc,partido");
}

int posicionEnLista(const QString& lista, const QString& valor) {
    // Returns the 1-based character position of "|valor|" within the '|'-delimited list, or 0 when
    // it is absent. For example, in "|2003|2006|" the value "2006" starts at index 5, giving 6.
    return int(lista.indexOf(QLatin1Char('|') + valor + QLatin1Char('|'))) + 1;
}

PartidoGrafica partidoVolatilidad(Eleccion e, int partido) {
    const QString etiqueta = catalogos::partido(e, partido);
    return {etiqueta, colorPartido(etiqueta)};
}

const QStringList& seriesVotacion() {
    static const QStringList series{QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"),
                                    QStringLiteral("C"),   QStringLiteral("NA"),  QStringLiteral("PT"),
                                    QStringLiteral("PVEM")};
    return series;
}

QColor colorSerieVotacion(int serie) {
    static const QColor colores[] = {QColor(0, 0, 255),   QColor(255, 0, 0),     QColor(255, 255, 0),
                                     QColor(255, 128, 0), QColor(0, 255, 255),   QColor(255, 128, 128),
                                     QColor(0, 128, 64)};
    // Any series outside 0 to 6 gets a default, invalid QColor.
    return serie >= 0 && serie < 7 ? colores[serie] : QColor();
}

int serieVotacion(Eleccion e, int partido) {
    // Parties 1-4 map to series 0-3 (PAN, PRI, PRD, C). For governor, parties 5 and 6 map to
    // series 5 and 6 (PT, PVEM), leaving NA's series out; for the other kinds, parties 5-7 map to
    // 4-6. Any other party gives -1 and is not plotted.
    if (partido >= 1 && partido <= 4) return partido - 1;
    if (e == Eleccion::Gobernador) return partido == 5 || partido == 6 ? partido : -1;
    return partido >= 5 && partido <= 7 ? partido - 1 : -1;
}

namespace {

QString texto(const TQuery& q, int fila, int columna) { return TField(QString(), q.valor(fila, columna)).AsString(); }
double real(const TQuery& q, int fila, int columna) { return TField(QString(), q.valor(fila, columna)).AsFloat(); }
int entero(const TQuery& q, int fila, int columna) { return int(TField(QString(), q.valor(fila, columna)).AsInteger()); }

// Where each part of a result ordered by `parte` begins: part k is rows
// desde(k) to hasta(k) - 1.
class Partes {
public:
    // A single forward pass, which requires rows ascending by parte. For each k, r moves past rows
    // whose parte is below k, so inicio_ has cuantas + 1 entries and an empty part gets desde ==
    // hasta. For example, parts 0,0,2 with cuantas 3 give 0,2,2,3.
    Partes(const TQuery& q, int cuantas) {
        const int parte = q.columna(QStringLiteral("parte"));
        int r = 0;
        for (int k = 0; k <= cuantas; ++k) {
            while (r < q.RecordCount() && entero(q, r, parte) < k) ++r;
            inicio_ << r;
        }
    }
    int desde(int k) const { return inicio_.at(k); }
    int hasta(int k) const { return inicio_.at(k + 1); }

private:
    QVector<int> inicio_;
};

}  // namespace

void ConsultaSeccion::graficas(Eleccion e, const QString& seccion, const QString& distrito, DatosSeccion& d) {
    const TipoSeccion& tipo = tipoSeccion(e);
    d.tituloAnterior = tipo.anoAnterior;
    d.conNA = e != Eleccion::Gobernador;

    q_.abrir(sqlGraficas(e, seccion, distrito));
    // Only parts 0 and 1 exist here; the third boundary closes part 1.
    const Partes partes(q_, 2);
    const int ano = q_.columna(QStringLiteral("ano")), vrn = q_.columna(QStringLiteral("vrn")),
              partido = q_.columna(QStringLiteral("partido")), porcentaje = q_.columna(QStringLiteral("porcentaje")),
              part = q_.columna(QStringLiteral("Part")), abs = q_.columna(QStringLiteral("Abs"));

    // Turnout and abstention: the rows of party 1, year after year.
    d.participacion.clear();
    for (int r = partes.desde(0); r < partes.hasta(0); ++r) {
        // Only party 1's rows are used, giving one pair per year: series 0 is turnout and series 1
        // is abstention.
        if (entero(q_, r, partido) != 1) continue;
        const QString etiqueta = texto(q_, r, ano);
        d.participacion << Punto{0, etiqueta, real(q_, r, part), {}} << Punto{1, etiqueta, real(q_, r, abs), {}};
    }

    // The parties and years the volatility compares.
    QString partidos, anos;
    // Without a definition row both lists stay empty, posicionEnLista then returns 0, and no
    // volatility point is added.
    if (partes.desde(1) < partes.hasta(1)) {
        partidos = texto(q_, partes.desde(1), q_.columna(QStringLiteral("partidos")));
        anos = texto(q_, partes.desde(1), q_.columna(QStringLiteral("anos")));
    }

    d.votacion.clear();
    d.volatilidad.clear();
    for (int r = partes.desde(0); r < partes.hasta(0); ++r) {
        const QString etiquetaAno = texto(q_, r, ano);
        const int p = entero(q_, r, partido);
        const int serie = serieVotacion(e, p);
        if (serie >= 0) d.votacion << Punto{serie, etiquetaAno, double(entero(q_, r, vrn)), colorSerieVotacion(serie)};
        const int y = posicionEnLista(anos, etiquetaAno);
        const PartidoGrafica grafica = partidoVolatilidad(e, p);
        // Only years at character position 1 or 6 of the list are plotted: the first year and,
        // with four-digit years, the second, as series 0 and 1. The party must also be in the list
        // and have a label.
        if (posicionEnLista(partidos, QString::number(p)) > 0 && (y == 1 || y == 6) && !grafica.etiqueta.isEmpty())
            d.volatilidad << Punto{y == 1 ? 0 : 1, grafica.etiqueta, real(q_, r, porcentaje), grafica.color};
    }
}

void ConsultaSeccion::tablas(const QString& seccion, int ano, DatosSeccion& d) {
    q_.abrir(sqlTablas(seccion, ano));
    // Five parts, 0 to 4: roll, governor, deputies, councils and the analisis row.
    const Partes partes(q_, 5);
    d.listaNominal.clear();
    {
        const int ln = q_.columna(QStringLiteral("ln")), anoLista = q_.columna(QStringLiteral("ano"));
        for (int r = partes.desde(0); r < partes.hasta(0); ++r)
            d.listaNominal << Punto{0, texto(q_, r, anoLista), double(entero(q_, r, ln)), {}};
    }

    // Without a row in `analisis` every label and score reads 0.
    const Analisis a = partes.desde(4) < partes.hasta(4) ? analisis(partes.desde(4)) : Analisis{};
    d.volatilidadTextos.clear();
    // The three volatilities in the order g, d, a, each formatted as a percentage with two
    // decimals.
    for (double v : a.volatilidad) d.volatilidadTextos << FormatFloat(QStringLiteral("###,###,##0.00%"), v);

    d.conGobernador = hayGobernador(ano);
    for (Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
        const int parte = int(e) + 1;
        // Part int(e) + 1 of the result fills slot int(e) of d.tablas.
        d.tablas[size_t(e)] = tabla(e, partes.desde(parte), partes.hasta(parte), a);
    }
}

Analisis ConsultaSeccion::analisis(int fila) const {
    Analisis a;
    // Marks that an analisis row was found; the default Analisis that tablas uses when part 4 is
    // empty does not set this.
    a.existe = true;
    const char* const volatilidades[] = {"volatilidadg", "volatilidadd", "volatilidada"};
    for (size_t i = 0; i < 3; ++i)
        a.volatilidad[i] = real(q_, fila, q_.columna(QLatin1String(volatilidades[i])));
    // Keyed by column name, for example "rd3", which tabla rebuilds from the kind's prefix and the
    // party number.
    for (const QString& columna : columnasPuntaje()) a.puntajes.insert(columna, real(q_, fila, q_.columna(columna)));
    return a;
}

QVector<FilaTabla> ConsultaSeccion::tabla(Eleccion e, int desde, int hasta, const Analisis& a) const {
    const int partido = q_.columna(QStringLiteral("partido")), vrn = q_.columna(QStringLiteral("vrn")),
              porcentaje = q_.columna(QStringLiteral("porcentaje")),
              contribucion = q_.columna(QStringLiteral("contribucion"));
    QVector<FilaTabla> filas;
    for (int r = desde; r < hasta; ++r) {
        FilaTabla f;
        f.partido = entero(q_, r, partido);
        f.votos = texto(q_, r, vrn);
        f.porcentaje = FormatFloat(mascaras::Decimal, real(q_, r, porcentaje));
        f.aporta = texto(q_, r, contribucion);
        // The stored score of this party for the kind, looked up as prefix plus number, for
        // example "ra2" for councils party 2.
        f.rentabilidad =
            FormatFloat(mascaras::Decimal, a.puntaje(tipoSeccion(e).prefijo + QString::number(f.partido)));
        filas << f;
    }
    return filas;
}

}  // namespace rentabilidad
