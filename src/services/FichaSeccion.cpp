/*
 * Builds a section's HTML sheet into a Reporte. `escribirFicha` first opens the deputies' results
 * to check that the section exists and to take its municipality and district, inlines the style
 * sheet, then writes the contests, the volatility table, census and roll figures, places and the
 * embedded map in that order, every part reopening one shared TQuery. `contiendas` groups result
 * rows by year and picks winner and runner-up, so it needs the rows ordered by year, as
 * `sqlResultados` orders them. `abrir` names the output file from the section and returns what
 * `Reporte::terminar` gives.
 */
#include "services/FichaSeccion.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "services/Cartografia.h"
#include "services/Formato.h"
#include "services/Margen.h"
#include "services/Programa.h"
#include "services/Reporte.h"

using catalogos::Eleccion;

namespace ficha {

namespace {

// The kinds in the order the sheet lists them.
const Eleccion kElecciones[] = {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos};

QString nombreEleccion(Eleccion e) {
    static const QStringList nombres{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                     QStringLiteral("Ayuntamientos")};
    // Indexed by `int(e)`, as `letra` is, so both lists follow the enum's values.
    return nombres.at(int(e));
}

// The letter of a kind in the fields of `analisis` (volatilidadg, rd3, ...).
QChar letra(Eleccion e) { return QStringLiteral("gda").at(int(e)); }

// Texts are placed as they are, so callers escape them: celdas({"a", "b"}, "th") gives
// "<tr><th>a</th><th>b</th></tr>".
QString celdas(const QStringList& textos, const QString& etiqueta = QStringLiteral("td")) {
    QString fila = QStringLiteral("<tr>");
    for (const QString& t : textos) fila += QStringLiteral("<%1>%2</%1>").arg(etiqueta, t);
    return fila + QStringLiteral("</tr>");
}

QString conteo(qlonglong n) { return FormatFloat(mascaras::Conteo, double(n)); }
QString decimal(double x) { return FormatFloat(mascaras::Decimal, x); }
QString porcentaje(double x) { return FormatFloat(mascaras::Porcentaje, x); }

// The names of the open statement's first column joined with ", ", escaped.
QString lista(const TQuery& q) {
    QStringList nombres;
    // Only the first column is read, from every row.
    for (int r = 0; r < q.RecordCount(); ++r) nombres << q.valor(r, 0).toString().toHtmlEscaped();
    // A statement with no rows reads as "Sin registro".
    return nombres.isEmpty() ? QStringLiteral("Sin registro") : nombres.join(QStringLiteral(", "));
}

void escribirContiendas(Reporte& reporte, TQuery& q, const QString& seccion) {
    reporte << QStringLiteral("<table class=\"ficha\">")
            << QStringLiteral("<caption>Ganador, margen y participaci&oacute;n por elecci&oacute;n</caption>")
            << celdas({QStringLiteral("Elecci&oacute;n"), QStringLiteral("A&ntilde;o"), QStringLiteral("Ganador"),
                       QStringLiteral("%"), QStringLiteral("Segundo lugar"), QStringLiteral("%"),
                       margen::titulo(), QStringLiteral("Lista nominal"),
                       QStringLiteral("Votaci&oacute;n emitida"), QStringLiteral("Participaci&oacute;n")},
                      QStringLiteral("th"));
    for (Eleccion e : kElecciones) {
        // The query is reopened for each kind; each year found becomes one table row.
        q.abrir(sqlResultados(e), {seccion});
        for (const Contienda& c : contiendas(e, q))
            reporte << celdas({nombreEleccion(e), QString::number(c.ano), c.ganador, porcentaje(c.porcentajeGanador),
                               c.segundo, porcentaje(c.porcentajeSegundo), margen::texto(c.margen), conteo(c.lista),
                               conteo(c.emitidos), porcentaje(c.participacion)});
    }
    reporte << QStringLiteral("</table>");
}

void escribirIndicadores(Reporte& reporte, TQuery& q, const QString& seccion) {
    q.abrir(QStringLiteral("select * from analisis where seccion=?"), {seccion});
    // A section without an analysis row shows every indicator as zero rather than failing.
    const bool hay = !q.IsEmpty();
    auto campo = [&](const QString& nombre) { return hay ? q.FieldByName(nombre).AsFloat() : 0.0; };

    reporte << QStringLiteral("<table class=\"ficha\">")
            << QStringLiteral("<caption>Volatilidad y rentabilidad por partido</caption>");
    QStringList titulos{QStringLiteral("Elecci&oacute;n"), QStringLiteral("Volatilidad")};
    // The column count comes from the deputies' parties; a kind with fewer parties gets empty
    // cells, and parties past that count are not shown.
    const int partidos = int(catalogos::partidos(Eleccion::Diputados).size());
    for (int p = 1; p <= partidos; ++p) titulos << QStringLiteral("Partido %1").arg(p);
    reporte << celdas(titulos, QStringLiteral("th"));
    for (Eleccion e : kElecciones) {
        // Field names come from `letra`: for the kind whose letter is 'd', volatility reads
        // "volatilidadd" and party 3 reads "rd3".
        QStringList fila{nombreEleccion(e), porcentaje(campo(QStringLiteral("volatilidad") + letra(e)))};
        const QStringList& nombres = catalogos::partidos(e);
        for (int p = 1; p <= partidos; ++p)
            fila << (p <= nombres.size()
                         ? nombres.at(p - 1).toHtmlEscaped() + QStringLiteral(": ") +
                               decimal(campo(QStringLiteral("r%1%2").arg(letra(e)).arg(p)))
                         : QString());
        reporte << celdas(fila);
    }
    reporte << QStringLiteral("</table>");
}

void escribirPoblacion(Reporte& reporte, TQuery& q, const QString& seccion) {
    QStringList filas;
    q.abrir(QStringLiteral("select Pob_tot, sexo_1, sexo_2 from geopoblacion where seccion=?"), {seccion});
    // Census rows appear only when the section has a census record.
    if (!q.IsEmpty())
        filas << celdas({QStringLiteral("Poblaci&oacute;n (censo 2010)"), conteo(q.FieldByName(QStringLiteral("Pob_tot")).AsInteger()),
                         QStringLiteral("Hombres ") + conteo(q.FieldByName(QStringLiteral("sexo_1")).AsInteger()) +
                             QStringLiteral(", mujeres ") + conteo(q.FieldByName(QStringLiteral("sexo_2")).AsInteger())});
    q.abrir(QStringLiteral("select tviviendas from geovivienda where seccion=?"), {seccion});
    if (!q.IsEmpty())
        filas << celdas({QStringLiteral("Viviendas (censo 2010)"), conteo(q.FieldByName(QStringLiteral("tviviendas")).AsInteger()),
                         QString()});
    // count(*) always returns one row, so this row is always written, with 0 when the roll has no
    // one.
    q.abrir(QStringLiteral("select count(*) as ciudadanos from padron where seccion=?"), {seccion});
    filas << celdas({QStringLiteral("Ciudadanos en el padr&oacute;n"),
                     conteo(q.FieldByName(QStringLiteral("ciudadanos")).AsInteger()), QString()});
    q.abrir(QStringLiteral("select ano, lista, vhombres, vmujeres from electoral where seccion=? order by ano"),
            {seccion});
    // One row per year on the roll, oldest first.
    for (int r = 0; r < q.RecordCount(); ++r)
        filas << celdas({QStringLiteral("Lista nominal ") + q.valor(r, 0).toString(),
                         conteo(q.valor(r, 1).toLongLong()),
                         QStringLiteral("Hombres ") + conteo(q.valor(r, 2).toLongLong()) +
                             QStringLiteral(", mujeres ") + conteo(q.valor(r, 3).toLongLong())});
    // The rows were gathered first and are written after the caption.
    reporte << QStringLiteral("<table class=\"ficha\">")
            << QStringLiteral("<caption>Censo y padr&oacute;n</caption>");
    for (const QString& fila : filas) reporte << fila;
    reporte << QStringLiteral("</table>");
}

void escribirLugares(Reporte& reporte, TQuery& q, const QString& seccion) {
    q.abrir(cartografia::sqlColonias(), {seccion});
    reporte << QStringLiteral("<p class=\"lugares\"><b>Colonias:</b> ") + lista(q) + QStringLiteral("</p>");
    q.abrir(QStringLiteral("select nombre from localidades where seccion=? order by nombre"), {seccion});
    reporte << QStringLiteral("<p class=\"lugares\"><b>Localidades:</b> ") + lista(q) + QStringLiteral("</p>");
}

// The picture's type from its file name's extension ("" for none a browser shows).
QString tipoImagen(const QString& archivo) {
    // Lowercased, so "PNG" and "png" give the same type.
    const QString extension = QFileInfo(archivo).suffix().toLower();
    if (extension == QLatin1String("svg")) return QStringLiteral("image/svg+xml");
    if (extension == QLatin1String("png")) return QStringLiteral("image/png");
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("gif")) return QStringLiteral("image/gif");
    return {};
}

// The map inside the page (a data: address), so that the page keeps it wherever it is moved.
void escribirMapa(Reporte& reporte, TQuery& q, const QString& seccion) {
    // Files are tried in the query's order; the first with a path, a known type and non-empty
    // readable contents is shown.
    q.abrir(cartografia::sqlArchivos(), {seccion});
    for (int r = 0; r < q.RecordCount(); ++r) {
        const QString archivo = q.valor(r, 0).toString().trimmed();
        const QString ruta = cartografia::rutaDocumento(archivo);
        const QString tipo = tipoImagen(archivo);
        QFile documento(ruta);
        if (ruta.isEmpty() || tipo.isEmpty() || !documento.open(QIODevice::ReadOnly)) continue;
        const QByteArray contenido = documento.readAll();
        if (contenido.isEmpty()) continue;
        reporte << QStringLiteral("<div class=\"mapa\"><img src=\"data:%1;base64,%2\" alt=\"Cartograf&iacute;a de "
                                  "la secci&oacute;n %3\"></div>")
                       .arg(tipo, QString::fromLatin1(contenido.toBase64()), seccion.toHtmlEscaped());
        return;  // the section's main sheet; its detail sheets stay in the cartography window
    }
    reporte << QStringLiteral("<p class=\"lugares\">Sin cartograf&iacute;a registrada.</p>");
}

// The program's style sheet inside the page instead of linked beside it.
void incluirEstilo(Reporte& reporte) {
    QFile hoja(rutaPrograma(QStringLiteral("html\\estilo.css")));
    if (!hoja.open(QIODevice::ReadOnly)) return;  // the page's own styles still apply
    // The template's exact link tag is swapped for the sheet's text inside a style element.
    reporte.reemplazar(QStringLiteral("<link rel=\"stylesheet\" href=\"estilo.css\">"),
                       QStringLiteral("<style>\n") + QString::fromUtf8(hoja.readAll()) + QStringLiteral("</style>"));
}

}  // namespace

