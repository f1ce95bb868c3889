/*
 * Builds the SQL text of the results-by-section screen and its selector lists from the catalogue,
 * and numbers the fifteen year grids in a table built once. Year statements order rows by
 * municipality and party so that the report and workbook code can split them into contiguous
 * groups; the all-years statement puts the year first so one result can be sliced per year.
 */
#include "results/ConsultaResultados.h"

#include "data/TextoSql.h"

namespace resultados {

namespace {

// The acronyms of a party list as the selectors show them ("C" is listed
// with its later name).
QStringList acronimosListados(Eleccion e) {
    QStringList lista = catalogos::partidos(e);
    // Only an exact "C" is renamed; other acronyms pass through as the catalogue gives them.
    for (QString& p : lista)
        if (p == QLatin1String("C")) p = QStringLiteral("MC antes C");
    return lista;
}

// Bare digits go unquoted (the server compares them as a number, as the
// designed statement does); anything else is quoted, so that no section text
// can change the statement.
QString seccionSinComillas(const QString& seccion) {
    // An empty section counts as not digits and is quoted. Example: "0042" goes in unquoted, "12A"
    // goes through `citado`.
    bool soloDigitos = !seccion.isEmpty();
    for (QChar c : seccion) soloDigitos = soloDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return soloDigitos ? seccion : citado(seccion);
}

}  // namespace

QStringList listaFuerzas(Eleccion e) {
    // The leading item shifts the acronyms by one, so a selector index is the party index
    // `filtroPartido` takes.
    return QStringList{QStringLiteral("Todas la Fuerzas Políticas")} + acronimosListados(e);
}

QStringList listaFuerzasInicial() {
    return QStringList{QStringLiteral("TODAS")} + acronimosListados(Eleccion::Gobernador);
}

QStringList listaMunicipios() {
    QStringList lista{QStringLiteral("TODOS")};
    for (const QString& m : catalogos::municipios()) lista << m.toUpper();
    return lista;
}

QString nombreMunicipio(int numero) {
    const QString nombre = catalogos::municipio(numero);
    // A number without a catalogue name comes back as its digits, e.g. 25 gives "25".
    return nombre.isEmpty() ? QString::number(numero) : nombre.toUpper();
}

QString filtroPartido(int indiceFuerza) {
    // The code follows a literal 0: index 3 gives " and partido=03", index 12 " and partido=012".
    // Each filter starts with a space so they can be appended in a row.
    return indiceFuerza < 1 ? QString() : QStringLiteral(" and partido=0") + QString::number(indiceFuerza);
}

QString filtroMunicipio(int indiceMunicipio) {
    return indiceMunicipio < 1 ? QString() : QStringLiteral(" and municipio=") + QString::number(indiceMunicipio);
}

QString sentenciaAno(Eleccion e, int ano, int indiceFuerza, int indiceMunicipio) {
    // The order by municipality, party and section is what `ExportarHoja` and
    // `escribirCuerpoReporte` rely on to start a new group when either key changes.
    return QStringLiteral("select * from ") + catalogos::tablaResultados(e) + QStringLiteral(" where ano=") +
           QString::number(ano) + QLatin1Char(' ') + filtroPartido(indiceFuerza) + filtroMunicipio(indiceMunicipio) +
           QStringLiteral(" and seccion<>'Total' order by municipio,partido,seccion");
}

QString sentenciaAnos(Eleccion e, int indiceFuerza, int indiceMunicipio) {
    QStringList anos;
    for (int ano : catalogos::anos(e)) anos << QString::number(ano);
    // Ordering by year first keeps each year's rows contiguous for `abrirAnos`; within a year the
    // order matches `sentenciaAno`.
    return QStringLiteral("select * from ") + catalogos::tablaResultados(e) + QStringLiteral(" where ano in (") +
           anos.join(QLatin1Char(',')) + QStringLiteral(") ") + filtroPartido(indiceFuerza) +
           filtroMunicipio(indiceMunicipio) + QStringLiteral(" and seccion<>'Total' order by ano,municipio,partido,seccion");
}

QString sentenciaTotal(Eleccion e, int ano, int partido, int municipio) {
    return QStringLiteral("select * from ") + catalogos::tablaResultados(e) + QStringLiteral(" where ano=") +
           QString::number(ano) + QStringLiteral(" and partido=") + QString::number(partido) +
           QStringLiteral(" and municipio=") + QString::number(municipio) + QStringLiteral(" and seccion='Total'");
}

QString sentenciaTotalesAnos(Eleccion e) {
    return QStringLiteral("select ano,municipio,partido,ln,ve,vr,porcentaje from ") + catalogos::tablaResultados(e) +
           QStringLiteral(" where seccion='Total'");
}

QString sentenciaAnalisisSeccion(Eleccion e, const QString& seccion, int ano) {
    // Both halves of the union return seven columns, the localities padded with NULLs; the `parte`
    // column puts the party rows before the localities and sorts each half on its own. Rows whose
    // vr holds the S.R. or N.C. mark are left out.
    return QStringLiteral("SELECT 0 as parte,partido,vr,porcentaje,municipio,vrn,NULL as nombre from ") +
           catalogos::tablaResultados(e) + QStringLiteral(" where seccion=") + citado(seccion) +
           QStringLiteral(" and ano=") + QString::number(ano) +
           QStringLiteral(" and (vr not like 'S.R.' and vr not like'N.C.')"
                          " union all SELECT 1,NULL,NULL,NULL,NULL,NULL,nombre from localidades where seccion like ") +
           citado(seccion) + QStringLiteral(" order by parte,vrn desc,partido,nombre");
}

QString sentenciaSeccionesPartido(Eleccion e, int partido, int ano, int municipio) {
    return QStringLiteral("select seccion,gano from ") + catalogos::tablaResultados(e) + QStringLiteral(" where partido=") +
           QString::number(partido) + QStringLiteral(" and ano=") + QString::number(ano) +
           QStringLiteral(" and municipio=") + QString::number(municipio) +
           QStringLiteral(" and seccion<>'Total' order by seccion");
}

QString sentenciaHistoriaSeccion(Eleccion e, const QString& seccion) {
    return QStringLiteral("SELECT ln,ve,ano,vrn,partido from ") + catalogos::tablaResultados(e) +
           QStringLiteral(" where seccion=") + seccionSinComillas(seccion) + QStringLiteral(" order by partido,ano");
}

QString citado(const QString& texto) { return textoSql(texto); }

const QVector<RejillaAno>& todasLasRejillas() {
    // The list is built on the first call and kept for the life of the program; each kind takes
    // its codes in year order.
    static const QVector<RejillaAno> lista = [] {
        QVector<RejillaAno> r;
        struct Tipo { Eleccion e; const char* prefijo; QVector<int> codigos; };
        const Tipo tipos[] = {
            {Eleccion::Gobernador, "NGG", {0, 1, 2}},
            {Eleccion::Diputados, "NGD", {3, 4, 5, 6, 7, 14}},
            {Eleccion::Ayuntamientos, "NGA", {8, 9, 10, 11, 12, 13}},
        };
        for (const Tipo& t : tipos) {
            const QVector<int>& anos = catalogos::anos(t.e);
            for (int i = 0; i < anos.size(); ++i)
                r.append({t.codigos.at(i), t.e, anos.at(i),
                          QString::fromLatin1(t.prefijo) + QString::number(anos.at(i)), i});
        }
        return r;
    }();
    return lista;
}

QVector<RejillaAno> rejillas(Eleccion e) {
    QVector<RejillaAno> r;
    for (const RejillaAno& g : todasLasRejillas())
        if (g.eleccion == e) r.append(g);
    return r;
}

RejillaAno rejillaDeCodigo(int codigo) {
    for (const RejillaAno& g : todasLasRejillas())
        if (g.codigo == codigo) return g;
    return {-1, Eleccion::Gobernador, 0, QString(), -1};
}

QString palabraEleccion(Eleccion e) {
    switch (e) {
        case Eleccion::Gobernador: return QStringLiteral("Gobernador");
        case Eleccion::Diputados: return QStringLiteral("Diputados");
        case Eleccion::Ayuntamientos: return QStringLiteral("Ayuntamientos");
    }
    return {};
}

QString nombrePartidoHoja(Eleccion e, int codigo, int ano) {
    const QString nombre = catalogos::partido(e, codigo);
    // The empty-name check comes first, so a code without a name is returned as its digits even in
    // 2012.
    if (nombre.isEmpty()) return QString::number(codigo);
    // Example: code 4 for Diputados or Ayuntamientos in 2012 is written "MC"; in other years, or
    // for governor, it keeps its catalogue name.
    if (e != Eleccion::Gobernador && codigo == 4 && ano == 2012) return QStringLiteral("MC");
    return nombre;
}

}  // namespace resultados
