/*
 * Works with the volatility index of each section for one election kind, given as an int 0-2 that
 * selects from three parallel lists: the index column in campo and the title word in
 * palabraEleccion. clase is the single mapping from an index to its map class, used by both
 * escribirDatos and figuras, so the map data file and the GIS figures agree. ordenar keeps each
 * header's last direction in the caller's Orden between clicks, and appends ORDER BY to the
 * unordered statement from consultaBase.
 */
#include "comparisons/Volatilidad.h"

#include <cmath>

#include "services/ArchivoDatosMapa.h"
#include "services/CapaMapa.h"

namespace volatilidad {

// QStringList::value returns an empty string for an index outside 0-2.
QString campo(int eleccion) {
    static const QStringList campos{QStringLiteral("volatilidadg"), QStringLiteral("volatilidadd"),
                                    QStringLiteral("volatilidada")};
    return campos.value(eleccion);
}

QString palabraEleccion(int eleccion) {
    static const QStringList palabras{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                      QStringLiteral("Ayuntamientos")};
    return palabras.value(eleccion);
}

QString clase(double indice) {
    // The negated test also rejects NaN, not only values outside 0-100.
    if (!(indice >= 0 && indice <= 100)) return {};
    // As the legend reads: up to 10 inclusive, then each ten above the
    // previous one up to the next inclusive, and above 50.
    if (indice > 50) return QStringLiteral("6");
    if (indice <= 10) return QStringLiteral("1");
    // Examples: 0 and 10 give "1"; 10.5 gives ceil(1.05) = 2; 20 gives "2"; 50 gives "5"; 50.01
    // gives "6".
    return QString::number(int(std::ceil(indice / 10.0)));
}

QString consultaBase(int municipio, int distrito) {
    // Sections are chosen through the 2009 deputies rows. DISTINCT with GROUP BY collapses the
    // repeats that come from several deputies rows for the same section.
    return QStringLiteral("select distinct a.seccion,a.volatilidadg,a.volatilidadd,a.volatilidada  from analisis a, "
                          "diputados d where a.seccion=d.seccion and d.ano=2009 and d.distrito=") +
           QString::number(distrito) + QStringLiteral(" and d.municipio=") + QString::number(municipio) +
           QStringLiteral(" group by a.seccion,a.volatilidadg,a.volatilidadd,a.volatilidada");
}

QString consulta(int municipio, int distrito) {
    return consultaBase(municipio, distrito) + QStringLiteral(" order by a.seccion");
}

QString ordenar(int columna, Orden& orden, const QString& base, const QString& campoIndice) {
    QString& direccion = columna == 0 ? orden.seccion : orden.volatilidad;
    // Sequence per column: "" becomes "asc", "asc" becomes "desc", and "desc" becomes "asc". Each
    // column's direction is kept apart, so clicking one header does not reset the other.
    direccion = direccion != QLatin1String("asc") ? QStringLiteral("asc") : QStringLiteral("desc");
    // Column 0 sorts by section; any other column number sorts by the index field passed in.
    const QString campoOrden = columna == 0 ? QStringLiteral("seccion") : campoIndice;
    return base + QStringLiteral(" order by ") + campoOrden + QLatin1Char(' ') + direccion;
}

QString archivoMapa(int zona) { return QString::number(zona) + QStringLiteral("vol.swf"); }

void escribirDatos(ArchivoDatosMapa& datos, int eleccion, const QString& zona, const QVector<Indice>& indices) {
    static const char* const colores[] = {"0xD8FFD8", "0x2EFF2E", "0x00A800", "0xFF7979", "0xFF2727", "0xCC0000"};
    // Clearing first makes each call replace the whole file content instead of appending to it.
    datos.Clear();
    datos.Add(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    datos.Add(QStringLiteral("<datos>"));
    // Writes elements c1 to c6; colour i belongs to class i + 1.
    for (int i = 0; i < 6; ++i) datos.AddElemento(QStringLiteral("c%1").arg(i + 1), QString::fromLatin1(colores[i]));
    datos.AddElemento(QStringLiteral("eleccion"), QStringLiteral("Volatilidad ") + palabraEleccion(eleccion));
    datos.AddElemento(QStringLiteral("municipio"), zona);
    for (const Indice& i : indices) {
        const QString c = clase(i.valor);
        // Sections with no class (index outside 0-100 or NaN) are left out of the file.
        if (!c.isEmpty()) datos.AddSeccion(i.seccion, c);
    }
    datos.Add(QStringLiteral("</datos>"));
}

FigurasMapa figuras(int eleccion, const QString& zona, const QVector<Indice>& indices) {
    FigurasMapa f;
    f.campos = {{QStringLiteral("volatilidad"), capas::Tipo::Real}, {QStringLiteral("clase"), capas::Tipo::Entero}};
    for (const Indice& i : indices) {
        const QString c = clase(i.valor);
        // Every section gets an entry with its raw index. The class is stored as an integer, or as
        // a null QVariant when clase gives "".
        f.valores.insert(capa_mapa::claveSeccion(i.seccion), {i.valor, c.isEmpty() ? QVariant() : QVariant(c.toInt())});
    }
    f.metadatos = {{QStringLiteral("eleccion"), palabraEleccion(eleccion)},
                   {QStringLiteral("indice"), QStringLiteral("Volatilidad del voto (0-100)")},
                   {QStringLiteral("zona"), zona}};
    return f;
}

QString tituloPagina(int eleccion, const QString& zona) {
    return QStringLiteral("Volatilidad ") + palabraEleccion(eleccion) + QStringLiteral(" - ") + zona;
}

// A section missing from `colonias` gets an empty colonies cell. All texts are HTML-escaped, and
// "%" is appended to the grid's own text of the index.
QStringList lineasPagina(const QVector<Indice>& indices, const QHash<QString, QString>& colonias) {
    QStringList lineas;
    for (const Indice& i : indices) {
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td align=\"center\"><span class=\"style3\">") + i.seccion.toHtmlEscaped() +
                      QStringLiteral("</td>")
               << QStringLiteral("<td><span class=\"style3\">") + colonias.value(i.seccion).toHtmlEscaped() +
                      QStringLiteral("</td>")
               << QStringLiteral("<td><div align=\"right\"><span class=\"style3\">") + i.texto.toHtmlEscaped() +
                      QStringLiteral("%</td>")
               << QStringLiteral("</tr>");
    }
    lineas << QStringLiteral(" </table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lineas;
}

}  // namespace volatilidad