QString archivo(const QString& seccion) {
    QString nombre = seccion;
    // Everything but ASCII letters and digits is removed: "12-3 A" gives
    // "html\RE_FICHA_123A.html".
    nombre.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return QStringLiteral("html\\RE_FICHA_%1.html").arg(nombre);
}

QString abrir(const QString& seccion) {
    Reporte reporte(plantilla(), archivo(seccion));
    escribirFicha(reporte, seccion);
    return reporte.terminar();
}

QString sqlResultados(Eleccion eleccion) {
    return QStringLiteral("select ano, municipio, distrito, partido, ln, ve, porcentaje, gano from ") +
           catalogos::tablaResultados(eleccion) + QStringLiteral(" where seccion=? order by ano, partido");
}

QVector<Contienda> contiendas(Eleccion eleccion, const TQuery& q) {
    QVector<Contienda> resultado;
    // An inactive or empty query gives no contests.
    if (!q.Active() || q.IsEmpty()) return resultado;
    // Column positions are looked up once by name and used for every row.
    const int ano = q.columna(QStringLiteral("ano")), partido = q.columna(QStringLiteral("partido"));
    const int ln = q.columna(QStringLiteral("ln")), ve = q.columna(QStringLiteral("ve"));
    const int pct = q.columna(QStringLiteral("porcentaje")), gano = q.columna(QStringLiteral("gano"));
    for (int desde = 0; desde < q.RecordCount();) {
        int hasta = desde;
        while (hasta < q.RecordCount() && q.valor(hasta, ano) == q.valor(desde, ano)) ++hasta;
        // The year's rows by vote share, the marked winner first.
        QVector<int> orden;
        for (int r = desde; r < hasta; ++r) orden << r;
        // stable_sort keeps ties in the query's order, which is by party.
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            const int ga = q.valor(a, gano).toInt(), gb = q.valor(b, gano).toInt();
            // The marked winner comes first whatever its share, then higher shares: PAN 40
            // unmarked, PRI 38 marked, MC 10 gives PRI as winner and PAN second.
            if (ga != gb) return ga > gb;
            return q.valor(a, pct).toDouble() > q.valor(b, pct).toDouble();
        });
        Contienda c;
        c.ano = q.valor(desde, ano).toInt();
        c.ganador = catalogos::partido(eleccion, q.valor(orden.at(0), partido).toInt());
        c.porcentajeGanador = q.valor(orden.at(0), pct).toDouble();
        // A year with a single row leaves the runner-up at Contienda's defaults.
        if (orden.size() > 1) {
            c.segundo = catalogos::partido(eleccion, q.valor(orden.at(1), partido).toInt());
            c.porcentajeSegundo = q.valor(orden.at(1), pct).toDouble();
        }
        c.margen = margen::puntos(c.porcentajeGanador, c.porcentajeSegundo);
        // The nominal list and votes cast are taken from the year's first row.
        c.lista = q.valor(desde, ln).toLongLong();
        c.emitidos = q.valor(desde, ve).toLongLong();
        // A list of 0 gives 0 rather than a division by zero; 800 votes of 1000 give 80.
        c.participacion = c.lista > 0 ? 100.0 * double(c.emitidos) / double(c.lista) : 0.0;
        resultado << c;
        desde = hasta;
    }
    return resultado;
}

