/*
 * Compares the winners of each section in two years of one election kind within a zone, then turns
 * the comparison into map figures, a map data file, an HTML page and a workbook. leerGanadores
 * reads both years with one ordered statement and picks each section's winner and margin; comparar
 * sorts the sections into changed, unchanged and without data and counts each party-to-party
 * change; analizar runs the two in that order. Every output function reads only the Analisis that
 * comparar builds. The grid helpers (titulosCambios, filasCambios, filasPares) feed both the page
 * and the workbook, so a column added there shows in both.
 */
#include "maps/Cambiaron.h"

#include <QMap>
#include <algorithm>

#include "data/TQuery.h"
#include "services/ArchivoDatosMapa.h"
#include "services/CapaMapa.h"
#include "maps/Ganadas.h"
#include "services/Colores.h"
#include "services/Margen.h"
#include "services/LibroExcel.h"
#include "services/Progreso.h"
#include "services/Reporte.h"
#include "services/Zonas.h"

namespace cambiaron {

namespace {

// The labels of the two closing rows of the pairs grid; kSinCambio is also the legend label of the
// grey class in the map data file.
const QString kSinCambio = QStringLiteral("Sin cambio");
const QString kSinDatos = QStringLiteral("Sin datos");
// The colour of the class that escribirDatosMapa gives to sections whose winner did not change.
const QColor kGrisSinCambio(0xC8, 0xC8, 0xC8);

// value() gives an empty name when `zona` is not among the titles, so an unknown zone prints blank
// rather than failing.
QString nombreZona(int zona) { return zonas::titulos().value(zona); }

// The key under which comparar counts a change, e.g. parties 1 and 2 give "PAN → PRI" when the
// catalog has those acronyms; the map keyed by it orders ties by this text.
QString textoPar(catalogos::Eleccion eleccion, const Cambio& c) {
    return siglaPartido(eleccion, c.antes.partido) + QStringLiteral(" → ") + siglaPartido(eleccion, c.despues.partido);
}

// The value is HTML-escaped, so acronyms or zone names with "&" or "<" print literally.
QString celda(const QString& valor) {
    return QStringLiteral("   <td align=\"center\"><span class=\"style3\">") + valor.toHtmlEscaped() +
           QStringLiteral("</span></td>");
}

QString encabezado(const QString& texto) {
    return QStringLiteral("   <th align=\"center\" bgcolor=\"#FFFFFF\" scope=\"col\"><span class=\"style1\">") +
           texto.toHtmlEscaped() + QStringLiteral("</span></th>");
}

void filaDePagina(Reporte& reporte, const QStringList& celdas) {
    reporte << QStringLiteral(" <tr>");
    for (const QString& c : celdas) reporte << celda(c);
    reporte << QStringLiteral(" </tr>");
}

// The parties that won a changed section, by party number.
QVector<int> partidosNuevos(const Analisis& a) {
    QVector<int> partidos;
    for (const Cambio& c : a.cambios)
        if (!partidos.contains(c.despues.partido)) partidos.append(c.despues.partido);
    std::sort(partidos.begin(), partidos.end());
    return partidos;
}

// QColor::name() gives "#rrggbb"; dropping the '#' and upper-casing gives the form the data file
// takes, e.g. kGrisSinCambio becomes "0xC8C8C8".
QString textoColor(const QColor& color) { return QStringLiteral("0x") + color.name().mid(1).toUpper(); }

}  // namespace

// A party number the catalog does not name still prints, as its number: party 9 outside the list
// gives "9".
QString siglaPartido(catalogos::Eleccion eleccion, int partido) {
    const QString sigla = catalogos::partido(eleccion, partido);
    return sigla.isEmpty() ? QString::number(partido) : sigla;
}

// Only changed sections fill all five fields; "Sin cambio" and "Sin datos" sections carry just the
// first field, the change. The values are keyed by capa_mapa::claveSeccion so they match the keys
// of the map's sections.
FigurasMapa figuras(const Analisis& a) {
    FigurasMapa f;
    f.campos = {{QStringLiteral("cambio"), capas::Tipo::Texto},
                {QStringLiteral("ganador_antes"), capas::Tipo::Texto},
                {QStringLiteral("margen_antes"), capas::Tipo::Real},
                {QStringLiteral("ganador_despues"), capas::Tipo::Texto},
                {QStringLiteral("margen_despues"), capas::Tipo::Real}};
    f.metadatos = {{QStringLiteral("eleccion"), catalogos::eleccionesMayusculas().value(int(a.eleccion))},
                   {QStringLiteral("ano_antes"), a.anoAntes},
                   {QStringLiteral("ano_despues"), a.anoDespues},
                   {QStringLiteral("zona"), nombreZona(a.zona)}};
    for (const Cambio& c : a.cambios)
        f.valores.insert(capa_mapa::claveSeccion(c.seccion),
                         {QStringLiteral("Cambió"), siglaPartido(a.eleccion, c.antes.partido), c.antes.margen,
                          siglaPartido(a.eleccion, c.despues.partido), c.despues.margen});
    for (const QString& s : a.sinCambio) f.valores.insert(capa_mapa::claveSeccion(s), {QStringLiteral("Sin cambio")});
    for (const QString& s : a.sinDatos) f.valores.insert(capa_mapa::claveSeccion(s), {QStringLiteral("Sin datos")});
    return f;
}

std::pair<Ganadores, Ganadores> leerGanadores(TQuery& q, catalogos::Eleccion eleccion, int zona, int anoAntes,
                                              int anoDespues) {
    // Each section's rows of both years, by year; in a year the flagged
    // winner first, then by share.
    const QString filtro = ganadas::filtroArea(zona - 1);
    // Ordering by year first makes each year one contiguous block, and inside a section "gano
    // desc, porcentaje desc" puts the flagged winner first and the best of the others right after
    // it, which is the runner-up that the margin needs.
    q.abrir(QStringLiteral("select ano, seccion, partido, porcentaje, gano from ") + catalogos::tablaResultados(eleccion) +
                QStringLiteral(" where seccion<>'Total' and ano in (%1,%2)").arg(anoAntes).arg(anoDespues) +
                (filtro.isEmpty() ? QString() : QStringLiteral(" and") + filtro) +
                QStringLiteral(" order by ano, seccion, gano desc, porcentaje desc, partido"));
    const int cAno = q.columna(QStringLiteral("ano")), cSeccion = q.columna(QStringLiteral("seccion"));
    const int cPartido = q.columna(QStringLiteral("partido")), cPorcentaje = q.columna(QStringLiteral("porcentaje"));
    const int cGano = q.columna(QStringLiteral("gano"));
    // Finds the year's block by scanning: a year with no rows leaves `desde` at the end, the block
    // empty and the map empty.
    auto delAno = [&](int ano) {
        int desde = 0;
        while (desde < q.RecordCount() && q.valor(desde, cAno).toInt() != ano) ++desde;
        int hasta = desde;
        while (hasta < q.RecordCount() && q.valor(hasta, cAno).toInt() == ano) ++hasta;
        Ganadores ganadores;
        // Each pass handles the run of one section's rows and advances `r` past all of them.
        for (int r = desde; r < hasta;) {
            const QString seccion = q.valor(r, cSeccion).toString();
            Ganador g;
            // Because flagged rows sort first, a first row without the flag means no row of the
            // section is flagged; the section then keeps party 0 and margin 0.
            if (q.valor(r, cGano).toInt() == 1) {
                g.partido = q.valor(r, cPartido).toInt();
                // A section with a single row is measured against a runner-up share of 0.
                const bool haySegundo = r + 1 < hasta && q.valor(r + 1, cSeccion).toString() == seccion;
                g.margen = margen::puntos(q.valor(r, cPorcentaje).toDouble(),
                                          haySegundo ? q.valor(r + 1, cPorcentaje).toDouble() : 0.0);
            }
            ganadores.insert(seccion, g);
            while (r < hasta && q.valor(r, cSeccion).toString() == seccion) ++r;
        }
        return ganadores;
    };
    // Both years are taken from the same open result before `q` is closed, since delAno reads its
    // rows by index.
    std::pair<Ganadores, Ganadores> ambos{delAno(anoAntes), delAno(anoDespues)};
    q.Close();
    return ambos;
}

Analisis comparar(catalogos::Eleccion eleccion, int zona, int anoAntes, const Ganadores& antes, int anoDespues,
                  const Ganadores& despues) {
    Analisis a;
    a.eleccion = eleccion;
    a.zona = zona;
    a.anoAntes = anoAntes;
    a.anoDespues = anoDespues;
    // Counting in a QMap yields the pairs in text order; the stable sort by count below keeps that
    // order among equal counts, giving the "most sections first, then by text" order.
    QMap<QString, int> pares;
    // Walks the first year's sections in key order, so `cambios` and `sinCambio` come out by
    // section. Example: antes {0101: 1, 0102: 2, 0103: 0}, despues {0101: 2, 0102: 2, 0104: 1}
    // give cambios [0101], sinCambio [0102], sinDatos [0103, 0104].
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const auto luego = despues.constFind(it.key());
        // A section missing from the second year, or with party 0 in either year, is neither a
        // change nor unchanged.
        if (luego == despues.cend() || luego->partido == 0 || it->partido == 0) {
            a.sinDatos << it.key();
            continue;
        }
        if (luego->partido == it->partido) {
            a.sinCambio << it.key();
            continue;
        }
        a.cambios.append({it.key(), *it, *luego});
        ++pares[textoPar(eleccion, a.cambios.last())];
    }
    // Sections that appear only in the second year are added after the loop, out of order, hence
    // the sort of `sinDatos` that follows.
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        if (!antes.contains(it.key())) a.sinDatos << it.key();
    std::sort(a.sinDatos.begin(), a.sinDatos.end());
    for (auto it = pares.cbegin(); it != pares.cend(); ++it) a.pares.append({it.key(), it.value()});
    std::stable_sort(a.pares.begin(), a.pares.end(),
                     [](const Par& x, const Par& y) { return x.secciones > y.secciones; });
    return a;
}

