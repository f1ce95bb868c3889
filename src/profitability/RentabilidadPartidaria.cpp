/*
 * Builds the Rentabilidad Partidaria grid from the stored scores and renders the same rows as an
 * HTML page and as a workbook. filasRentabilidad turns the open result of
 * sqlRentabilidadPartidaria into text rows: the section, then the 20 scores in columnasPuntaje
 * order. ordenarFilas sorts those rows in place. escribirReporte and ExportarRentabilidad both
 * read the same Filas, so their layout must stay in step with kColumnasRejilla and with the pass
 * table: grid columns 1-6 governor, 7-13 deputies, 14-20 councils.
 */
#include "profitability/RentabilidadPartidaria.h"

#include <algorithm>

#include "data/TQuery.h"
#include "profitability/Rentabilidad.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"

namespace rentabilidad {

using catalogos::Eleccion;

namespace {

// Must follow the order of pasadas(), because the headings from titulosRejilla sit above columns
// filled in columnasPuntaje order.
constexpr Eleccion kElecciones[] = {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos};

// A score as the database writes its two-decimal column ("12.50"), whatever
// the driver hands over (a number or that text).
QString textoPuntaje(const QVariant& valor) {
    // A double gets exactly two decimals, so 12.5 shows as "12.50". Any other type, including a
    // text column, is passed through toString unchanged.
    if (valor.typeId() == QMetaType::Double) return QString::number(valor.toDouble(), 'f', 2);
    return valor.toString();
}

}  // namespace

QStringList titulosRejilla() {
    QStringList titulos{QStringLiteral("Sección")};
    for (Eleccion e : kElecciones) titulos << catalogos::partidos(e);
    return titulos;
}

Eleccion eleccionDeColumna(int columna) {
    // With 6 governor and 7 parties for each other kind: column 6 is the last governor score, 13
    // the 7th deputies score and 14 the first councils score.
    if (columna <= 6) return Eleccion::Gobernador;
    return columna <= 13 ? Eleccion::Diputados : Eleccion::Ayuntamientos;
}

QString sqlRentabilidadPartidaria(int municipio) {
    // The statewide form also selects d.municipio, which it orders by. The zone form binds the
    // district before the municipality.
    if (municipio < 0)
        return QStringLiteral(
            "select a.*,d.municipio from analisis a, diputados d where a.seccion=d.seccion and d.ano=2009 and "
            "partido=1 order by d.municipio,a.seccion");
    return QStringLiteral(
        "select a.* from analisis a, diputados d where a.seccion=d.seccion and d.ano=2009 and d.distrito=? and "
        "partido=1 and d.municipio=? order by a.seccion");
}

Filas filasRentabilidad(const TQuery& q, const std::function<void(int, int)>& avance) {
    // An inactive query counts as empty, so no row is read from a closed statement.
    const int total = q.Active() ? q.RecordCount() : 0;
    Filas filas;
    if (total == 0) return filas;
    // Indexes are looked up once. Entry 0 is the section and entries 1 to 20 follow
    // columnasPuntaje, so grid column c reads columnas[c].
    QVector<int> columnas{q.columna(QStringLiteral("seccion"))};
    for (const QString& c : columnasPuntaje()) columnas << q.columna(c);
    filas.reserve(total);
    for (int r = 0; r < total; ++r) {
        QStringList fila;
        fila.reserve(kColumnasRejilla);
        fila << q.valor(r, columnas.first()).toString();
        for (int c = 1; c < kColumnasRejilla; ++c) fila << textoPuntaje(q.valor(r, columnas.at(c)));
        filas << fila;
        // Called as (rows done, total), for example (1, 350) after the first of 350 rows.
        if (avance) avance(r + 1, total);
    }
    return filas;
}

void ordenarFilas(Filas& filas, int columna, bool ascendente) {
    // A column outside 0 to 20 leaves the rows untouched.
    if (columna < 0 || columna >= kColumnasRejilla) return;
    const auto antes = [columna, ascendente](const QStringList& a, const QStringList& b) {
        // Descending swaps the operands instead of negating the result, so the comparison stays
        // strict and stable_sort keeps equal keys in their order.
        const QString& x = ascendente ? a.at(columna) : b.at(columna);
        const QString& y = ascendente ? b.at(columna) : a.at(columna);
        if (columna == 0) return x < y;
        // Scores compare as numbers, so "9.50" comes before "10.00"; a text that does not parse
        // counts as 0.
        return x.toDouble() < y.toDouble();
    };
    std::stable_sort(filas.begin(), filas.end(), antes);
}

// --- page ---

QString plantillaReporte() { return QStringLiteral("html\\headerRent.txt"); }

QString archivoReporte() { return QStringLiteral("html\\Rentabilidad.html"); }

void escribirReporte(Reporte& reporte, const QString& zona, const Filas& filas) {
    // The %1 placeholder is filled with each heading's width by the two lambdas below.
    const QString th = QStringLiteral(" align=\"center\" width=\"%1\" bgcolor=\"#FFFFFF\" scope=\"col\"><span class=\"style1\">");
    const auto encabezado = [&th](const QString& ancho, const QString& texto) {
        return QStringLiteral("   <th") + th.arg(ancho) + texto + QStringLiteral("</span></th>");
    };
    const auto grupo = [&th](int columnas, const QString& ancho, const QString& texto) {
        return QStringLiteral("    <th colspan=\"%1\"").arg(columnas) + th.arg(ancho) + texto +
               QStringLiteral("</span></th>");
    };
    // The first heading row has one empty cell, then groups spanning 6, 7 and 7 columns: the
    // section column plus the 20 scores.
    reporte << QStringLiteral("<p align=\"center\"><span class=\"style2\">Rentabilidad Partidaria<br><b>") + zona +
                   QStringLiteral("</b></span></p>")
            << QStringLiteral("<p>&nbsp;<p>")
            << QStringLiteral("<table border=\"1\" width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" "
                              "cellspacing=\"0\">")
            << QStringLiteral("  <tr> ") << encabezado(QStringLiteral("6%"), QStringLiteral("&nbsp;"))
            << grupo(6, QStringLiteral("24%"), QStringLiteral("GOBERNADOR"))
            << grupo(7, QStringLiteral("35%"), QStringLiteral("DIPUTADOS"))
            << grupo(7, QStringLiteral("35%"), QStringLiteral("AYUNTAMIENTOS")) << QStringLiteral("  </tr>")
            << QStringLiteral(" <tr>") << encabezado(QStringLiteral("6%"), QStringLiteral("Secci&oacute;n"));
    for (const QString& p : catalogos::partidos(Eleccion::Gobernador)) reporte << encabezado(QStringLiteral("4%"), p);
    for (const QString& p : catalogos::partidos(Eleccion::Diputados)) reporte << encabezado(QStringLiteral("5%"), p);
    // The councils headings of PAN, PRI, PRD and NA end with a blank, as the page always had them.
    for (const QString& p : catalogos::partidos(Eleccion::Ayuntamientos)) {
        // Every councils party except C, PT and PVEM gets the trailing blank.
        const bool blanco = p != QLatin1String("C") && p != QLatin1String("PT") && p != QLatin1String("PVEM");
        reporte << encabezado(QStringLiteral("5%"), p) + (blanco ? QStringLiteral(" ") : QString());
    }
    reporte << QStringLiteral(" </tr>");

    const int total = int(filas.size());
    for (int r = 0; r < total; ++r) {
        reporte << QStringLiteral("<tr>");
        // Each cell text is HTML-escaped before it goes into the page.
        for (const QString& celda : filas.at(r)) reporte << QStringLiteral("<th><span class=\"style3\">") + celda.toHtmlEscaped() + QStringLiteral("</th>");
        reporte << QStringLiteral("</tr>");
        // Reported as (row index, last index), so the final call is (total-1, total-1).
        reporte.avance(r, total - 1);
    }
    reporte << QStringLiteral(" </table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
}

// --- workbook ---

void PrepararLibro(LibroExcel& libro, int hojas) {
    // Adds only as many sheets as `hojas` exceeds the current count; sheets are numbered from 1.
    libro.agregarHojas(hojas - libro.numeroHojas());
    const QStringList nombres{QStringLiteral("Gobernador"), QStringLiteral("Diputados"), QStringLiteral("Ayuntamientos")};
    // Names and headings are written to the first three sheets at most, even when `hojas` is
    // larger.
    for (int h = 1; h <= hojas && h <= nombres.size(); ++h) {
        HojaExcel& hoja = libro.hoja(h);
        hoja.setNombre(nombres.at(h - 1));
        QStringList titulos{QStringLiteral("Sección"), QStringLiteral("PAN"), QStringLiteral("PRI"),
                            QStringLiteral("PRD"), QStringLiteral("CONVERGENCIA")};
        // NA appears only from the deputies sheet on. This gives 7 heading columns for governor
        // and 8 for the others, matching 6 and 7 parties.
        if (h > 1) titulos << QStringLiteral("NA");
        titulos << QStringLiteral("PT") << QStringLiteral("PVEM");
        for (int c = 0; c < titulos.size(); ++c) hoja.escribir(1, c + 1, titulos.at(c));
        hoja.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
        // Wide enough for its bold heading "CONVERGENCIA".
        hoja.rango(QStringLiteral("E1:E1")).anchoColumna(14);
        hoja.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
    }
}

void ExportarRentabilidad(LibroExcel& libro, const Filas& filas) {
    // Grid columns of each sheet after the section: 1-6, 7-13, 14-20.
    const int desde[] = {1, 7, 14}, hasta[] = {6, 13, 20};
    const int total = int(filas.size());
    // Grid row p goes to sheet row p + 2 of every sheet, below the heading row.
    for (int p = 0; p < total; ++p) {
        const QStringList& fila = filas.at(p);
        for (int h = 0; h < 3; ++h) {
            HojaExcel& hoja = libro.hoja(h + 1);
            // The section keeps its leading zeros: a text, not the number 123.
            hoja.escribir(p + 2, 1, QLatin1Char('\'') + fila.at(0));
            for (int c = desde[h]; c <= hasta[h]; ++c) hoja.escribir(p + 2, 2 + c - desde[h], fila.at(c));
        }
        // Progress is reported once per grid row, after all three sheets are written.
        libro.avance(p, total - 1);
    }
    libro.avance(0, total);
}

}  // namespace rentabilidad
