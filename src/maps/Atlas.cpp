/*
 * Turns one election's per-section results into a choropleth map. sentencia builds a single select
 * giving, per section, winner, runner-up, turnout, one party's share in two years and the analysis
 * indicators. leerFilas copies that result into Fila values, and escala sorts the chosen measure
 * into classes, each with a colour and a legend text. colorDe, resumen and the table helpers then
 * read single rows. The aliases in sentencia must match the column names leerFilas looks up.
 */
#include "maps/Atlas.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "data/TQuery.h"
#include "services/Colores.h"

using catalogos::Eleccion;

namespace atlas {

// nombreMedida indexes this list by int(m), so its order is the order of Medida.
const QStringList& nombresMedidas() {
    static const QStringList nombres{QStringLiteral("Margen (puntos)"),       QStringLiteral("Cambio (puntos)"),
                                     QStringLiteral("Participación (%)"),     QStringLiteral("Porcentaje del partido (%)"),
                                     QStringLiteral("Volatilidad (índice)"),  QStringLiteral("Rentabilidad (puntaje)")};
    return nombres;
}

QString nombreMedida(Medida m) { return nombresMedidas().at(int(m)); }

QString unidad(Medida m) {
    switch (m) {
    case Medida::Margen:
    case Medida::Cambio: return QStringLiteral("puntos");
    case Medida::Participacion:
    case Medida::Porcentaje: return QStringLiteral("%");
    case Medida::Volatilidad: return QStringLiteral("índice 0-100");
    case Medida::Rentabilidad: return QStringLiteral("puntaje");
    }
    return QString();
}

bool usaPartido(Medida m) { return m == Medida::Cambio || m == Medida::Porcentaje || m == Medida::Rentabilidad; }
bool usaSegundoAno(Medida m) { return m == Medida::Cambio; }

// Indexes a three-letter string by int(e); sentencia appends the letter to the volatilidad and r
// column names of analisis.
QChar letra(Eleccion e) { return QStringLiteral("gda").at(int(e)); }

// The inner select numbers each section's parties with row_number (gano first, then share, then
// party number), so orden 1 and 2 are winner and runner-up, which max(case ...) picks out per
// group. Join c gives the same party's share in anoComparado, and grouping leaves one row per
// section, null where a party, year or analisis row is missing. Placeholders: %1 letter, %2 party,
// %3 table, %4 zone filter, %5 year, %6 compared year.
QString sentencia(const Consulta& c) {
    const QString tabla = catalogos::tablaResultados(c.eleccion);
    const int partidos = int(catalogos::partidos(c.eleccion).size());
    // Numbers of the program's own lists, checked here: the column names they form are never typed.
    const int partido = std::clamp(c.partido, 1, partidos);
    // Numbers go in as text: a plain statement is one round trip, a bound one three.
    QString zona;
    // A municipio or distrito of 0 or less adds no filter, so every section of the table is read.
    if (c.municipio > 0) zona += QStringLiteral(" and municipio=") + QString::number(c.municipio);
    if (c.distrito > 0) zona += QStringLiteral(" and distrito=") + QString::number(c.distrito);
    // The winner is the party marked `gano`, then the first by share (as the section dossier reads it).
    return QStringLiteral(
               "select r.seccion, r.municipio, r.distrito,"
               " max(case when r.orden=1 then r.partido end) as ganador,"
               " max(case when r.orden=1 then r.porcentaje end) as pganador,"
               " max(case when r.orden=2 then r.partido end) as segundo,"
               " max(case when r.orden=2 then r.porcentaje end) as psegundo,"
               " max(r.ln) as ln, max(r.ve) as ve,"
               " max(case when r.partido=%2 then r.porcentaje end) as ppartido,"
               " max(c.porcentaje) as pcomparado,"
               " max(a.volatilidad%1) as volatilidad, max(a.r%1%2) as rentabilidad"
               " from (select seccion, municipio, distrito, partido, ln, ve, porcentaje,"
               " row_number() over (partition by seccion order by gano desc, porcentaje desc, partido) as orden"
               " from %3 where ano=%5 and seccion<>'Total'%4) r"
               " left join (select seccion, porcentaje from %3 where ano=%6 and partido=%2 and seccion<>'Total'%4) c"
               " on c.seccion=r.seccion"
               " left join analisis a on a.seccion=r.seccion"
               " group by r.seccion, r.municipio, r.distrito order by r.seccion")
        .arg(letra(c.eleccion))
        .arg(partido)
        .arg(tabla, zona)
        .arg(c.ano)
        .arg(c.anoComparado);
}

QVector<Fila> leerFilas(const TQuery& q) {
    QVector<Fila> filas;
    if (!q.Active()) return filas;
    // columna raises ErrorBaseDatos for any alias the result lacks, before a single row is read;
    // the columns are found once and the cells then read by position.
    const int seccion = q.columna(QStringLiteral("seccion")), municipio = q.columna(QStringLiteral("municipio"));
    const int distrito = q.columna(QStringLiteral("distrito")), ganador = q.columna(QStringLiteral("ganador"));
    const int pganador = q.columna(QStringLiteral("pganador")), segundo = q.columna(QStringLiteral("segundo"));
    const int psegundo = q.columna(QStringLiteral("psegundo")), ln = q.columna(QStringLiteral("ln"));
    const int ve = q.columna(QStringLiteral("ve")), ppartido = q.columna(QStringLiteral("ppartido"));
    const int pcomparado = q.columna(QStringLiteral("pcomparado"));
    const int volatilidad = q.columna(QStringLiteral("volatilidad"));
    const int rentabilidad = q.columna(QStringLiteral("rentabilidad"));
    filas.reserve(q.RecordCount());
    for (int r = 0; r < q.RecordCount(); ++r) {
        Fila f;
        f.seccion = q.valor(r, seccion).toString();
        f.municipio = q.valor(r, municipio).toInt();
        f.distrito = q.valor(r, distrito).toInt();
        f.ganador = q.valor(r, ganador).toInt();
        f.porcentajeGanador = q.valor(r, pganador).toDouble();
        f.segundo = q.valor(r, segundo).toInt();
        f.porcentajeSegundo = q.valor(r, psegundo).toDouble();
        f.lista = q.valor(r, ln).toLongLong();
        f.emitidos = q.valor(r, ve).toLongLong();
        const QVariant pp = q.valor(r, ppartido), pc = q.valor(r, pcomparado);
        f.hayPartido = !pp.isNull();
        f.porcentajePartido = pp.toDouble();
        f.hayComparado = !pc.isNull();
        f.porcentajeComparado = pc.toDouble();
        const QVariant vol = q.valor(r, volatilidad);
        // A section with no analisis row has null indicators; the nullness of volatilidad stands
        // for both of them.
        f.hayIndicadores = !vol.isNull();
        f.volatilidad = vol.toDouble();
        f.rentabilidad = q.valor(r, rentabilidad).toDouble();
        filas << f;
    }
    return filas;
}

// Whether a section has a value under a measure; escala leaves out sections for which it is false,
// and colorDe paints them grey.
bool tieneValor(const Fila& f, Medida m) {
    switch (m) {
    case Medida::Margen: return f.ganador > 0;
    case Medida::Cambio: return f.hayPartido && f.hayComparado;
    case Medida::Participacion: return f.lista > 0;
    case Medida::Porcentaje: return f.hayPartido;
    case Medida::Volatilidad:
    case Medida::Rentabilidad: return f.hayIndicadores;
    }
    return false;
}

double valor(const Fila& f, Medida m) {
    switch (m) {
    case Medida::Margen: return f.margen();
    case Medida::Cambio: return f.cambio();
    case Medida::Participacion: return f.participacion();
    case Medida::Porcentaje: return f.porcentajePartido;
    case Medida::Volatilidad: return f.volatilidad;
    case Medida::Rentabilidad: return f.rentabilidad;
    }
    return 0;
}

// upper_bound counts the breaks at or below v, so a value equal to a break falls in the class
// above it: with breaks {5,10,20,30}, v 10 gives class 2, v 4 class 0 and v 35 class 4.
int Escala::clase(double v) const {
    return int(std::upper_bound(cortes.begin(), cortes.end(), v) - cortes.begin());
}

namespace {

QVector<QColor> colores(std::initializer_list<const char*> nombres) {
    QVector<QColor> c;
    for (const char* n : nombres) c << QColor(QString::fromLatin1(n));
    return c;
}

// From light to dark: sequential palettes for data that only grows.
QVector<QColor> paleta(Medida m, const QColor& partido, int clases) {
    // Cambio returns its six colours whatever clases is; the other measures build a five-colour
    // base and take clases of them spread over it.
    QVector<QColor> base;
    switch (m) {
    case Medida::Cambio:  // red (lost) through white to blue (gained)
        return colores({"#b2182b", "#ef8a62", "#fddbc7", "#d1e5f0", "#67a9cf", "#2166ac"});
    case Medida::Participacion: base = colores({"#eff3ff", "#bdd7e7", "#6baed6", "#3182bd", "#08519c"}); break;
    case Medida::Volatilidad: base = colores({"#feedde", "#fdbe85", "#fd8d3c", "#e6550d", "#a63603"}); break;
    case Medida::Rentabilidad: base = colores({"#edf8e9", "#bae4b3", "#74c476", "#31a354", "#006d2c"}); break;
    case Medida::Margen:
    case Medida::Porcentaje: {
        const QColor tono = partido.isValid() ? partido : QColor(80, 80, 80);
        // Five steps of the party tone, passing 0.82, 0.62, 0.42, 0.22 and 0.02 to aclarar, palest
        // first; a party without a colour uses grey.
        for (int k = 0; k < 5; ++k) base << aclarar(tono, 0.82 - 0.2 * k);
        break;
    }
    }
    // Fewer classes (quantiles of few distinct values): spread over the ramp.
    QVector<QColor> resultado;
    // Integer index k * (size - 1) / (clases - 1): with 5 base colours and 3 classes it takes 0, 2
    // and 4; a single class takes the last, darkest one.
    for (int k = 0; k < clases; ++k)
        resultado << base.at(clases == 1 ? base.size() - 1 : k * (base.size() - 1) / (clases - 1));
    return resultado;
}

// Four breaks give five classes; Cambio's five breaks give six, one for each of its six colours.
QVector<double> fijos(Medida m) {
    switch (m) {
    case Medida::Margen: return {5, 10, 20, 30};
    case Medida::Cambio: return {-10, -5, 0, 5, 10};
    case Medida::Participacion: return {40, 50, 60, 70};
    case Medida::Porcentaje: return {15, 25, 35, 45};
    case Medida::Volatilidad: return {10, 20, 30, 40};
    case Medida::Rentabilidad: return {50, 75, 100, 125};
    }
    return {};
}

// The value below which a fraction `p` of the sorted values lies.
double cuantil(const QVector<double>& ordenados, double p) {
    if (ordenados.isEmpty()) return 0;
    // Interpolates linearly between the sorted values around position p * (n - 1): for
    // {10,20,30,40}, p 1/3 gives position 1, so 20, and p 0.5 gives position 1.5, so 25.
    const double pos = p * double(ordenados.size() - 1);
    const int i = int(std::floor(pos));
    const double resto = pos - i;
    // At the last position there is no next value, so the last value is returned.
    if (i + 1 >= ordenados.size()) return ordenados.last();
    return ordenados.at(i) + resto * (ordenados.at(i + 1) - ordenados.at(i));
}

QVector<double> cuantiles(Medida m, const QVector<double>& ordenados) {
    QVector<double> cortes;
    if (m == Medida::Cambio) {
        // Centred on 0: thirds of the sizes of the changes, mirrored.
        QVector<double> tamanos;
        for (double v : ordenados) tamanos << std::fabs(v);
        std::sort(tamanos.begin(), tamanos.end());
        // Breaks are rounded to tenths so that the legend, which shows one decimal, prints them
        // exactly.
        const double a = std::round(cuantil(tamanos, 1.0 / 3) * 10) / 10;
        const double b = std::round(cuantil(tamanos, 2.0 / 3) * 10) / 10;
        cortes = {-b, -a, 0, a, b};
    } else {
        // Quintile breaks at fractions 0.2, 0.4, 0.6 and 0.8.
        for (int k = 1; k < 5; ++k) cortes << std::round(cuantil(ordenados, k / 5.0) * 10) / 10;
    }
    // Equal breaks (few distinct values) make empty classes: keep one of each.
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());
    return cortes;
}

}  // namespace

