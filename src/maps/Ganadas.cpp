/*
 * Classifies a party's sections in one area as won or lost by the percentage gap to the other
 * party. The result is turned into map attributes, a map data file and an HTML page. analizar
 * opens one statement with the won rows first, splits it at the first lost row, and classifies
 * each kind into rows, per-band counts and a sorted list of section marks. figuras, the summaries
 * and textoTotales read that Analisis. PrepararDatosMapa must run before agregarSecciones, which
 * closes the <datos> element the former opens, and lineasPagina continues a page whose
 * won-sections table is already open.
 */
#include "maps/Ganadas.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/TQuery.h"
#include "services/ArchivoDatosMapa.h"
#include "services/CapaMapa.h"
#include "services/Formato.h"
#include "services/Progreso.h"
#include "services/Zonas.h"

namespace ganadas {

namespace {

const QString kMascaraDiferencia = QStringLiteral("###,###,#00.00%");
const QString kSinDiferencia = QStringLiteral("0.00%");

// Out-of-range areas give zone 0, which filtroArea and peliculaArea turn into an empty result.
int zonaDeArea(int area) { return area >= 0 && area < kAreas ? area + 1 : 0; }

// The capital and municipality 16 are split into districts: their areas are districts.
bool areaEsDistrito(int area) {
    const int municipio = zonas::municipio(zonaDeArea(area));
    return municipio == catalogos::kCapital || municipio == 16;
}

// "Castañares" -> "Castanares", "Río Verde" -> "Rio Verde": the documents' file names.
QString sinAcentos(const QString& texto) {
    // Static, so the pattern is compiled once; it matches the combining marks that NFD
    // decomposition splits off accented letters.
    static const QRegularExpression marcas(QStringLiteral("[\\x{0300}-\\x{036f}]"));
    return texto.normalized(QString::NormalizationForm_D).remove(marcas);
}

// Rounded half away from zero to two decimals, as a person writes the
// percentage (10.999 -> 11.00), on the decimal text of the value.
double redondearCentesimas(double valor) {
    // The factor 1+1e-15 nudges values stored just below a half (10.995 held as 10.99499...) up
    // before rounding. Rounding the magnitude and restoring the sign gives -10.999 -> -11.00.
    const double r = std::round(std::fabs(valor) * 100.0 * (1 + 1e-15)) / 100.0;
    return valor < 0 ? -r : r;
}

// The whole difference d of a percentage: the integer part of its rounded value.
int diferenciaEntera(double porcentaje) {
    const double r = std::trunc(redondearCentesimas(porcentaje));
    // Values outside ±1e9, and NaN, give -1, which banda turns into no band.
    return r >= -1e9 && r <= 1e9 ? int(r) : -1;
}

// `propios` the votes of the section's winner in a won section, the party's
// own in a lost one; the percentage is 100 - 100 x menor / mayor.
FilaSeccion fila(const QString& seccion, double propios, const OtroPartido& otro, bool ganada) {
    FilaSeccion f;
    f.seccion = seccion;
    if (otro.hay) {
        f.ln = otro.ln;
        f.participacion = otro.participacion.isEmpty() ? QString() : otro.participacion + QLatin1Char('%');
        f.partido = otro.partido;
    }
    // The vote gap is unsigned and rounded: 300 against 240 gives "60".
    f.difVotos = QString::number(std::llround(std::fabs(propios - otro.votos)));
    // Won sections divide the runner-up's votes by their own; lost ones divide their own votes by
    // the winner's.
    const double menor = ganada ? otro.votos : propios;
    const double mayor = ganada ? propios : otro.votos;
    // A party without votes gets 0.00% and band 0, with no division.
    if (propios <= 0) {
        f.difPorcentaje = kSinDiferencia;
        f.banda = banda(0);
    } else if (mayor <= 0) {
        // A lost section whose winner has no votes: no difference to tell.
        f.difPorcentaje = kSinDiferencia;
    } else {
        // Example: won with 300 votes against 240 gives 100 - 80 = 20, formatted with
        // kMascaraDiferencia, banded by 20 into band 1 ("10% a 20%").
        const double porcentaje = 100.0 - 100.0 * menor / mayor;
        f.difPorcentaje = FormatFloat(kMascaraDiferencia, porcentaje);
        // porcentaje is set only in this branch; the other two leave its default, which figuras
        // then reads.
        f.porcentaje = porcentaje;
        f.banda = banda(diferenciaEntera(porcentaje));
    }
    return f;
}

// Per section of the area in year `ano`, the rows of party `partido` (every
// party for 0) flagged as winner (`gano`=1) and, `conPerdidas`, those not
// flagged (0), each beside the other party: the runner-up among the rows not
// flagged as winner (won sections), the row flagged as winner (lost ones).
// Won rows first, each kind by section: one statement for both.
QString consulta(catalogos::Eleccion eleccion, int partido, int area, bool conPerdidas, int ano = kAno) {
    const QString tabla = catalogos::tablaResultados(eleccion);
    const QString campo = areaEsDistrito(area) ? QStringLiteral("distrito") : QStringLiteral("municipio");
    const int zona = zonaDeArea(area);
    const QString valor = QString::number(areaEsDistrito(area) ? zonas::distrito(zona) : zonas::municipio(zona));
    const QString comun = QStringLiteral(" and seccion<>'Total' and ano=") + QString::number(ano);
    // The first of each section's winner rows and of its other rows.
    const QString otros = QStringLiteral("SELECT seccion,gano,ln,vrn,partido,(round(((ve*100)/ln),2))as part,"
                                         "ROW_NUMBER() OVER (PARTITION BY seccion,gano ORDER BY vrn desc,partido) as puesto FROM ") +
                          tabla + QStringLiteral(" where ") + campo + QLatin1Char('=') + valor + comun;
    // partido 0 adds no party filter, so every party's rows are read.
    const QString dePartido = partido > 0 ? QStringLiteral("g.partido=") + QString::number(partido) + QStringLiteral(" and ")
                                          : QString();
    // Joining on o.gano=1-g.gano pairs a winner row with the top non-winner and a non-winner row
    // with the winner. The LEFT JOIN keeps sections with no such row, leaving the o_ columns NULL.
    // The gano desc order puts won rows first, which analizar splits on.
    return QStringLiteral("SELECT g.gano,g.seccion,g.partido,g.vrn,o.ln as o_ln,o.part as o_part,o.vrn as o_vrn,"
                          "o.partido as o_partido FROM ") +
           tabla + QStringLiteral(" g LEFT JOIN (") + otros +
           QStringLiteral(") o ON o.seccion=g.seccion and o.gano=1-g.gano and o.puesto=1 where ") + dePartido +
           QStringLiteral("g.") + campo + QLatin1Char('=') + valor +
           (conPerdidas ? QStringLiteral(" and g.gano in (0,1)") : QStringLiteral(" and g.gano=1")) +
           QStringLiteral(" and g.seccion<>'Total' and g.ano=") + QString::number(ano) +
           QStringLiteral(" order by g.gano desc,g.seccion");
}

// Reads rows `desde` to `hasta` - 1 of the open statement (one kind of
// section) into `filas`, counting the bands and listing the banded sections.
void clasificar(TQuery& q, int desde, int hasta, bool ganadas, QVector<FilaSeccion>& filas,
                std::array<int, kBandas>& cuentas, QStringList& lista, Avance& avance) {
    // Column indexes are looked up once per call and reused for every row.
    const ColumnasAnalisis columnas(q);
    filas.reserve(hasta - desde);
    for (int r = desde; r < hasta; ++r) {
        const QString s = q.valor(r, columnas.seccion).toString();
        const double votos = q.valor(r, columnas.vrn).toDouble();
        const OtroPartido otro = columnas.otro(q, r);
        filas.append(ganadas ? filaGanada(s, votos, otro) : filaPerdida(s, votos, otro));
        // Rows with band -1 stay in filas but are neither counted nor listed.
        if (const int b = filas.last().banda; b >= 0) {
            ++cuentas[size_t(b)];
            // The item is the section, a dash and the band mark: section 0123 lost in band 2 gives
            // "0123-C", the six-character form agregarSecciones checks.
            lista << s + QLatin1Char('-') + marcaBanda(b, ganadas);
        }
        // Progress restarts for each kind, counting rows within it.
        avance(r + 1 - desde, hasta - desde);
    }
}

QVector<QStringList> resumen(const std::array<int, kBandas>& cuentas) {
    QVector<QStringList> filas;
    for (int b = 0; b < kBandas; ++b) filas.append({etiquetaBanda(b), QString::number(cuentas[size_t(b)])});
    return filas;
}

QString celda(const QString& valor) {
    return QStringLiteral("<td align=\"center\"><span class=\"style3\">") + valor.toHtmlEscaped() + QStringLiteral("</td>");
}

QStringList filasPagina(const QVector<FilaSeccion>& filas, const QHash<QString, QString>& colonias) {
    QStringList lineas;
    for (const FilaSeccion& f : filas) {
        lineas << QStringLiteral("<tr>") << celda(f.seccion)
               << QStringLiteral("<td><span class=\"style3\">") + colonias.value(f.seccion).toHtmlEscaped() +
                      QStringLiteral("</td>")
               << celda(f.ln) << celda(f.participacion) << celda(f.difVotos) << celda(f.difPorcentaje)
               << QStringLiteral("</tr>");
    }
    return lineas;
}

QString encabezado(const QString& ancho, const QString& texto) {
    return QStringLiteral("   <th align=\"center\" width=\"") + ancho +
           QStringLiteral("\" bgcolor=\"#FFFFFF\" scope=\"col\"><span class=\"style1\">") + texto +
           QStringLiteral("</span></th>");
}

}  // namespace

// Drops the first title, so area i is zone i + 1, as zonaDeArea maps it.
QStringList areas() { return zonas::titulos().mid(1); }

// The condition carries a leading space; an out-of-range area gives an empty string.
QString filtroArea(int area) {
    const int zona = zonaDeArea(area);
    if (zona == 0) return {};
    return areaEsDistrito(area) ? QStringLiteral(" distrito=") + QString::number(zonas::distrito(zona))
                                : QStringLiteral(" municipio=") + QString::number(zonas::municipio(zona));
}

QString peliculaArea(int area) {
    const int zona = zonaDeArea(area);
    if (zona == 0) return {};
    // Districts are named by Roman numeral, municipalities by their catalog name without accents.
    const QString nombre = areaEsDistrito(area) ? QStringLiteral("Distrito ") + catalogos::romano(zonas::distrito(zona))
                                                : sinAcentos(catalogos::municipio(zonas::municipio(zona)));
    return QStringLiteral("swf\\wal\\") + nombre + QStringLiteral(".swf");
}

int banda(int diferencia) {
    // Gaps 0-10 share band 0, then each ten points up to 50 is a band (11-20 -> 1, 41-50 -> 4),
    // and 51-100 is band 5. (diferencia - 1) / 10 keeps 20 in band 1 rather than 2.
    if (diferencia < 0 || diferencia > 100) return -1;
    if (diferencia > 50) return 5;
    return diferencia <= 10 ? 0 : (diferencia - 1) / 10;
}

QString etiquetaBanda(int b) {
    static const QStringList etiquetas{QStringLiteral("0% a 10%"),  QStringLiteral("10% a 20%"),
                                       QStringLiteral("20% a 30%"),  QStringLiteral("30% a 40%"),
                                       QStringLiteral("40% a 50%"),  QStringLiteral("Más de 50%")};
    // QStringList::value gives an empty string for a band out of range.
    return etiquetas.value(b);
}

QString marcaBanda(int b, bool ganada) {
    if (b < 0 || b >= kBandas) return {};
    // Won bands are marked '1' to '6' and lost ones 'A' to 'F': lost band 2 is 'C'.
    return QString(QChar((ganada ? '1' : 'A') + b));
}

FilaSeccion filaGanada(const QString& seccion, double votos, const OtroPartido& otro) {
    return fila(seccion, votos, otro, true);
}

FilaSeccion filaPerdida(const QString& seccion, double votos, const OtroPartido& otro) {
    return fila(seccion, votos, otro, false);
}

FigurasMapa figuras(const Analisis& a, catalogos::Eleccion eleccion, const QString& textoEleccion,
                    const QString& partido, const QString& area) {
    FigurasMapa f;
    // The seven fields match, in order, the seven values inserted for each section below.
    f.campos = {{QStringLiteral("resultado"), capas::Tipo::Texto},   {QStringLiteral("ganador"), capas::Tipo::Texto},
                {QStringLiteral("segundo"), capas::Tipo::Texto},     {QStringLiteral("dif_votos"), capas::Tipo::Entero},
                {QStringLiteral("dif_porcentaje"), capas::Tipo::Real}, {QStringLiteral("banda"), capas::Tipo::Entero},
                {QStringLiteral("banda_texto"), capas::Tipo::Texto}};
    f.metadatos = {{QStringLiteral("eleccion"), textoEleccion},
                   {QStringLiteral("ano"), kAno},
                   {QStringLiteral("partido"), partido},
                   {QStringLiteral("zona"), area}};
    // Turns a numeric party code into its catalog name. A non-numeric code, or one without a
    // catalog name, is returned as is, and an empty code becomes null.
    const auto sigla = [&](const QString& codigo) -> QVariant {
        if (codigo.isEmpty()) return {};
        bool numero = false;
        const QString nombre = catalogos::partido(eleccion, codigo.toInt(&numero));
        return numero && !nombre.isEmpty() ? nombre : codigo;
    };
    for (const bool ganada : {true, false})
        for (const FilaSeccion& s : ganada ? a.ganadas : a.perdidas) {
            const bool conBanda = s.banda >= 0;
            // For a won section the winner is the party itself and the runner-up is the other
            // party; for a lost one the winner is the other party and there is no runner-up. Bands
            // are stored 1-based and are empty when the section has no band.
            f.valores.insert(capa_mapa::claveSeccion(s.seccion),
                             {ganada ? QStringLiteral("Ganada") : QStringLiteral("Perdida"),
                              ganada ? QVariant(partido) : sigla(s.partido), ganada ? sigla(s.partido) : QVariant(),
                              s.difVotos.toLongLong(), s.porcentaje, conBanda ? QVariant(s.banda + 1) : QVariant(),
                              conBanda ? QVariant(etiquetaBanda(s.banda)) : QVariant()});
        }
    return f;
}

QString consultaAnalisis(catalogos::Eleccion eleccion, int partido, int area) {
    return consulta(eleccion, partido, area, true);
}

// Winner rows of every party only, for any year.
QString consultaGanadores(catalogos::Eleccion eleccion, int area, int ano) {
    return consulta(eleccion, 0, area, false, ano);
}

ColumnasAnalisis::ColumnasAnalisis(const TQuery& q)
    : seccion(q.columna(QStringLiteral("seccion"))),
      partido(q.columna(QStringLiteral("partido"))),
      vrn(q.columna(QStringLiteral("vrn"))),
      ln(q.columna(QStringLiteral("o_ln"))),
      part(q.columna(QStringLiteral("o_part"))),
      votosOtro(q.columna(QStringLiteral("o_vrn"))),
      partidoOtro(q.columna(QStringLiteral("o_partido"))) {}

OtroPartido ColumnasAnalisis::otro(const TQuery& q, int r) const {
    OtroPartido o;
    // o_vrn is NULL when the join found no other party; the other fields then keep their defaults.
    o.hay = !q.valor(r, votosOtro).isNull();
    if (o.hay) {
        o.ln = TField(QString(), q.valor(r, ln)).AsString();
        // Written with its two decimals, as the server rounds it ("57.00").
        if (!q.valor(r, part).isNull()) o.participacion = FormatFloat(QStringLiteral("##0.00"), q.valor(r, part).toDouble());
        o.partido = TField(QString(), q.valor(r, partidoOtro)).AsString();
        o.votos = q.valor(r, votosOtro).toDouble();
    }
    return o;
}

// Totals sum the band counts, so sections without a band are left out of both totals.
int Analisis::totalGanadas() const { return std::accumulate(cuentaGanadas.cbegin(), cuentaGanadas.cend(), 0); }

int Analisis::totalPerdidas() const { return std::accumulate(cuentaPerdidas.cbegin(), cuentaPerdidas.cend(), 0); }

Analisis analizar(TQuery& q, catalogos::Eleccion eleccion, int partido, int area, Progreso* progreso) {
    Analisis a;
    Avance avance(progreso);
    // Shows progress at zero before the statement runs.
    avance(0, 1);
    q.abrir(consultaAnalisis(eleccion, partido, area));
    const int gano = q.columna(QStringLiteral("gano"));
    int ganadas = 0;
    while (ganadas < q.RecordCount() && q.valor(ganadas, gano).toInt() == 1) ++ganadas;
    clasificar(q, 0, ganadas, true, a.ganadas, a.cuentaGanadas, a.lista, avance);
    clasificar(q, ganadas, q.RecordCount(), false, a.perdidas, a.cuentaPerdidas, a.lista, avance);
    q.Close();
    // Sorted as text, so items order by section and then by mark.
    std::sort(a.lista.begin(), a.lista.end());
    return a;
}

QVector<QStringList> resumenGanadas(const Analisis& a) { return resumen(a.cuentaGanadas); }

QVector<QStringList> resumenPerdidas(const Analisis& a) {
    QVector<QStringList> filas = resumen(a.cuentaPerdidas);
    // An empty row follows the six band rows of the lost table.
    filas.append({QString(), QString()});
    return filas;
}

QString textoTotales(const Analisis& a) {
    return QStringLiteral("  Total de Secciones Ganadas: ") + QString::number(a.totalGanadas()) +
           QStringLiteral(" | Secciones Perdidas: ") + QString::number(a.totalPerdidas());
}

QStringList colores(const QString& partido) {
    // Six colours per party, one per band; any other party gets none, so no c elements are
    // written.
    if (partido == QLatin1String("PAN"))
        return {QStringLiteral("0xdfdfff"), QStringLiteral("0xa4a4ff"), QStringLiteral("0x00ccff"),
                QStringLiteral("0x2424AF"), QStringLiteral("0x0000A6"), QStringLiteral("0x000071")};
    if (partido == QLatin1String("PRI"))
        return {QStringLiteral("0xffdddd"), QStringLiteral("0xffa4a4"), QStringLiteral("0xff5b5b"),
                QStringLiteral("0xff2b2b"), QStringLiteral("0xcc0000"), QStringLiteral("0x9b0000")};
    if (partido == QLatin1String("PRD"))
        return {QStringLiteral("0xffffd7"), QStringLiteral("0xffff97"), QStringLiteral("0xffff5e"),
                QStringLiteral("0xfbfb00"), QStringLiteral("0xcece00"), QStringLiteral("0x888800")};
    return {};
}

void PrepararDatosMapa(ArchivoDatosMapa& datos, const QString& eleccion, const QString& partido,
                       const QString& area) {
    // Clears the file and opens <datos>, which agregarSecciones closes, so this call comes first.
    datos.Clear();
    datos.Add(QStringLiteral("<datos>"));
    const QStringList escala = colores(partido);
    for (int i = 0; i < escala.size(); ++i) datos.AddElemento(QStringLiteral("c%1").arg(i + 1), escala[i]);
    datos.AddElemento(QStringLiteral("eleccion"), eleccion + QLatin1Char(' ') + partido);
    datos.AddElemento(QStringLiteral("municipio"), area);
}

void agregarSecciones(ArchivoDatosMapa& datos, const QStringList& lista) {
    datos.AddElemento(QStringLiteral("mapa"), QStringLiteral("Secciones Ganadas y Perdidas"));
    for (const QString& item : lista) {
        // Each item must be four characters, '-' and one mark, as clasificar builds them; the
        // first malformed item throws before </datos> is written.
        if (item.size() != 6 || item.at(4) != QLatin1Char('-'))
            throw ErrorDatosMapa(QStringLiteral("\"%1\" no es una sección clasificada (cuatro cifras, \"-\" y su "
                                                "marca): no se escribió el archivo de datos del mapa.")
                                     .arg(item));
        datos.AddSeccion(item.left(4), item.mid(5, 1));
    }
    datos.Add(QStringLiteral("</datos>"));
}

QString tituloPagina(const QString& eleccion, const QString& partido, const QString& area) {
    return eleccion + QLatin1Char(' ') + partido + QStringLiteral(" - ") + area;
}

QStringList lineasPagina(const QVector<FilaSeccion>& ganadas, const QVector<FilaSeccion>& perdidas,
                         const QHash<QString, QString>& colonias) {
    // The won rows continue a table the caller opened. The lines then close it, open the lost
    // table with its six-column header, add the lost rows and end the page.
    QStringList lineas = filasPagina(ganadas, colonias);
    lineas << QStringLiteral(" </table>")
           << QStringLiteral("<table border=\"1\" width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" "
                             "cellspacing=\"0\">")
           << QStringLiteral(" <tr>")
           << QStringLiteral("   <th colspan=\"6\" align=\"center\" width=\"7%\" bgcolor=\"#FFFFFF\" scope=\"col\">"
                             "<span class=\"style1\">SECCIONES PERDIDAS</span></th>")
           << QStringLiteral(" </tr>") << QStringLiteral(" <tr>") << encabezado(QStringLiteral("7%"), QStringLiteral("Secci&oacute;n"))
           << encabezado(QStringLiteral("65%"), QStringLiteral("Colonias/Localidades"))
           << encabezado(QStringLiteral("7%"), QStringLiteral("L.N."))
           << encabezado(QStringLiteral("7%"), QStringLiteral("% Part."))
           << encabezado(QStringLiteral("7%"), QStringLiteral("Dif. Votos"))
           << encabezado(QStringLiteral("7%"), QStringLiteral("% Vol.")) << QStringLiteral(" </tr>");
    lineas << filasPagina(perdidas, colonias);
    lineas << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lineas;
}

}  // namespace ganadas
