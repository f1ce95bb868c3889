/*
 * Builds the winning-option report for each electoral section. `sqlOpciones` selects the section
 * and the fifteen winner fields from `opc_politica`, and both outputs read the resulting query by
 * record index: column 0 is the section, and columns 1 onward are the winner codes in
 * `camposGanador` order. `escribirReporte` turns each record into HTML lines through `lineasFila`,
 * with one picture per code. `llenarLibro` writes a workbook in which each code becomes a name
 * through `nombreGanador`. Both outputs report progress after every record.
 */
#include "maps/OpcionPolitica.h"

#include "common/Catalogos.h"
#include "data/TQuery.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"

namespace opcion {

// The code is the index into this table: 0 gives "PAN", 11 gives "N.D." and 20 gives "PAN-NA".
QString nombreGanador(int codigo) {
    static const char* const nombres[] = {
        "PAN",  "PRI", "PRD", "'C",  "PVEM", "PAN-PRI", "PAN-APT", "PRI-PRD", "APT", "APV", "APM",
        "N.D.", "JPC", "PAN-JPC", "NA", "MC", "CPV (PRI-PVEM-NA)", "CPV (PRI-PVEM)", "CPV (PRI-NA)",
        "PAN-CPV (PRI-PVEM-NA)", "PAN-NA"};
    // The count comes from the array itself, so a name appended to the table widens the accepted
    // range. With 21 names, codes 21 and -1 both give an empty text.
    constexpr int cuenta = int(sizeof(nombres) / sizeof(nombres[0]));
    return codigo >= 0 && codigo < cuenta ? QString::fromLatin1(nombres[codigo]) : QString();
}

// Built once on first use. The order is a contract: query column c (for c of 1 or more) holds
// `campos[c-1]`, and the workbook's year captions and election band follow the same g, d, a
// grouping.
const QStringList& camposGanador() {
    static const QStringList campos{
        QStringLiteral("g1997"), QStringLiteral("g2003"), QStringLiteral("g2009"),
        QStringLiteral("d1997"), QStringLiteral("d2000"), QStringLiteral("d2003"),
        QStringLiteral("d2006"), QStringLiteral("d2009"), QStringLiteral("d2012"),
        QStringLiteral("a1997"), QStringLiteral("a2000"), QStringLiteral("a2003"),
        QStringLiteral("a2006"), QStringLiteral("a2009"), QStringLiteral("a2012")};
    return campos;
}

// Any value outside 1..kMunicipios, including 0 and negative numbers, selects the whole state. For
// example, 5 gives " select seccion,g1997,...,a2012 from opc_politica where municipio=5 order by
// municipio,seccion".
QString sqlOpciones(int municipio) {
    const QString seleccion =
        QStringLiteral(" select seccion,") + camposGanador().join(QLatin1Char(',')) +
        QStringLiteral(" from opc_politica");
    if (municipio >= 1 && municipio <= catalogos::kMunicipios)
        return seleccion + QStringLiteral(" where municipio=") + QString::number(municipio) +
               QStringLiteral(" order by municipio,seccion");
    return seleccion + QStringLiteral(" order by municipio,seccion");
}

// The reserve covers every line added: "<tr>", the section cell, one cell per code and "</tr>".
// Both the section and the code are HTML-escaped. An empty code still yields a picture named
// "images/opg/.jpg".
QStringList lineasFila(const QString& seccion, const QStringList& codigos, bool resaltada) {
    const QString apertura = resaltada ? QStringLiteral("  <td class=\"resaltada\">")
                                       : QStringLiteral("  <td class=\"blanca\">");
    QStringList l;
    l.reserve(codigos.size() + 3);
    l << QStringLiteral("<tr>") << apertura + seccion.toHtmlEscaped() + QStringLiteral("</td>");
    for (const QString& codigo : codigos)
        l << apertura + QStringLiteral("<img src=\"images/opg/") + codigo.toHtmlEscaped() + QStringLiteral(".jpg\"></td>");
    l << QStringLiteral("</tr>");
    return l;
}

// Records are read by index through `valor(r, c)`, not by moving a cursor. Odd indexes (1, 3, ...)
// get the "resaltada" style, so the first record is always "blanca". The three closing lines match
// `lineasCierre`.
void escribirReporte(Reporte& reporte, const TQuery& consulta) {
    const int filas = consulta.RecordCount();
    const int campos = consulta.FieldCount();
    QStringList codigos;
    for (int r = 0; r < filas; ++r) {
        codigos.clear();
        for (int c = 1; c < campos; ++c) codigos << consulta.valor(r, c).toString();
        for (const QString& linea : lineasFila(consulta.valor(r, 0).toString(), codigos, r % 2 == 1))
            reporte << linea;
        // Counts finished records, so the last call reports `filas` of `filas`.
        reporte.avance(r + 1, filas);
    }
    reporte << QStringLiteral("        </table>") << QStringLiteral("  </body>") << QStringLiteral("</html>");
}

// Columns A to P are sixteen: the section plus the fifteen winner fields. Row 1 carries the
// election band (B-D governor with 3 years, E-J deputies with 6, K-P councils with 6), row 2 the
// years, and data starts at row 3.
void llenarLibro(LibroExcel& libro, const TQuery& consulta) {
    libro.hoja(1).setNombre(nombreHoja());
    HojaExcel& hoja = libro.hoja(1);
    hoja.rango(QStringLiteral("A1:P1")).anchoColumna(10).centrarHorizontal();
    hoja.rango(QStringLiteral("A1:P2")).negrita();
    const int filas = consulta.RecordCount();
    // As designed, the font reaches three rows past the last section.
    hoja.rango(QStringLiteral("A1:P") + QString::number(filas + 6)).fuente(QStringLiteral("Arial Narrow")).centrarHorizontal();
    hoja.escribir(1, 2, QStringLiteral("Gobernador"));
    hoja.escribir(1, 5, QStringLiteral("Diputados"));
    hoja.escribir(1, 11, QStringLiteral("Ayuntamientos"));
    hoja.rango(QStringLiteral("B1:D1")).combinar();
    hoja.rango(QStringLiteral("E1:J1")).combinar();
    hoja.rango(QStringLiteral("K1:P1")).combinar();
    static const char* const titulos[] = {"Sección", "1997", "2003", "2009", "1997", "2000",
                                          "2003",    "2006", "2009", "2012", "1997", "2000",
                                          "2003",    "2006", "2009", "2012"};
    for (int c = 0; c < 16; ++c) hoja.escribir(2, c + 1, QString::fromUtf8(titulos[c]));

    const int campos = consulta.FieldCount();
    int r = 3;
    for (int f = 0; f < filas; ++f, ++r) {
        // The leading apostrophe makes the spreadsheet keep the section as text, so a value such
        // as "0123" keeps its zero.
        hoja.escribir(r, 1, QStringLiteral("'") + consulta.valor(f, 0).toString());
        for (int c = 1; c < campos; ++c) {
            bool entero = false;
            // Values that are not integers, and codes outside 0-20, leave the cell blank. Code 11
            // writes "N.D.".
            const int codigo = consulta.valor(f, c).toInt(&entero);
            const QString nombre = entero ? nombreGanador(codigo) : QString();
            if (!nombre.isEmpty()) hoja.escribir(r, c + 1, nombre);
        }
        libro.avance(f + 1, filas);
    }
}

// The same three closing lines that `escribirReporte` appends, for a caller that writes the rows
// itself.
QStringList lineasCierre() {
    return {QStringLiteral("        </table>"), QStringLiteral("  </body>"), QStringLiteral("</html>")};
}

}  // namespace opcion
