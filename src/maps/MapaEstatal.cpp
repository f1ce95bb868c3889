/*
 * Supplies the state map of municipal results: which parties and years each election offers, a
 * party's colour scale, the SQL and the per-municipality figures, and the data file and printable
 * table for one chosen map. Elections are numbered as titulo names them (0 governor, 1 deputies, 2
 * town councils) and cast to catalogos::Eleccion. A party is passed both as its label and as its
 * index in partidos(), and that index plus one is the party code in the results tables. figuras
 * reads the results itself, while escribirDatos and lineasImpresion format FilaMapa rows read
 * elsewhere into the map's tagged data and the end of an HTML page.
 */
#include "maps/MapaEstatal.h"

#include "common/Catalogos.h"
#include "data/LecturaSecuencial.h"
#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "services/CapaMapa.h"
#include "services/Margen.h"

namespace mapa_estatal {

namespace {

QStringList textosDeAnos(const QVector<int>& anos) {
    QStringList t;
    for (int a : anos) t << QString::number(a);
    return t;
}

// The deputies' fourth party is shown under this label, and anos and colores recognise it only by
// this exact text.
const QString kMovimientoCiudadano = QStringLiteral("MC antes C");

}  // namespace

// Any election other than 0 uses the deputies' list with its fourth entry (index 3) renamed, so
// that list must hold at least four parties.
QStringList partidos(int eleccion) {
    if (eleccion == 0) return catalogos::partidos(catalogos::Eleccion::Gobernador);
    QStringList lista = catalogos::partidos(catalogos::Eleccion::Diputados);
    lista[3] = kMovimientoCiudadano;
    return lista;
}

// Parties with a shorter history get fixed year lists, and every other party gets all the years of
// the election's catalog, as text.
QStringList anos(int eleccion, const QString& partido) {
    if (eleccion == 0) {
        if (partido == QLatin1String("C")) return {QStringLiteral("2003"), QStringLiteral("2009")};
        return textosDeAnos(catalogos::anos(catalogos::Eleccion::Gobernador));
    }
    if (partido == kMovimientoCiudadano)
        return {QStringLiteral("2000"), QStringLiteral("2003"), QStringLiteral("2006"), QStringLiteral("2009"),
                QStringLiteral("2012")};
    if (partido == QLatin1String("NA")) return {QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")};
    return textosDeAnos(catalogos::anos(catalogos::Eleccion::Diputados));
}

// Three colour values per party, which escribirDatos writes as c1, c2 and c3. PVEM shares PRI's
// scale, and an unknown party gets an empty list, so no colour elements are written for it.
QStringList colores(const QString& partido) {
    if (partido == QLatin1String("PAN"))
        return {QStringLiteral("0x84BBFF"), QStringLiteral("0x2D8BFF"), QStringLiteral("0x0052BA")};
    if (partido == QLatin1String("PRI") || partido == QLatin1String("PVEM"))
        return {QStringLiteral("0x92EBC5"), QStringLiteral("0x21B677"), QStringLiteral("0x178053")};
    if (partido == QLatin1String("PRD"))
        return {QStringLiteral("0xFFFF7D"), QStringLiteral("0xFFFF00"), QStringLiteral("0xD5D500")};
    if (partido == QLatin1String("PT"))
        return {QStringLiteral("0xFFB9B9"), QStringLiteral("0xFF5959"), QStringLiteral("0xE80000")};
    if (partido == kMovimientoCiudadano)
        return {QStringLiteral("0xFFC993"), QStringLiteral("0xFFA54A"), QStringLiteral("0xE17100")};
    if (partido == QLatin1String("NA"))
        return {QStringLiteral("0xCCE7EA"), QStringLiteral("0x52AFBA"), QStringLiteral("0x32777E")};
    return {};
}

// Example: governor with index 3 gives "4"; deputies with index 3 and year index 4 give "7", while
// the same party in year index 2 keeps "3".
QString numeroPelicula(int eleccion, int indicePartido, int indiceAno) {
    int numero = indicePartido;
    if (eleccion == 0) {
        // Governor: "C" and "PT" use the documents after the deputies' "MC" one.
        if (numero == 3) numero = 4;
        else if (numero == 4) numero = 5;
    } else {
        // 2012 has documents of its own for "MC" (fifth year of its list) and "NA" (third).
        if (numero == 3 && indiceAno == 4) numero = 7;
        else if (numero == 4 && indiceAno == 2) numero = 8;
    }
    return QString::number(numero);
}

// The party code is a literal '0' followed by the index plus one, so index 2 selects partido='03'.
// Only each municipality's state total (seccion='Total') is read, joined to the municipality name.
QString consulta(int eleccion, int indicePartido, const QString& ano) {
    return QStringLiteral("SELECT a.municipio,(b.nombre)as nombre_mpio,format(a.vrn,0)as vrn,a.porcentaje FROM ") +
           catalogos::tablaResultados(catalogos::Eleccion(eleccion)) +
           QStringLiteral(" a,municipios b where a.municipio=b.municipio and a.seccion='Total' and partido='0") +
           QString::number(indicePartido + 1) + QStringLiteral("'") + QStringLiteral(" and a.ano=") + ano +
           QStringLiteral(" order by a.municipio");
}

FigurasMapa figuras(int eleccion, int indicePartido, const QString& partido, const QString& ano) {
    FigurasMapa f;
    f.campos = {{QStringLiteral("porcentaje"), capas::Tipo::Real},
                {QStringLiteral("votos"), capas::Tipo::Entero},
                {QStringLiteral("ganador"), capas::Tipo::Texto},
                {QStringLiteral("margen_puntos"), capas::Tipo::Real}};
    // With an empty year, titulo ends in a space, hence trimmed to e.g. "Diputados".
    f.metadatos = {{QStringLiteral("eleccion"), titulo(eleccion, QString()).trimmed()},
                   {QStringLiteral("ano"), ano.toInt()},
                   {QStringLiteral("partido"), partido},
                   {QStringLiteral("zona"), QStringLiteral("Todo el estado")}};
    // Every party's row of each municipality, the best first.
    LecturaSecuencial filas(Datos()->db1,
                            QStringLiteral("select municipio, partido, vrn, porcentaje from ") +
                                catalogos::tablaResultados(catalogos::Eleccion(eleccion)) +
                                QStringLiteral(" where seccion='Total' and ano=? order by municipio, porcentaje desc"),
                            {ano.toInt()}, LecturaSecuencial::kResultadoEntero);
    const int cMunicipio = filas.columna(QStringLiteral("municipio")), cPartido = filas.columna(QStringLiteral("partido")),
              cVotos = filas.columna(QStringLiteral("vrn")), cPorcentaje = filas.columna(QStringLiteral("porcentaje"));
    const QStringList siglas = partidos(eleccion);
    QString actual;
    int puesto = 0;
    double primero = 0;
    // Rows arrive sorted by municipality, then by percentage descending, so a municipality's first
    // row is its winner and its second the runner-up; puesto counts the place within the current
    // municipality.
    while (filas.siguiente()) {
        // The number is taken as an integer, so "007" and "7" both give the key "m7".
        const QString clave = QLatin1Char('m') + QString::number(filas.valor(cMunicipio).toInt());
        if (clave != actual) actual = clave, puesto = 0;
        ++puesto;
        QVariantList& v = f.valores[clave];
        // The four slots follow the order of f.campos. Percentage and votes stay null where the
        // chosen party has no row.
        if (v.isEmpty()) v = {QVariant(), QVariant(), QVariant(), QVariant()};
        const int numero = filas.valor(cPartido).toInt();
        const double porcentaje = filas.valor(cPorcentaje).toDouble();
        if (numero == indicePartido + 1) {
            v[0] = porcentaje;
            v[1] = filas.valor(cVotos).toLongLong();
        }
        if (puesto == 1) {
            primero = porcentaje;
            // A party code outside the list falls back to its number as text.
            v[2] = siglas.value(numero - 1, QString::number(numero));
            // A margin against zero is stored first so that a municipality with a single row still
            // has one. The runner-up then overwrites it: rows at 52.0 and 31.5 give
            // margen::puntos(52.0, 31.5).
            v[3] = margen::puntos(primero, 0);
        } else if (puesto == 2) {
            v[3] = margen::puntos(primero, porcentaje);
        }
    }
    return f;
}

QString titulo(int eleccion, const QString& ano) {
    static const QStringList palabras{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                      QStringLiteral("Ayuntamientos")};
    // An election outside 0 to 2 gives just a space and the year.
    return palabras.value(eleccion) + QLatin1Char(' ') + ano;
}

QString tituloPagina(int eleccion, const QString& partido, const QString& ano) {
    // E.g. "Elección de Diputados 2012 - PAN".
    return QStringLiteral("Elección de ") + titulo(eleccion, ano) + QStringLiteral(" - ") + partido;
}

void escribirDatos(ArchivoDatosMapa& datos, const QString& partido, const QVector<FilaMapa>& filas,
                   const QString& tituloMapa, const QString& numero) {
    datos.Clear();
    datos.Add(QStringLiteral("<datos>"));
    const QStringList escala = colores(partido);
    for (int i = 0; i < escala.size(); ++i) datos.AddElemento(QStringLiteral("c%1").arg(i + 1), escala[i]);
    // The key uses the row's municipality text exactly as given, unlike figuras, which normalises
    // the number.
    for (const FilaMapa& f : filas) datos.AddElemento(QLatin1Char('m') + f.municipio, f.porcentaje);
    datos.AddElemento(QStringLiteral("titulo"), tituloMapa);
    // numero is the value numeroPelicula returns.
    datos.AddElemento(QStringLiteral("archivo"), numero + QStringLiteral(".swf"));
    datos.Add(QStringLiteral("</datos>"));
}

QStringList lineasImpresion(const QVector<FilaMapa>& filas) {
    QStringList lineas;
    for (int i = 0; i < filas.size(); ++i) {
        // Rows alternate between the two styles, starting with "blanca".
        const QString estilo = i % 2 == 0 ? QStringLiteral("blanca") : QStringLiteral("resaltada");
        lineas << QStringLiteral("<tr>");
        bool ok = false;
        const int municipio = filas[i].municipio.trimmed().toInt(&ok);
        // A municipality that is not a number in 1..kMunicipios gets no name cell, so its row has
        // only the percentage cell.
        if (ok && municipio >= 1 && municipio <= catalogos::kMunicipios)
            lineas << QStringLiteral("<td class=\"") + estilo + QStringLiteral("\">") + catalogos::municipio(municipio) +
                          QStringLiteral("</td>");
        lineas << QStringLiteral("<td  class=\"") + estilo + QStringLiteral("\">") + filas[i].porcentaje.toHtmlEscaped() +
                      QStringLiteral("%</td>");
        lineas << QStringLiteral("</tr>");
    }
    // Only closing tags are added, so the caller must already have written the opening html, body,
    // div and table.
    lineas << QStringLiteral("        </table>") << QStringLiteral("\t\t\t\t</div>") << QStringLiteral("  </body>")
           << QStringLiteral("</html>");
    return lineas;
}

}  // namespace mapa_estatal
