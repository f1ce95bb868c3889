#include "profitability/SeccionRentabilidad.h"

#include <QRegularExpression>

#include "data/TQuery.h"
#include "services/Colores.h"
#include "services/Formato.h"

namespace rentabilidad {

using catalogos::Eleccion;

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
    return corta.match(s).hasMatch() ? s.rightJustified(4, QLatin1Char('0')) : s;
}

QString sqlParticipacion(Eleccion e) {
    return QStringLiteral("SELECT ano,round(((ve*100)/ln),2)as Part,(100-(round(((ve*100)/ln),2)))as Abs FROM ") +
           tipoSeccion(e).tabla + QStringLiteral(" where Seccion=? and partido=1");
}

QString sqlListaNominal() {
    return QStringLiteral("select ln,ano from ayuntamientos where seccion=? and partido=1 order by ano");
}

QString sqlAnalisis() { return QStringLiteral("select * from analisis where seccion=?"); }

QString sqlTabla(Eleccion e) {
    // Parties that ran in the section that year, most votes first.
    if (e == Eleccion::Gobernador)
        return QStringLiteral(
            "SELECT g.partido,g.vrn,g.porcentaje,g.contribucion,g.ganadas,round(((ve*100)/ln),2)as Part "
            "from gobernador g where g.seccion=? and g.ano=? and (g.vr not like 'S.R.' and g.vr not like"
            "'N.C.')order by g.vrn desc,g.partido");
    return QStringLiteral("SELECT partido,vrn,porcentaje,ganadas,contribucion,round(((ve*100)/ln),2)as Part from ") +
           catalogos::tablaResultados(e) +
           QStringLiteral(" where seccion=? and ano=? and (vr not like 'S.R.' and vr not like'N.C.')order by vrn "
                          "desc,partido");
}

QString sqlHistorico(Eleccion e) {
    return QStringLiteral("SELECT ano,vrn,partido,municipio,distrito,porcentaje FROM ") + tipoSeccion(e).tabla +
           QStringLiteral(" where Seccion=? order by partido,ano");
}

QString sqlDefinicion(Eleccion e) {
    const TipoSeccion& t = tipoSeccion(e);
    const QString clave = e == Eleccion::Diputados ? QStringLiteral("distrito") : QStringLiteral("municipio");
    return QStringLiteral("SELECT ") + t.columnaPartidos + QLatin1Char(',') + t.columnaAnos + QStringLiteral(" FROM ") +
           t.tablaDefinicion + QStringLiteral(" where ") + clave + QStringLiteral("=?");
}

int posicionEnLista(const QString& lista, const QString& valor) {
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
    return serie >= 0 && serie < 7 ? colores[serie] : QColor();
}

int serieVotacion(Eleccion e, int partido) {
    if (partido >= 1 && partido <= 4) return partido - 1;
    if (e == Eleccion::Gobernador) return partido == 5 || partido == 6 ? partido : -1;
    return partido >= 5 && partido <= 7 ? partido - 1 : -1;
}

namespace {

QString texto(const TQuery& q, int fila, int columna) { return TField(QString(), q.valor(fila, columna)).AsString(); }
double real(const TQuery& q, int fila, int columna) { return TField(QString(), q.valor(fila, columna)).AsFloat(); }
int entero(const TQuery& q, int fila, int columna) { return int(TField(QString(), q.valor(fila, columna)).AsInteger()); }

}  // namespace