QString numero(double v) {
    // Rounding first and mapping a rounded zero to 0.0 keeps a negative zero, such as -0.04
    // rounded, from printing as "-0.0".
    const double redondeado = std::round(v * 10) / 10;
    return QString::number(redondeado == 0 ? 0.0 : redondeado, 'f', 1);
}

Escala escala(Medida m, Cortes tipo, const QVector<Fila>& filas, Eleccion eleccion, int partido) {
    Escala e;
    e.medida = m;
    // Quantile breaks use only the sections that have the measure; with none of them the fixed
    // breaks are used, and a single distinct value leaves no breaks, so one class.
    if (tipo == Cortes::Fijos) {
        e.cortes = fijos(m);
    } else {
        QVector<double> valores;
        for (const Fila& f : filas)
            if (tieneValor(f, m)) valores << valor(f, m);
        std::sort(valores.begin(), valores.end());
        // Every value alike: one class.
        e.cortes = valores.isEmpty()                     ? fijos(m)
                   : valores.first() == valores.last() ? QVector<double>()
                                                         : cuantiles(m, valores);
    }
    // n breaks make n + 1 classes.
    const int clases = int(e.cortes.size()) + 1;
    if (m == Medida::Cambio) {
        // Below 0 the reds, from 0 on the blues, however many breaks each side keeps.
        const QVector<QColor> diverge = paleta(m, QColor(), 6);
        // negativos counts the breaks at or below 0. Classes below it take reds ending at colour
        // 2, the rest take blues from colour 3. With breaks {-b,-a,0,a,b}, negativos is 3 and the
        // six classes take colours 0 to 5; with only {0}, the two classes take 2 and 3.
        const int negativos = int(std::count_if(e.cortes.begin(), e.cortes.end(), [](double c) { return c <= 0; }));
        for (int k = 0; k < clases; ++k) {
            const bool abajo = k < negativos;
            const int lado = abajo ? negativos : clases - negativos;
            const int i = abajo ? k + (3 - lado) : 3 + (k - negativos);
            e.colores << diverge.at(std::clamp(i, 0, 5));
        }
    } else {
        // Only Porcentaje takes the chosen party's tone; Margen gets the grey ramp here, because
        // colorDe colours Margen by each section's winner instead.
        const QColor tono = m == Medida::Porcentaje ? colorPartido(catalogos::partido(eleccion, partido)) : QColor();
        e.colores = paleta(m, tono, clases);
    }
    // Every section alike (scores not computed yet, say): the one value.
    double unico = 0;
    // The first section with a value supplies the "todas" legend used when there is one class.
    for (const Fila& f : filas)
        if (tieneValor(f, m)) {
            unico = valor(f, m);
            break;
        }
    // With breaks {5,10,20,30} the texts are "menos de 5.0", "5.0 a 10.0", "10.0 a 20.0", "20.0 a
    // 30.0" and "30.0 o más".
    for (int k = 0; k < clases; ++k) {
        if (clases == 1)
            e.textos << QStringLiteral("todas: ") + numero(unico);
        else if (k == 0)
            e.textos << QStringLiteral("menos de ") + numero(e.cortes.at(0));
        else if (k == clases - 1)
            e.textos << numero(e.cortes.at(k - 1)) + QStringLiteral(" o más");
        else
            e.textos << numero(e.cortes.at(k - 1)) + QStringLiteral(" a ") + numero(e.cortes.at(k));
    }
    return e;
}