void escribirFicha(Reporte& reporte, const QString& seccion) {
    // One query on `db1` serves every part of the sheet, each part reopening it.
    TQuery q(Datos()->db1, QStringLiteral("QFicha"));
    q.abrir(sqlResultados(Eleccion::Diputados), {seccion});
    // An unknown section raises an error before anything is written to the report.
    if (q.IsEmpty()) throw ErrorAplicacion(QStringLiteral("No existe la sección ") + seccion + QLatin1Char('.'));
    // Municipality and district come from the first results row.
    const QString municipio = catalogos::municipio(q.FieldByName(QStringLiteral("municipio")).AsInteger());
    const QString distrito = catalogos::romano(q.FieldByName(QStringLiteral("distrito")).AsInteger());
    // The style sheet is inlined before any body content is written.
    incluirEstilo(reporte);

    reporte << QStringLiteral("<div id=\"title\">Ficha de la Secci&oacute;n ") + seccion.toHtmlEscaped() +
                   QStringLiteral("</div>")
            << QStringLiteral("<p class=\"ubicacion\">Municipio de ") + municipio.toHtmlEscaped() +
                   QStringLiteral(", Distrito ") + distrito + QStringLiteral("</p>");
    escribirContiendas(reporte, q, seccion);
    escribirIndicadores(reporte, q, seccion);
    escribirPoblacion(reporte, q, seccion);
    escribirLugares(reporte, q, seccion);
    // The map goes last, after every table and list.
    escribirMapa(reporte, q, seccion);
    reporte << QStringLiteral("</body>") << QStringLiteral("</html>");
}

}  // namespace ficha
