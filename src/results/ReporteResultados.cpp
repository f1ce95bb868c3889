/*
 * Writes the HTML body of the results report and supplies the municipal totals that it and the
 * workbook show. Totals come either one statement at a time from `leerTotales` or all at once from
 * `TotalesDeAnos`, which keys them by year, municipality and party; the body looks them up through
 * a `BuscarTotales` callable. `escribirCuerpoReporte` walks a year query sorted by municipality
 * and party, opening a titled table per group and closing it with that group's total row.
 */
#include "results/ReporteResultados.h"

#include "data/TQuery.h"
#include "results/ConsultaResultados.h"
#include "services/Formato.h"
#include "services/Reporte.h"

namespace resultados {

namespace {

bool esMarcaDeVoto(const QString& vr) {
    // The vote cell can hold one of these marks instead of a count.
    return vr == QLatin1String("N.C.") || vr == QLatin1String("S.R.");
}

// The party as the logo files name it: two digits ("01").
QString partidoDosDigitos(int partido) { return QStringLiteral("%1").arg(partido, 2, 10, QLatin1Char('0')); }

// The current row of a "Total" statement; an empty result reads as zeros.
TotalesGrupo totalesDeFila(const TQuery& q) {
    TotalesGrupo t;
    t.ln = q.FieldByName(QStringLiteral("ln")).AsFloat();
    t.ve = q.FieldByName(QStringLiteral("ve")).AsFloat();
    const TField vr = q.FieldByName(QStringLiteral("vr"));
    // A mark reads as zero votes received in the totals.
    t.vr = esMarcaDeVoto(vr.AsString()) ? 0.0 : vr.AsFloat();
    t.porcentaje = q.FieldByName(QStringLiteral("porcentaje")).AsFloat();
    return t;
}

quint64 claveGrupo(int ano, int municipio, int partido) {
    // Each part keeps its low 16 bits. Example: year 2012, municipality 5, party 3 gives (2012 <<
    // 32) | (5 << 16) | 3. Municipality comes before party here, the reverse of the lookup's
    // argument order.
    return (quint64(quint16(ano)) << 32) | (quint64(quint16(municipio)) << 16) | quint64(quint16(partido));
}

void escribirTotal(Reporte& reporte, const TextosTotales& t) {
    // Header cells set the total row apart from the section rows; the percentage gets its "%"
    // here.
    reporte << QStringLiteral("<tr>") << QStringLiteral("   <th>Total</th>")
            << QStringLiteral("   <th>") + t.ln + QStringLiteral("</th>")
            << QStringLiteral("   <th>") + t.ve + QStringLiteral("</th>")
            << QStringLiteral("   <th>") + t.vr + QStringLiteral("</th>")
            << QStringLiteral("   <th>") + t.porcentaje + QStringLiteral("%</th>") << QStringLiteral(" </tr>");
}

}  // namespace

TextosTotales textosTotales(const TotalesGrupo& t, const QLocale& local) {
    // Counts use the count mask, the percentage the decimal mask, all in the given locale.
    return {FormatFloat(mascaras::Conteo, t.ln, local), FormatFloat(mascaras::Conteo, t.ve, local),
            FormatFloat(mascaras::Conteo, t.vr, local), FormatFloat(mascaras::Decimal, t.porcentaje, local)};
}

TotalesGrupo leerTotales(TQuery& consulta, catalogos::Eleccion e, int ano, int partido, int municipio) {
    // One statement per call; `TotalesDeAnos` gets every total in a single statement instead.
    consulta.abrir(sentenciaTotal(e, ano, partido, municipio));
    const TotalesGrupo t = totalesDeFila(consulta);
    consulta.Close();
    return t;
}

TotalesDeAnos::TotalesDeAnos(TQuery& consulta, catalogos::Eleccion e) {
    consulta.abrir(sentenciaTotalesAnos(e));
    const int ano = consulta.columna(QStringLiteral("ano"));
    const int municipio = consulta.columna(QStringLiteral("municipio"));
    const int partido = consulta.columna(QStringLiteral("partido"));
    // QHash::insert replaces an existing key, so if two Total rows share a key the later one
    // stays.
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        totales_.insert(claveGrupo(int(consulta.Fields(ano).AsInteger()), int(consulta.Fields(municipio).AsInteger()),
                                   int(consulta.Fields(partido).AsInteger())),
                        totalesDeFila(consulta));
    consulta.Close();
}

TotalesGrupo TotalesDeAnos::operator()(int ano, int partido, int municipio) const {
    // Arguments are reordered to match `claveGrupo`; a missing group gives a default-constructed
    // TotalesGrupo.
    return totales_.value(claveGrupo(ano, municipio, partido));
}

// Column positions are looked up by name once, so per-row reads use indices.
ColumnasAno::ColumnasAno(const TQuery& q)
    : seccion(q.columna(QStringLiteral("seccion"))),
      ln(q.columna(QStringLiteral("ln"))),
      ve(q.columna(QStringLiteral("ve"))),
      vr(q.columna(QStringLiteral("vr"))),
      porcentaje(q.columna(QStringLiteral("porcentaje"))),
      municipio(q.columna(QStringLiteral("municipio"))),
      partido(q.columna(QStringLiteral("partido"))) {}

void EscribirEncabezadoGrupo(Reporte& reporte, const QString& partido, const QString& lugar,
                             const QString& palabraEleccion, const QString& ano) {
    // The logo prefix depends on the exact word "Gobernador" as `palabraEleccion` writes it.
    // Example: Diputados 2006, party "03" points to images/rxs/2006/DA03.jpg.
    const QString prefijo = palabraEleccion == QLatin1String("Gobernador") ? QStringLiteral("G") : QStringLiteral("DA");
    reporte << QStringLiteral(" <div id=\"title\">")
            << QStringLiteral("\t\tElecci&oacute;n de ") + palabraEleccion + QLatin1Char(' ') + ano +
                   QStringLiteral("<br>") + lugar
            << QStringLiteral("\t\t<div id=\"logo\"><img style=\"float:left;margin-top:-45px\" src=\"images/rxs/") +
                   ano + QLatin1Char('/') + prefijo + partido + QStringLiteral(".jpg\"></div>")
            << QStringLiteral(" </div>") << QStringLiteral(" <div id=\"content\">")
            << QStringLiteral("\t\t<table class=\"reporte\">") << QStringLiteral("\t\t\t<tr>")
            << QStringLiteral("\t\t\t\t<th width=\"20%\">Secci&oacute;n</th>")
            << QStringLiteral("\t\t\t\t<th width=\"20%\">Lista Nominal</th>")
            << QStringLiteral("\t\t\t  <th width=\"20%\">Votos Emitidos</th>")
            << QStringLiteral("\t\t\t  <th width=\"20%\">Votos Recibidos</th>")
            << QStringLiteral("\t\t\t\t<th width=\"20%\">Porcentaje</th>") << QStringLiteral("\t\t\t</tr>");
}

void escribirCuerpoReporte(Reporte& reporte, const TQuery& q, catalogos::Eleccion e, int ano,
                           const BuscarTotales& totales, const QLocale& local) {
    const int filas = q.Active() ? q.RecordCount() : 0;
    if (filas == 0) {
        // Without rows only the closing tags are written, so the page has no table.
        reporte << QStringLiteral("</body>") << QStringLiteral("</html>");
        return;
    }
    const ColumnasAno c(q);
    const QString palabra = palabraEleccion(e);
    const QString anoTexto = QString::number(ano);
    auto entero = [&q](int fila, int col) { return q.valor(fila, col).toInt(); };
    auto encabezado = [&](int municipio, int partido) {
        EscribirEncabezadoGrupo(reporte, partidoDosDigitos(partido), nombreMunicipio(municipio).toHtmlEscaped(),
                                palabra, anoTexto);
    };

    int municipioClave = entero(0, c.municipio);
    int partidoClave = entero(0, c.partido);
    // The first group's heading goes out before the loop; later ones open when a key changes.
    encabezado(municipioClave, partidoClave);
    // Flipped before each row, so the first row is "blanca" and the second "resaltada"; the
    // alternation carries on across groups.
    bool resaltada = true;
    for (int fila = 0; fila < filas; ++fila) {
        const int municipio = entero(fila, c.municipio);
        const int partido = entero(fila, c.partido);
        if (municipio != municipioClave || partido != partidoClave) {
            // The total uses the keys of the group that just ended, before the keys move on.
            escribirTotal(reporte, textosTotales(totales(ano, partidoClave, municipioClave), local));
            reporte << QStringLiteral("</table>") << QStringLiteral("</div>");
            encabezado(municipio, partido);
            municipioClave = municipio;
            partidoClave = partido;
        }
        resaltada = !resaltada;
        const QString celda = QStringLiteral(" <td width=\"20%\" class=\"") +
                              (resaltada ? QStringLiteral("resaltada") : QStringLiteral("blanca")) +
                              QStringLiteral("\">");
        const QString fin = QStringLiteral("</td>");
        reporte << QStringLiteral("<tr>")
                << celda + q.valor(fila, c.seccion).toString().toHtmlEscaped() + fin
                << celda + formatearValor(mascaras::Conteo, q.valor(fila, c.ln), local) + fin
                << celda + formatearValor(mascaras::Conteo, q.valor(fila, c.ve), local) + fin
                << celda + formatearValor(mascaras::Conteo, q.valor(fila, c.vr), local).toHtmlEscaped() + fin
                << celda + formatearValor(mascaras::Decimal, q.valor(fila, c.porcentaje), local) + fin
                << QStringLiteral("</tr>");
        reporte.avance(fila + 1, filas);
    }
    // The last group has no following row to trigger its total, so it is written here with the
    // closing tags.
    escribirTotal(reporte, textosTotales(totales(ano, partidoClave, municipioClave), local));
    reporte << QStringLiteral(" </table>") << QStringLiteral(" </div>") << QStringLiteral("</body>")
            << QStringLiteral("</html>");
}

}  // namespace resultados