QColor colorSinDatos() { return QColor(0xd9, 0xd9, 0xd9); }

QColor colorDe(const Fila& f, const Escala& e, Eleccion eleccion) {
    if (!tieneValor(f, e.medida)) return colorSinDatos();
    const int k = e.clase(valor(f, e.medida));
    // Margen ignores e.colores: the winner's tone is lightened by 0.82 at class 0, down to 0 at
    // the top class; with 5 classes, class 2 passes 0.41.
    if (e.medida == Medida::Margen) {
        QColor tono = colorPartido(catalogos::partido(eleccion, f.ganador));
        if (!tono.isValid()) tono = QColor(80, 80, 80);
        const int clases = int(e.colores.size());
        // The smallest margins palest, the largest in the party's own colour.
        const double hacia = clases <= 1 ? 0.0 : 0.82 * (1.0 - double(k) / double(clases - 1));
        return aclarar(tono, hacia);
    }
    // A class index outside the colours gives the no-data grey.
    return e.colores.value(k, colorSinDatos());
}

// Each line is added only when the flags say its values exist; the comparison line needs both
// years.
QString resumen(const Fila& f, const Consulta& c) {
    const QString partido = catalogos::partido(c.eleccion, c.partido);
    QStringList lineas{QStringLiteral("Sección %1 (%2, distrito %3)")
                           .arg(f.seccion, catalogos::municipio(f.municipio), catalogos::romano(f.distrito))};
    if (f.ganador > 0)
        lineas << QStringLiteral("Ganador %1: %2%, segundo %3: %4%")
                      .arg(catalogos::partido(c.eleccion, f.ganador), numero(f.porcentajeGanador),
                           catalogos::partido(c.eleccion, f.segundo), numero(f.porcentajeSegundo))
               << QStringLiteral("Margen: %1 puntos").arg(numero(f.margen()));
    // Vote counts are formatted with the default locale's digit grouping.
    lineas << QStringLiteral("Participación: %1% (%2 de %3)")
                  .arg(numero(f.participacion()), QLocale().toString(f.emitidos), QLocale().toString(f.lista));
    if (f.hayPartido)
        lineas << QStringLiteral("%1 %2: %3%").arg(partido).arg(c.ano).arg(numero(f.porcentajePartido));
    if (f.hayPartido && f.hayComparado)
        lineas << QStringLiteral("%1 %2: %3%, cambio %4 puntos")
                      .arg(partido)
                      .arg(c.anoComparado)
                      .arg(numero(f.porcentajeComparado), numero(f.cambio()));
    if (f.hayIndicadores)
        lineas << QStringLiteral("Volatilidad: %1, rentabilidad %2: %3")
                      .arg(numero(f.volatilidad), partido, numero(f.rentabilidad));
    return lineas.join(QLatin1Char('\n'));
}