Analisis analizar(TQuery& q, catalogos::Eleccion eleccion, int zona, int anoAntes, int anoDespues,
                  Progreso* progreso) {
    // The progress moves once, after the single read; the comparison works in memory.
    Avance avance(progreso);
    const auto [antes, despues] = leerGanadores(q, eleccion, zona, anoAntes, anoDespues);
    avance(1, 1);
    return comparar(eleccion, zona, anoAntes, antes, anoDespues, despues);
}

QStringList titulosCambios(const Analisis& a) {
    return {QStringLiteral("Sección"), QStringLiteral("Municipio/Distrito"), QStringLiteral("De"), QStringLiteral("A"),
            margen::titulo(QString::number(a.anoAntes)), margen::titulo(QString::number(a.anoDespues))};
}

// One row per change, in the order of `cambios`; the zone's name repeats on every row so each row
// stands alone when copied.
QVector<QStringList> filasCambios(const Analisis& a) {
    QVector<QStringList> filas;
    for (const Cambio& c : a.cambios)
        filas.append({c.seccion, nombreZona(a.zona), siglaPartido(a.eleccion, c.antes.partido),
                      siglaPartido(a.eleccion, c.despues.partido), margen::texto(c.antes.margen),
                      margen::texto(c.despues.margen)});
    return filas;
}