void ConsultaSeccion::graficas(Eleccion e, const QString& seccion, const QString& distrito, DatosSeccion& d) {
    const TipoSeccion& tipo = tipoSeccion(e);
    d.tituloAnterior = tipo.anoAnterior;
    d.conNA = e != Eleccion::Gobernador;

    q_.abrir(sqlParticipacion(e), {seccion});
    d.participacion.clear();
    {
        const int ano = q_.columna(QStringLiteral("ano")), part = q_.columna(QStringLiteral("Part")),
                  abs = q_.columna(QStringLiteral("Abs"));
        for (int r = 0; r < q_.RecordCount(); ++r) {
            const QString etiqueta = texto(q_, r, ano);
            d.participacion << Punto{0, etiqueta, real(q_, r, part), {}} << Punto{1, etiqueta, real(q_, r, abs), {}};
        }
    }

    q_.abrir(sqlHistorico(e), {seccion});
    const int ano = q_.columna(QStringLiteral("ano")), vrn = q_.columna(QStringLiteral("vrn")),
              partido = q_.columna(QStringLiteral("partido")), municipio = q_.columna(QStringLiteral("municipio")),
              porcentaje = q_.columna(QStringLiteral("porcentaje"));
    const int filas = q_.RecordCount();

    // The parties and years the volatility compares: those of the section's
    // municipality (its first row) or of the caller's district.
    QString partidos, anos;
    const QVariant clave = e == Eleccion::Diputados ? QVariant(distrito.trimmed())
                           : filas > 0              ? QVariant(texto(q_, 0, municipio))
                                                    : QVariant();
    if (clave.isValid()) {
        q2_.abrir(sqlDefinicion(e), {clave});
        if (!q2_.IsEmpty()) {
            partidos = q2_.Fields(0).AsString();
            anos = q2_.Fields(1).AsString();
        }
    }

    d.votacion.clear();
    d.volatilidad.clear();
    for (int r = 0; r < filas; ++r) {
        const QString etiquetaAno = texto(q_, r, ano);
        const int p = entero(q_, r, partido);
        const int serie = serieVotacion(e, p);
        if (serie >= 0) d.votacion << Punto{serie, etiquetaAno, double(entero(q_, r, vrn)), colorSerieVotacion(serie)};
        const int y = posicionEnLista(anos, etiquetaAno);
        const PartidoGrafica grafica = partidoVolatilidad(e, p);
        if (posicionEnLista(partidos, QString::number(p)) > 0 && (y == 1 || y == 6) && !grafica.etiqueta.isEmpty())
            d.volatilidad << Punto{y == 1 ? 0 : 1, grafica.etiqueta, real(q_, r, porcentaje), grafica.color};
    }
}

void ConsultaSeccion::tablas(const QString& seccion, int ano, DatosSeccion& d) {
    q_.abrir(sqlListaNominal(), {seccion});
    d.listaNominal.clear();
    {
        const int ln = q_.columna(QStringLiteral("ln")), anoLista = q_.columna(QStringLiteral("ano"));
        for (int r = 0; r < q_.RecordCount(); ++r)
            d.listaNominal << Punto{0, texto(q_, r, anoLista), double(entero(q_, r, ln)), {}};
    }

    const Analisis a = analisis(seccion);
    d.volatilidadTextos.clear();
    for (double v : a.volatilidad) d.volatilidadTextos << FormatFloat(QStringLiteral("###,###,##0.00%"), v);

    d.conGobernador = hayGobernador(ano);
    for (Eleccion e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos}) {
        auto& filas = d.tablas[size_t(e)];
        filas.clear();
        if (e != Eleccion::Gobernador || d.conGobernador) filas = tabla(e, seccion, ano, a);
    }
}

Analisis ConsultaSeccion::analisis(const QString& seccion) {
    q2_.abrir(sqlAnalisis(), {seccion});
    Analisis a;
    if (q2_.IsEmpty()) return a;  // every label and score reads 0
    a.existe = true;
    const char* const volatilidades[] = {"volatilidadg", "volatilidadd", "volatilidada"};
    for (size_t i = 0; i < 3; ++i) a.volatilidad[i] = q2_.FieldByName(QLatin1String(volatilidades[i])).AsFloat();
    static const QRegularExpression columnaPuntaje(QStringLiteral("^r[gda][0-9]$"));
    for (const QString& nombre : q2_.FieldNames())
        if (columnaPuntaje.match(nombre).hasMatch())
            a.puntajes.insert(nombre, q2_.FieldByName(nombre).AsFloat());
    return a;
}

QVector<FilaTabla> ConsultaSeccion::tabla(Eleccion e, const QString& seccion, int ano, const Analisis& a) {
    q_.abrir(sqlTabla(e), {seccion, ano});
    const int partido = q_.columna(QStringLiteral("partido")), vrn = q_.columna(QStringLiteral("vrn")),
              porcentaje = q_.columna(QStringLiteral("porcentaje")),
              contribucion = q_.columna(QStringLiteral("contribucion"));
    QVector<FilaTabla> filas;
    for (int r = 0; r < q_.RecordCount(); ++r) {
        FilaTabla f;
        f.partido = entero(q_, r, partido);
        f.votos = texto(q_, r, vrn);
        f.porcentaje = FormatFloat(mascaras::Decimal, real(q_, r, porcentaje));
        f.aporta = texto(q_, r, contribucion);
        f.rentabilidad =
            FormatFloat(mascaras::Decimal, a.puntaje(tipoSeccion(e).prefijo + QString::number(f.partido)));
        filas << f;
    }
    return filas;
}

}  // namespace rentabilidad