// The twelve headings match, in order, the twelve cells of celdasTabla.
QStringList titulosTabla(const Consulta& c) {
    const QString partido = catalogos::partido(c.eleccion, c.partido);
    return {QStringLiteral("Sección"),
            QStringLiteral("Municipio"),
            QStringLiteral("Distrito"),
            QStringLiteral("Ganador"),
            QStringLiteral("Segundo"),
            QStringLiteral("Margen (puntos)"),
            QStringLiteral("Participación (%)"),
            QStringLiteral("%1 %2 (%)").arg(partido).arg(c.ano),
            QStringLiteral("%1 %2 (%)").arg(partido).arg(c.anoComparado),
            QStringLiteral("Cambio (puntos)"),
            QStringLiteral("Volatilidad"),
            QStringLiteral("Rentabilidad %1").arg(partido)};
}

QStringList celdasTabla(const Fila& f, const Consulta& c) {
    // A value without data shows as an empty cell rather than 0.0.
    const auto si = [](bool hay, double v) { return hay ? numero(v) : QString(); };
    return {f.seccion,
            catalogos::municipio(f.municipio),
            QString::number(f.distrito),
            catalogos::partido(c.eleccion, f.ganador),
            catalogos::partido(c.eleccion, f.segundo),
            si(f.ganador > 0, f.margen()),
            si(f.lista > 0, f.participacion()),
            si(f.hayPartido, f.porcentajePartido),
            si(f.hayComparado, f.porcentajeComparado),
            si(f.hayPartido && f.hayComparado, f.cambio()),
            si(f.hayIndicadores, f.volatilidad),
            si(f.hayIndicadores, f.rentabilidad)};
}

}  // namespace atlas
