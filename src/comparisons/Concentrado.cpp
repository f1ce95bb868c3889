/*
 * Holds the fixed catalogue of concentrated tables for each election kind: table name, the fields
 * shown and the heading of each field. It also builds their query and report template path, and
 * writes an already-built grid of texts into the HTML report body or into workbook sheets.
 * Progress in both outputs is reported through avanceFila. prepararLibro must run before
 * exportarHoja, because it creates the sheets that exportarHoja addresses by number and names them
 * after the years.
 */
#include "comparisons/Concentrado.h"

#include "services/LibroExcel.h"
#include "services/Reporte.h"

namespace concentrado {

namespace {

// Converts each literal from UTF-8, so accented headings keep their characters.
QStringList lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Fields are given in the struct's order: year, table name, fields, headings.
TablaConcentrado tabla(int ano, const char* nombre, std::initializer_list<const char*> campos,
                       std::initializer_list<const char*> encabezados) {
    return {ano, QString::fromUtf8(nombre), lista(campos), lista(encabezados)};
}

}  // namespace

// Built once on first call. In every table, campos and encabezados have the same length, and
// heading i captions field i. Field names need not match heading texts ("acsc" is shown as "ASC",
// "cpv1" as "PRI-PVEM-NA"), so a new column needs an entry in both lists.
const QVector<TablaConcentrado>& tablas(catalogos::Eleccion eleccion) {
    static const QVector<TablaConcentrado> gobernador{
        tabla(1997, "Gobernador1997", {"nombre", "pan", "pri", "prd", "pt", "pvem", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "PT", "PVEM", "Total"}),
        tabla(2003, "Gobernador2003", {"nombre", "pan", "apt", "acsc", "pt", "c", "total"},
              {"Municipio", "PAN", "APT", "ASC", "PT", "C", "Total"}),
        tabla(2009, "Gobernador2009", {"nombre", "pan", "jpc", "prd", "c", "pt", "pvem", "total"},
              {"Municipio", "PAN", "JPC", "PRD", "C", "PT", "PVEM", "Total"}),
    };
    static const QVector<TablaConcentrado> diputados{
        tabla(1997, "diputados1997", {"nombre", "pan", "pri", "prd", "pt", "pvem", "total"},
              {"Distrito", "PAN", "PRI", "PRD", "PT", "PVEM", "Total"}),
        tabla(2000, "diputados2000", {"nombre", "pan", "pri", "prd", "av", "pvem", "total"},
              {"Distrito", "PAN", "PRI", "PRD", "APV", "PVEM", "Total"}),
        tabla(2003, "diputados2003", {"nombre", "pan", "apt", "prd", "pt", "c", "psn", "total"},
              {"Distrito", "PAN", "APT", "PRD", "PT", "C", "PSN", "Total"}),
        tabla(2006, "diputados2006", {"nombre", "pan", "am", "prd", "c", "pt", "na", "total"},
              {"Distrito", "PAN", "APM", "PRD", "C", "PT", "NA", "Total"}),
        tabla(2009, "diputados2009",
              {"nombre", "pan", "pri", "prd", "c", "na", "pt", "pvem", "jpc", "total"},
              {"Distrito", "PAN", "PRI", "PRD", "C", "NA", "PT", "PVEM", "JPC", "Total"}),
        tabla(2012, "diputados2012",
              {"nombre", "pan", "pri", "prd", "mc", "na", "pvem", "pt", "cpv1", "cpv2", "total"},
              {"Distrito", "PAN", "PRI", "PRD", "MC", "NA", "PVEM", "PT", "PRI-PVEM-NA", "PRI-PVEM",
               "Total"}),
    };
    static const QVector<TablaConcentrado> ayuntamientos{
        tabla(1997, "ayuntamientos1997", {"nombre", "pan", "pri", "prd", "pt", "pvem", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "PT", "PVEM", "Total"}),
        tabla(2000, "ayuntamientos2000",
              {"nombre", "pan", "pri", "prd", "pvem", "av", "amv", "amsjr", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "PVEM", "APV", "AMPV", "AMPSJR", "Total"}),
        tabla(2003, "ayuntamientos2003",
              {"nombre", "pan", "pri", "prd", "pt", "pvem", "c", "psn", "apt", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "PT", "PVEM", "C", "PSN", "APT", "Total"}),
        tabla(2006, "ayuntamientos2006",
              {"nombre", "pan", "pri", "prd", "pvem", "c", "pt", "na", "am", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "PVEM", "C", "PT", "NA", "APM", "Total"}),
        tabla(2009, "ayuntamientos2009",
              {"nombre", "pan", "pri", "prd", "c", "na", "pt", "pvem", "total"},
              {"Municipio", "PAN", "PRI", "PRD", "C", "NA", "PT", "PVEM", "Total"}),
        tabla(2012, "ayuntamientos2012",
              {"nombre", "pan", "pri", "prd", "mc", "na", "pvem", "pt", "cpv1", "cpv2", "cpv3",
               "total"},
              {"Municipio", "PAN", "PRI", "PRD", "MC", "NA", "PVEM", "PT", "PRI-PVEM-NA",
               "PRI-PVEM", "PRI-NA", "Total"}),
    };
    // Ayuntamientos falls out of the switch to the last return, as does any other value.
    switch (eleccion) {
        case catalogos::Eleccion::Gobernador: return gobernador;
        case catalogos::Eleccion::Diputados: return diputados;
        case catalogos::Eleccion::Ayuntamientos: break;
    }
    return ayuntamientos;
}

// The name is concatenated into the statement as it stands; "order by id" returns the rows in the
// order the table stores them.
QString sqlTabla(const QString& tabla) {
    return QStringLiteral("select * from ") + tabla + QStringLiteral(" order by id");
}

// The letter is picked by the enum's integer value, so the enum order must match "g", "d", "a".
// With letter "d" and year 2006 the path is "html\\headerConcentradod2006.txt".
QString plantillaReporte(catalogos::Eleccion eleccion, int ano) {
    static const char* const letras[] = {"g", "d", "a"};
    return QStringLiteral("html\\headerConcentrado") + QLatin1String(letras[int(eleccion)]) +
           QString::number(ano) + QStringLiteral(".txt");
}

// Nineteen rows: row 9 gives 100 * 9 / 18 = 50, and row 18 gives 100. The 64-bit product cannot
// overflow for large row numbers. Zero or one row returns 100, which avoids dividing by zero.
// qBound clamps a negative or out-of-range row into 0-100.
int avanceFila(int fila, int filas) {
    if (filas <= 1) return 100;
    return qBound(0, int(100LL * fila / (filas - 1)), 100);
}

void escribirCuerpoReporte(Reporte& reporte, const Filas& filas) {
    // Progress is reset before the first row and then advanced after each row is written.
    reporte.avance(0, 100);
    bool resaltada = true;
    for (int r = 0; r < filas.size(); ++r) {
        resaltada = !resaltada;
        const QString apertura = resaltada ? QStringLiteral("\t\t\t\t<td class=\"resaltada\">")
                                           : QStringLiteral("\t\t\t\t<td class=\"blanca\">");
        reporte << QStringLiteral("\t\t\t<tr>");
        // Cell texts are HTML-escaped, so stored text cannot break the table markup.
        for (const QString& celda : filas.at(r)) reporte << apertura + celda.toHtmlEscaped() + QStringLiteral("</td>");
        reporte.avance(avanceFila(r, int(filas.size())), 100);
        reporte << QStringLiteral("\t\t\t</tr>");
    }
    reporte << QStringLiteral("\t\t\t     </table>") << QStringLiteral("\t\t\t\t</div>")
            << QStringLiteral("  </body>") << QStringLiteral("</html>");
}

void prepararLibro(LibroExcel& libro, catalogos::Eleccion eleccion) {
    const QVector<int>& anos = catalogos::anos(eleccion);
    // Adds only the difference between the year count and the sheets already in the workbook.
    libro.agregarHojas(int(anos.size()) - libro.numeroHojas());
    for (int k = 1; k <= anos.size(); ++k) libro.hoja(k).setNombre(QString::number(anos.at(k - 1)));
    for (int k = 1; k <= anos.size(); ++k) {
        HojaExcel& hoja = libro.hoja(k);
        // Column widths and the bold, centred heading run only to column M. The widest table,
        // ayuntamientos2012, has 12 fields (A to L), so all columns are covered.
        hoja.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:M1")).anchoColumna(10);
        hoja.rango(QStringLiteral("A1:A1")).anchoColumna(18);
        hoja.rango(QStringLiteral("A1:M1")).centrarHorizontal().negrita();
    }
}

// Headings go to row 1 and grid row r goes to sheet row r + 2. The font and vertical centring are
// set first, over A1 to M(row count + 2). Progress is reset to 0 both before and after the rows.
void exportarHoja(LibroExcel& libro, int numeroHoja, const Filas& filas, const QStringList& encabezados) {
    HojaExcel& hoja = libro.hoja(numeroHoja);
    libro.avance(0, 100);
    const int ultima = int(filas.size()) + 2;
    hoja.rango(QStringLiteral("A1:M") + QString::number(ultima)).fuente(QStringLiteral("Arial Narrow")).centrarVertical();
    for (int c = 0; c < encabezados.size(); ++c) hoja.escribir(1, c + 1, encabezados.at(c));
    for (int r = 0; r < filas.size(); ++r) {
        const QStringList& fila = filas.at(r);
        for (int c = 0; c < fila.size(); ++c) hoja.escribir(r + 2, c + 1, fila.at(c));
        libro.avance(avanceFila(r, int(filas.size())), 100);
    }
    libro.avance(0, 100);
}

}  // namespace concentrado