QStringList titulosPares() { return {QStringLiteral("De → A"), QStringLiteral("Secciones")}; }

// Appending the two closing rows makes the counts add up to every section seen in either year.
QVector<QStringList> filasPares(const Analisis& a) {
    QVector<QStringList> filas;
    for (const Par& p : a.pares) filas.append({p.texto, QString::number(p.secciones)});
    filas.append({kSinCambio, QString::number(a.sinCambio.size())});
    filas.append({kSinDatos, QString::number(a.sinDatos.size())});
    return filas;
}

QString textoTotales(const Analisis& a) {
    return QStringLiteral("Secciones que cambiaron: %1 | Sin cambio: %2 | Sin datos: %3")
        .arg(a.cambios.size())
        .arg(a.sinCambio.size())
        .arg(a.sinDatos.size());
}

QString titulo(const Analisis& a) {
    return catalogos::eleccionesMayusculas().value(int(a.eleccion)) + QLatin1Char(' ') + QString::number(a.anoAntes) +
           QStringLiteral(" a ") + QString::number(a.anoDespues) + QStringLiteral(" - ") + nombreZona(a.zona);
}

// Zero-based, like the area filter in leerGanadores.
QString pelicula(int zona) { return ganadas::peliculaArea(zona - 1); }

void escribirDatosMapa(ArchivoDatosMapa& datos, const Analisis& a) {
    // Cleared first, so a data object used for an earlier analysis carries nothing over.
    datos.Clear();
    datos.Add(QStringLiteral("<datos>"));
    const QVector<int> partidos = partidosNuevos(a);
    QStringList etiquetas;
    // Classes c1..cN are the new winners in party-number order and c(N+1) is grey; the legend
    // labels follow the same order. Example: new winners 1 and 3 give c1 party 1, c2 party 3, c3
    // grey.
    for (int i = 0; i < partidos.size(); ++i) {
        datos.AddElemento(QStringLiteral("c%1").arg(i + 1), textoColor(colorPartido(siglaPartido(a.eleccion, partidos[i]))));
        etiquetas << siglaPartido(a.eleccion, partidos[i]);
    }
    datos.AddElemento(QStringLiteral("c%1").arg(partidos.size() + 1), textoColor(kGrisSinCambio));
    etiquetas << kSinCambio;
    datos.AddElemento(QStringLiteral("titulo"), catalogos::eleccionesMayusculas().value(int(a.eleccion)) +
                                                    QLatin1Char(' ') + QString::number(a.anoAntes) +
                                                    QStringLiteral(" a ") + QString::number(a.anoDespues));
    datos.AddElemento(QStringLiteral("municipio"), nombreZona(a.zona));
    datos.AddElemento(QStringLiteral("leyenda"), etiquetas.join(QLatin1Char('|')));
    // indexOf always finds the party, since partidosNuevos was built from these same changes; the
    // section is written with the class number as text.
    for (const Cambio& c : a.cambios)
        datos.AddSeccion(c.seccion, QString::number(partidos.indexOf(c.despues.partido) + 1));
    const QString claseSinCambio = QString::number(partidos.size() + 1);
    for (const QString& seccion : a.sinCambio) datos.AddSeccion(seccion, claseSinCambio);
    datos.Add(QStringLiteral("</datos>"));
}

