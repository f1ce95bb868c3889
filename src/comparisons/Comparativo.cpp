/*
 * Builds the comparison of one party across every year of an election kind, municipality by
 * municipality. sqlComparativo fetches one total row per municipality and year, and calcular turns
 * those rows into a text grid of 19 rows (18 municipalities, then "Total"). Each year gets a block
 * of four columns, placed by its position in catalogos::anos. escribirReporte and llenarLibro both
 * consume that grid, so grid, report headings and sheet headings line up only when all are built
 * for the same kind. valoresGrafica reads the raw rows directly for the chart of one municipality.
 */
#include "comparisons/Comparativo.h"

#include "services/Formato.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"

using catalogos::Eleccion;

namespace comparativo {

// Built once on first call; the returned reference stays valid for the program's life. A name's
// position is its index, and sqlComparativo turns index i into party code "0" + (i + 1), so
// reordering the list changes which party each entry queries.
const QStringList& fuerzasIniciales() {
    static const QStringList lista{QStringLiteral("PAN"), QStringLiteral("PRI"),
                                   QStringLiteral("PRD"), QStringLiteral("CONVERGENCIA"),
                                   QStringLiteral("PT"),  QStringLiteral("PVEM")};
    return lista;
}

// The position of each name is the index later passed to sqlComparativo and imagenFuerza, so the
// two lists must keep their order.
const QStringList& fuerzas(Eleccion eleccion) {
    // Deputies and councils list party 4 as "MC antes C"; governor's list is the acronyms.
    static const QStringList otras{QStringLiteral("PAN"), QStringLiteral("PRI"),
                                   QStringLiteral("PRD"), QStringLiteral("MC antes C"),
                                   QStringLiteral("NA"),  QStringLiteral("PT"),
                                   QStringLiteral("PVEM")};
    return eleccion == Eleccion::Gobernador ? catalogos::partidos(Eleccion::Gobernador) : otras;
}

// The index becomes the code with a "0" prefix: index 0 gives partido='01', index 6 gives '07'.
// Only rows with seccion='Total' are read, so each row is a municipal total. The selected columns
// match FilaResultado's fields in order.
QString sqlComparativo(Eleccion eleccion, int indiceFuerza) {
    return QStringLiteral("SELECT ano,municipio,ln,ve,vr,porcentaje,vrn FROM ") +
           catalogos::tablaResultados(eleccion) + QStringLiteral(" where partido='0") +
           QString::number(indiceFuerza + 1) + QStringLiteral("'") + QStringLiteral(" and seccion=") +
           QStringLiteral("'") + QStringLiteral("Total") + QStringLiteral("'") +
           QStringLiteral(" order by ano,municipio");
}

// Unlike sqlComparativo, the picture number is the index itself, not index + 1: index 2 gives
// "images\\comparativo\\dipayun\\2.jpg" for deputies or councils.
QString imagenFuerza(Eleccion eleccion, int indiceFuerza) {
    const QString carpeta = eleccion == Eleccion::Gobernador
                                ? QStringLiteral("images\\comparativo\\gobernador\\")
                                : QStringLiteral("images\\comparativo\\dipayun\\");
    return carpeta + QString::number(indiceFuerza) + QStringLiteral(".jpg");
}

int columnas(Eleccion eleccion) { return 1 + 4 * int(catalogos::anos(eleccion).size()); }

// With years {1997, 2003, 2009}, year 2009 sits at position 2 and its block starts at column 1 + 4
// * 2 = 9. A year outside the kind's list gives -1, which calcular uses to drop the row.
int columnaBloque(Eleccion eleccion, int ano) {
    const int indice = int(catalogos::anos(eleccion).indexOf(ano));
    return indice < 0 ? -1 : 1 + 4 * indice;
}

// Exact comparison with no trimming; a marker with surrounding spaces fails this test, then fails
// to parse in calcular, and is still shown verbatim.
bool esMarcador(const QString& vr) {
    return vr == QLatin1String("N.C.") || vr == QLatin1String("S.R.");
}

namespace {

QString conteo(double valor) { return FormatFloat(mascaras::Conteo, valor); }
QString porcentaje(double valor) { return FormatFloat(mascaras::Porcentaje, valor); }

// Running totals of one year block. usadas records that at least one row landed in the block, so a
// year with no rows keeps its Total cells blank instead of showing zeros.
struct Sumas {
    double ln = 0;
    double ve = 0;
    double vr = 0;
    bool usadas = false;
};

}  // namespace

Filas calcular(Eleccion eleccion, const QVector<FilaResultado>& filas) {
    const int ancho = columnas(eleccion);
    // Every row is filled to full width with empty texts first, so later code can index any block
    // column without checking the row length.
    Filas rejilla(kFilas, QStringList());
    for (int i = 0; i < kFilas; ++i) {
        rejilla[i] = QStringList(ancho, QString());
        rejilla[i][0] = i == kFilaTotal ? QStringLiteral("Total") : catalogos::municipio(i + 1);
    }

    // Each row lands in the block of its own year, so a year without rows
    // leaves its block empty instead of moving the later years to the left.
    QVector<Sumas> sumas(catalogos::anos(eleccion).size());
    for (const FilaResultado& f : filas) {
        const int columna = columnaBloque(eleccion, f.ano);
        // This check keeps `municipio - 1` inside rows 0-17, so a row can never write into the
        // Total row or past the grid. If two rows share a year and municipality, the later one
        // overwrites the cells, but both are added to the sums.
        if (columna < 0 || f.municipio < 1 || f.municipio > catalogos::kMunicipios) continue;
        QStringList& fila = rejilla[f.municipio - 1];
        // The block index is recovered from the column: column 9 gives (9 - 1) / 4 = 2.
        Sumas& suma = sumas[(columna - 1) / 4];
        fila[columna] = conteo(f.ln);
        fila[columna + 1] = conteo(f.ve);
        bool numero = false;
        // A marker, or any text that does not parse as a number, is copied as it stands and left
        // out of the V.R. sum. L.N. and V.E. are still summed for that row.
        const double votos = f.vr.trimmed().toDouble(&numero);
        if (esMarcador(f.vr) || !numero) {
            fila[columna + 2] = f.vr;
        } else {
            fila[columna + 2] = conteo(votos);
            suma.vr += votos;
        }
        // Each municipality's percentage is shown as stored. Only the Total row computes its own.
        fila[columna + 3] = porcentaje(f.porcentaje);
        suma.ln += f.ln;
        suma.ve += f.ve;
        suma.usadas = true;
    }

    QStringList& total = rejilla[kFilaTotal];
    for (int b = 0; b < sumas.size(); ++b) {
        const Sumas& suma = sumas.at(b);
        if (!suma.usadas) continue;
        const int columna = 1 + 4 * b;
        total[columna] = conteo(suma.ln);
        total[columna + 1] = conteo(suma.ve);
        total[columna + 2] = conteo(suma.vr);
        // Recomputed from the sums rather than added up: V.R. 450 over V.E. 1000 gives 45. Marker
        // rows count in V.E. but not in V.R., so they lower this figure. V.E. of 0 gives 0 instead
        // of a division.
        total[columna + 3] = porcentaje(suma.ve > 0 ? 100.0 * suma.vr / suma.ve : 0.0);
    }
    return rejilla;
}

QStringList encabezadoReporte(Eleccion eleccion, int logo) {
    const bool gobernador = eleccion == Eleccion::Gobernador;
    QStringList l;
    l << QStringLiteral("      <div id=\"title\">");
    switch (eleccion) {
        case Eleccion::Gobernador: l << QStringLiteral("          <br>Elecci&oacute;n de Gobernador"); break;
        case Eleccion::Diputados: l << QStringLiteral("          <br>Elecci&oacute;n de Diputados"); break;
        case Eleccion::Ayuntamientos:
            l << QStringLiteral("          <br>Elecci&oacute;n de Ayuntamientos");
            break;
    }
    // The logo path is relative with forward slashes, and each kind has its own top margin.
    l << QStringLiteral("          <div id=\"logo\"><img style=\"float:left;margin-top:") +
             (gobernador ? QStringLiteral("-38px\" src=\"../images/comparativo/gobernador/")
                         : QStringLiteral("-45px\" src=\"../images/comparativo/dipayun/")) +
             QString::number(logo) + QStringLiteral(".jpg\"></div>");
    l << QStringLiteral("      </div>") << QStringLiteral("      <div id=\"content\">")
      << QStringLiteral("  \t\t     <table class=\"reporte\">") << QStringLiteral("  \t\t\t   <tr>");
    const QString anchoMunicipio = gobernador ? QStringLiteral("25%") : QStringLiteral("10%");
    const QString anchoAno = gobernador ? QStringLiteral("25%") : QStringLiteral("15%");
    l << QStringLiteral("  \t\t\t\t   <th width=\"") + anchoMunicipio +
             QStringLiteral("\" rowspan=\"2\">Municipio</th>");
    const QVector<int>& anos = catalogos::anos(eleccion);
    for (int i = 0; i < anos.size(); ++i)
        l << (i == 0 ? QStringLiteral("  \t\t\t\t   <th width=\"") : QStringLiteral("  \t\t\t     <th width=\"")) +
                 anchoAno + QStringLiteral("\" colspan=\"4\">") + QString::number(anos.at(i)) +
                 QStringLiteral("</th>");
    l << QStringLiteral("  \t\t\t   </tr>") << QStringLiteral("  \t\t\t   <tr>");
    // Four captions per year, in the same order as the four cells calcular writes into each block.
    for (int i = 0; i < anos.size(); ++i)
        l << QStringLiteral("  \t\t\t\t   <th>L.N.</th>") << QStringLiteral("  \t\t\t     <th>V.E.</th>")
          << QStringLiteral("  \t\t\t\t   <th>V.R.</th>") << QStringLiteral("  \t\t\t     <th>%</th>");
    l << QStringLiteral("  \t\t\t   </tr>");
    return l;
}

void escribirReporte(Reporte& reporte, Eleccion eleccion, int logo, const Filas& rejilla) {
    for (const QString& linea : encabezadoReporte(eleccion, logo)) reporte << linea;
    // The flag starts true and is flipped before each row, so row 0 gets "blanca", row 1
    // "resaltada", and so on. Cells are HTML-escaped, so a "<" or "&" in a municipality name
    // cannot break the markup.
    bool resaltada = true;
    for (const QStringList& fila : rejilla) {
        resaltada = !resaltada;
        const QString apertura = resaltada ? QStringLiteral("  <td class=\"resaltada\">")
                                           : QStringLiteral("  <td class=\"blanca\">");
        reporte << QStringLiteral("<tr>");
        for (const QString& celda : fila) reporte << apertura + celda.toHtmlEscaped() + QStringLiteral("</td>");
        reporte << QStringLiteral("</tr>");
    }
    reporte << QStringLiteral("        </table>") << QStringLiteral("\t\t\t\t</div>")
            << QStringLiteral("  </body>") << QStringLiteral("</html>");
}

void llenarLibro(LibroExcel& libro, Eleccion eleccion, const QString& fuerza, const Filas& rejilla) {
    libro.hoja(1).setNombre(fuerza);
    HojaExcel& hoja = libro.hoja(1);
    hoja.rango(QStringLiteral("A1:A1")).anchoColumna(18);
    hoja.rango(QStringLiteral("B1:Y1")).anchoColumna(9);
    hoja.rango(QStringLiteral("A1:Y2")).centrarHorizontal().negrita();
    // The font range runs to row count + 3: 19 grid rows give "A1:Y22".
    hoja.rango(QStringLiteral("A1:Y") + QString::number(rejilla.size() + 3)).fuente(QStringLiteral("Arial Narrow"));

    const QVector<int>& anos = catalogos::anos(eleccion);
    // Year b goes to column 2 + 4b (B, F, J, ...), the left cell of the range merged below.
    for (int b = 0; b < anos.size(); ++b) hoja.escribir(1, 2 + 4 * b, QString::number(anos.at(b)));
    // All six ranges are merged whatever the year count; for governor's three years, only the
    // first three merged cells hold a year.
    for (const char* rango : {"B1:E1", "F1:I1", "J1:M1", "N1:Q1", "R1:U1", "V1:Y1"})
        hoja.rango(QLatin1String(rango)).combinar();
    // As designed, the governor sheet leaves the caption of column A empty.
    if (eleccion != Eleccion::Gobernador) hoja.escribir(2, 1, QStringLiteral("Municipio"));
    // The leading apostrophe in "'%" is the Excel convention for keeping an entry as text.
    static const char* const titulos[] = {"L.N.", "V.E.", "V.R.", "'%"};
    for (int b = 0; b < anos.size(); ++b)
        for (int t = 0; t < 4; ++t) hoja.escribir(2, 2 + 4 * b + t, QLatin1String(titulos[t]));

    // Grid row r goes to sheet row r + 3, under the two heading rows. Progress goes from 0 to 100
    // across the rows and is reset to 0 at the end.
    for (int r = 0; r < rejilla.size(); ++r) {
        libro.avance(concentrado::avanceFila(r, int(rejilla.size())), 100);
        const QStringList& fila = rejilla.at(r);
        // The grid's texts carry the user's separators; the sheet stores numbers.
        for (int c = 0; c < fila.size(); ++c) hoja.escribir(r + 3, c + 1, textoParaLibro(fila.at(c)));
    }
    libro.avance(0, 100);
}

// One bar per year of the kind, in catalogos::anos order. With years {1997, 2003, 2009} and a 2003
// row with vrn 35.2 for this municipality, the result is {0, 35.2, 0}. A later row for the same
// year overwrites an earlier one.
QVector<double> valoresGrafica(Eleccion eleccion, const QVector<FilaResultado>& filas, int municipio) {
    const QVector<int>& anos = catalogos::anos(eleccion);
    QVector<double> valores(anos.size(), 0.0);
    for (const FilaResultado& f : filas) {
        const int indice = int(anos.indexOf(f.ano));
        if (f.municipio == municipio && indice >= 0) valores[indice] = f.vrn;
    }
    return valores;
}

// Ayuntamientos, and any other value, falls out of the switch to the last return, so every path
// returns a title.
QString tituloGrafica(Eleccion eleccion, const QString& fuerza) {
    switch (eleccion) {
        case Eleccion::Gobernador: return QStringLiteral("Elección de Gobernador - ") + fuerza;
        case Eleccion::Diputados: return QStringLiteral("Elección de Diputados - ") + fuerza;
        case Eleccion::Ayuntamientos: break;
    }
    return QStringLiteral("Elección de Ayuntamientos - ") + fuerza;
}

}  // namespace comparativo
