/*
 * Writes out what the atlas shows: an HTML page with its SVG map, one workbook sheet, a CSV file
 * and a GIS layer, all built from one `Vista`. The page, workbook and CSV take their columns from
 * `titulosTabla` plus the measure's name and "Clase", and each row from `celdasTabla` plus
 * `valorYClase`, so their column order is the same. `escribirPagina` writes the SVG file first and
 * then emits the page body into the report. `escribirCapa` works from the outlines rather than the
 * rows, and runs its writing through `espera::aparte`.
 */
#include "maps/AtlasArchivos.h"

#include "data/EsperaServidor.h"
#include "maps/AtlasDibujo.h"
#include "services/CapaMapa.h"
#include "services/CapaGeografica.h"
#include "services/Csv.h"
#include "services/Escritura.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"

namespace atlas {

namespace {

// The list is indexed by the integer value of `catalogos::Eleccion`, so its order follows that
// enum's order.
QString nombreEleccion(catalogos::Eleccion e) {
    static const QStringList nombres{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                     QStringLiteral("Ayuntamientos")};
    return nombres.at(int(e));
}

// The measure's value and class of a row, "" where it has none.
QStringList valorYClase(const Fila& f, const Vista& v) {
    // This always returns exactly two cells, even without a value, so a row stays aligned under
    // the two captions appended after `titulosTabla`.
    if (!tieneValor(f, v.medida)) return {QString(), QStringLiteral("Sin datos")};
    const double x = valor(f, v.medida);
    // The class text comes from `value`, which gives an empty string if the class index has no
    // text. For example, with breaks {0, 5}, a value of 3 falls in class 1, because 0 <= 3 < 5.
    return {numero(x), v.escala.textos.value(v.escala.clase(x))};
}

}  // namespace

// The compared year is added only for the swing, and the party only for the measures that use one.
// For example, the margin over "ALMENARA" gives "Margen (puntos), Diputados 2012, ALMENARA".
QString titulo(const Vista& v) {
    const Consulta& c = v.consulta;
    QString t = nombreMedida(v.medida) + QStringLiteral(", ") + nombreEleccion(c.eleccion) + QLatin1Char(' ') +
                QString::number(c.ano);
    if (usaSegundoAno(v.medida)) t += QStringLiteral(" contra ") + QString::number(c.anoComparado);
    if (usaPartido(v.medida)) t += QStringLiteral(", ") + catalogos::partido(c.eleccion, c.partido);
    return t + QStringLiteral(", ") + v.area;
}

// Each section's tooltip is keyed by its number, and a repeated section keeps the last summary.
// The SVG is drawn 900 units wide in the program's html folder. The page refers to it by its bare
// file name, so the page has to be written beside it.
void escribirPagina(Reporte& reporte, const Vista& v) {
    QHash<QString, QString> titulos;
    for (const Fila& f : v.filas) titulos.insert(f.seccion, resumen(f, v.consulta));
    escribirArchivo(rutaPrograma(archivoMapa()), svg(v.geometria, colores(v.filas, v.escala, v.consulta.eleccion), 900, titulos));

    reporte << QStringLiteral("<div id=\"title\">Atlas Electoral: ") + titulo(v).toHtmlEscaped() + QStringLiteral("</div>")
            << QStringLiteral("<div class=\"mapa\"><img src=\"RE_ATLAS.svg\" alt=\"Mapa de secciones: ") +
                   titulo(v).toHtmlEscaped() + QStringLiteral("\"></div>");
    // The legend: a swatch per class.
    reporte << QStringLiteral("<table class=\"reporte leyenda\"><caption>") + nombreMedida(v.medida).toHtmlEscaped() +
                   QStringLiteral("</caption>");
    // There is one legend row per class text, taking the colour with the same index, followed by a
    // fixed "Sin datos" row in the colour used for sections without data.
    for (int k = 0; k < v.escala.textos.size(); ++k)
        reporte << QStringLiteral("<tr><td style=\"background:%1;width:2em\"></td><td>%2</td></tr>")
                       .arg(v.escala.colores.value(k).name(), v.escala.textos.at(k).toHtmlEscaped());
    reporte << QStringLiteral("<tr><td style=\"background:%1;width:2em\"></td><td>Sin datos</td></tr>")
                   .arg(colorSinDatos().name())
            << QStringLiteral("</table>");
    // The map colours each section by its winner, so the ramp swatches alone do not explain the
    // map's colours.
    if (v.medida == Medida::Margen)
        reporte << QStringLiteral("<p>Cada secci&oacute;n lleva el color de su ganador, m&aacute;s intenso cuanto mayor "
                                  "es el margen.</p>");

    QStringList titulosTab = titulosTabla(v.consulta);
    titulosTab << nombreMedida(v.medida) << QStringLiteral("Clase");
    QString cabeza = QStringLiteral("<table class=\"reporte\"><thead><tr>");
    for (const QString& t : titulosTab) cabeza += QStringLiteral("<th>") + t.toHtmlEscaped() + QStringLiteral("</th>");
    reporte << cabeza + QStringLiteral("</tr></thead><tbody>");
    int hechas = 0;
    for (const Fila& f : v.filas) {
        QString fila = QStringLiteral("<tr>");
        for (const QString& c : celdasTabla(f, v.consulta) + valorYClase(f, v))
            fila += QStringLiteral("<td>") + c.toHtmlEscaped() + QStringLiteral("</td>");
        reporte << fila + QStringLiteral("</tr>");
        reporte.avance(++hechas, v.filas.size());
    }
    // Closes the body and the document. Their opening tags come before this function's output.
    reporte << QStringLiteral("</tbody></table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
}

// Rows 1 and 2 (the title and the captions) are bold, the title is merged across every column, and
// sections start at row 3. Column 1 is 9 wide, column 2 is 16 wide, and every other column is 14
// wide.
void llenarLibro(LibroExcel& libro, const Vista& v) {
    HojaExcel& h = libro.hoja(1);
    h.setNombre(QStringLiteral("Atlas Electoral"));
    QStringList titulosTab = titulosTabla(v.consulta);
    titulosTab << nombreMedida(v.medida) << QStringLiteral("Clase");
    const int columnas = int(titulosTab.size());
    h.rango(1, 1, 2, columnas).negrita();
    h.rango(1, 1, 1, columnas).combinar();
    h.rango(1, 1, 1, 1).anchoColumna(9);
    h.rango(1, 2, 1, 2).anchoColumna(16);
    h.rango(1, 3, 1, columnas).anchoColumna(14);
    h.escribirTexto(1, 1, QStringLiteral("Atlas Electoral: ") + titulo(v));
    for (int c = 0; c < columnas; ++c) h.escribirTexto(2, c + 1, titulosTab.at(c));
    int fila = 3;
    for (const Fila& f : v.filas) {
        const QStringList celdas = celdasTabla(f, v.consulta) + valorYClase(f, v);
        for (int c = 0; c < celdas.size(); ++c) {
            const QString& t = celdas.at(c);
            // These positions depend on the column order of `titulosTabla` and must follow it if
            // that order changes. The last cell is the class text. Any other non-empty cell is
            // stored as a number, parsed from its "." decimal; empty cells are left blank.
            if (c == 0 || c == 1 || c == 3 || c == 4 || c == celdas.size() - 1)
                h.escribirTexto(fila, c + 1, t);  // sections keep their zeros; names stay text
            else if (!t.isEmpty())
                h.escribirValor(fila, c + 1, t.toDouble());
        }
        // The total counts the two header rows plus one. With 10 sections, the last call is
        // `avance(13, 13)`.
        libro.avance(++fila, v.filas.size() + 3);
    }
}

void escribirCsv(const QString& ruta, const Vista& v) {
    EscritorCsv csv(ruta);
    csv.fila(titulosTabla(v.consulta) << nombreMedida(v.medida) << QStringLiteral("Clase"));
    for (const Fila& f : v.filas) csv.fila(celdasTabla(f, v.consulta) + valorYClase(f, v));
    csv.terminar();
}

// Each element's value list must match `campos` in count (17) and in order, both for a section
// with a row and for an outline without one.
void escribirCapa(const QString& ruta, const Vista& v) {
    using capas::Tipo;
    const QVector<capas::Campo> campos{
        {QStringLiteral("seccion"), Tipo::Texto},        {QStringLiteral("municipio"), Tipo::Entero},
        {QStringLiteral("nombre_municipio"), Tipo::Texto}, {QStringLiteral("distrito"), Tipo::Entero},
        {QStringLiteral("ganador"), Tipo::Texto},        {QStringLiteral("segundo"), Tipo::Texto},
        {QStringLiteral("margen_puntos"), Tipo::Real},   {QStringLiteral("participacion"), Tipo::Real},
        {QStringLiteral("porcentaje_partido"), Tipo::Real}, {QStringLiteral("porcentaje_comparado"), Tipo::Real},
        {QStringLiteral("cambio_puntos"), Tipo::Real},   {QStringLiteral("volatilidad"), Tipo::Real},
        {QStringLiteral("rentabilidad"), Tipo::Real},    {QStringLiteral("medida"), Tipo::Texto},
        {QStringLiteral("valor"), Tipo::Real},           {QStringLiteral("clase"), Tipo::Texto},
        {QStringLiteral("color"), Tipo::Texto}};
    const auto metadatos = capa_mapa::metadatosCartografia();
    // Everything read: the file is written aside, while the window paints.
    espera::aparte([&] {
        EscritorCapas gis(ruta, EscritorCapas::formatoDe(ruta));
        gis.capa(QStringLiteral("atlas_secciones"), QStringLiteral("Atlas Electoral: ") + titulo(v), campos,
                 metadatos);
        // Maps each section to its row index; if a section repeats, the last row wins.
        QHash<QString, int> porSeccion;
        for (int i = 0; i < v.filas.size(); ++i) porSeccion.insert(v.filas.at(i).seccion, i);
        const QVariant nulo;
        // A figure that is absent becomes a null attribute rather than 0, so GIS tools show it as
        // missing.
        const auto si = [&](bool hay, double x) { return hay ? QVariant(x) : nulo; };
        // Only sections that have an outline are written. An outline with no row keeps its
        // geographic fields from the outline and gets "Sin datos" with the no-data colour.
        for (const Forma& forma : v.geometria.formas()) {
            const int i = porSeccion.value(forma.seccion, -1);
            if (i < 0) {
                gis.elemento(forma.wkb, {forma.seccion, forma.municipio, catalogos::municipio(forma.municipio),
                                         forma.distrito, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
                                         nombreMedida(v.medida), nulo, QStringLiteral("Sin datos"), colorSinDatos().name()});
                continue;
            }
            const Fila& f = v.filas.at(i);
            const bool hay = tieneValor(f, v.medida);
            gis.elemento(forma.wkb,
                         {f.seccion, f.municipio, catalogos::municipio(f.municipio), f.distrito,
                          f.ganador > 0 ? QVariant(catalogos::partido(v.consulta.eleccion, f.ganador)) : nulo,
                          f.segundo > 0 ? QVariant(catalogos::partido(v.consulta.eleccion, f.segundo)) : nulo,
                          si(f.ganador > 0, f.margen()), si(f.lista > 0, f.participacion()),
                          si(f.hayPartido, f.porcentajePartido), si(f.hayComparado, f.porcentajeComparado),
                          si(f.hayPartido && f.hayComparado, f.cambio()), si(f.hayIndicadores, f.volatilidad),
                          si(f.hayIndicadores, f.rentabilidad), nombreMedida(v.medida), si(hay, valor(f, v.medida)),
                          valorYClase(f, v).at(1), colorDe(f, v.escala, v.consulta.eleccion).name()});
        }
        // Finishes the file once every outline has been added.
        gis.terminar();
    });
}

}  // namespace atlas