void escribirReporte(Reporte& reporte, const Analisis& a) {
    // The title goes in first; the template is expected to have opened the changes table and its
    // head, which the caption row below completes.
    reporte.reemplazar(QLatin1String(kMarcaTitulo), titulo(a).toHtmlEscaped());
    const QVector<QStringList> filas = filasCambios(a);
    reporte << QStringLiteral(" <tr>");
    for (const QString& t : titulosCambios(a)) reporte << encabezado(t);
    reporte << QStringLiteral(" </tr>") << QStringLiteral(" </thead>") << QStringLiteral(" <tbody>");
    // Progress moves per changes row; the pairs table is short and moves no progress.
    for (int i = 0; i < filas.size(); ++i) {
        filaDePagina(reporte, filas[i]);
        reporte.avance(i + 1, filas.size());
    }
    // Closes the changes table and opens a second, half-width table for the pairs.
    reporte << QStringLiteral(" </tbody>") << QStringLiteral("</table>")
            << QStringLiteral("<table border=\"1\" width=\"50%\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">")
            << QStringLiteral(" <thead>") << QStringLiteral(" <tr>");
    for (const QString& t : titulosPares()) reporte << encabezado(t);
    reporte << QStringLiteral(" </tr>") << QStringLiteral(" </thead>") << QStringLiteral(" <tbody>");
    for (const QStringList& fila : filasPares(a)) filaDePagina(reporte, fila);
    reporte << QStringLiteral(" </tbody>") << QStringLiteral("</table>") << QStringLiteral("</body>")
            << QStringLiteral("</html>");
}

void llenarLibro(LibroExcel& libro, const Analisis& a) {
    HojaExcel& hoja = libro.hoja(1);
    hoja.setNombre(nombreHoja());
    // The workbook is written from the top down: widths and the first column's
    // centring over every row are laid before the rows.
    const int filaPares = 3 + int(a.cambios.size()) + 1;
    const QVector<QStringList> pares = filasPares(a);
    // The last pair row: with the pairs caption on row 7 and 4 pair rows, row 11.
    const int ultimaFila = filaPares + int(pares.size());
    hoja.rango(QStringLiteral("A1:A1"), QStringLiteral("B1:B1")).anchoColumna(20);
    hoja.rango(QStringLiteral("C1:D1")).anchoColumna(13);
    // Wide enough for "Margen (puntos) 2009".
    hoja.rango(QStringLiteral("E1:F1")).anchoColumna(22);
    // Centres column A from the first data row through the last pair row.
    hoja.rango(3, 1, ultimaFila, 1).centrarHorizontal();
    hoja.escribir(1, 1, titulo(a));
    hoja.rango(QStringLiteral("A1:F1")).combinar().negrita().centrarHorizontal();
    const QStringList titulos = titulosCambios(a);
    for (int c = 0; c < titulos.size(); ++c) hoja.escribir(2, c + 1, titulos[c]);
    hoja.rango(QStringLiteral("A2:F2")).negrita().centrarHorizontal();
    int fila = 3;
    for (const Cambio& c : a.cambios) {
        // The leading apostrophe makes the spreadsheet keep the section as text, so "0123" keeps
        // its zero.
        hoja.escribir(fila, 1, QLatin1Char('\'') + c.seccion);
        hoja.escribir(fila, 2, nombreZona(a.zona));
        hoja.escribir(fila, 3, siglaPartido(a.eleccion, c.antes.partido));
        hoja.escribir(fila, 4, siglaPartido(a.eleccion, c.despues.partido));
        hoja.escribir(fila, 5, margen::texto(c.antes.margen));
        hoja.escribir(fila, 6, margen::texto(c.despues.margen));
        // fila - 2 counts changes from 1, so the last change reports cambios.size() of
        // cambios.size().
        libro.avance(fila - 2, a.cambios.size());
        ++fila;
    }
    // Jumps over the blank row left after the changes.
    fila = filaPares;
    const QStringList titulosDePares = titulosPares();
    hoja.escribir(fila, 1, titulosDePares[0]);
    hoja.escribir(fila, 2, titulosDePares[1]);
    hoja.rango(fila, 1, fila, 2).negrita();
    for (const QStringList& p : pares) {
        ++fila;
        hoja.escribir(fila, 1, p.at(0));
        hoja.escribir(fila, 2, p.at(1));
    }
}

}  // namespace cambiaron
