/*
 * Builds and reads the single statement behind a section's detail charts. The statement is a union
 * of the section's per-year results rows (parte 0) and its 2009 nominal-list row (parte 1), sorted
 * so that the results rows come first. leer counts the leading parte-0 rows and takes the age
 * bands from the row after them. It then walks the results rows, sending one party's turnout to
 * the turnout series and each party's votes to the series chosen by serieDePartido. The two age
 * lists are parallel: label i names column i.
 */
#include "maps/DetalleSeccion.h"

#include "data/TQuery.h"
#include "data/TextoSql.h"

namespace detalle_seccion {

const QStringList& etiquetasEdad() {
    static const QStringList etiquetas{QStringLiteral("18 a 20"), QStringLiteral("21 a 25"), QStringLiteral("26 a 30"),
                                       QStringLiteral("31 a 35"), QStringLiteral("36 a 40"), QStringLiteral("41 a 45"),
                                       QStringLiteral("46 a 50"), QStringLiteral("51 a 55"), QStringLiteral("56 a 60"),
                                       QStringLiteral("61 o más")};
    return etiquetas;
}

// Same order as etiquetasEdad(); leer pairs labels and columns by index.
const QStringList& columnasEdad() {
    static const QStringList columnas{QStringLiteral("ln18a20"), QStringLiteral("ln21a25"), QStringLiteral("ln26a30"),
                                      QStringLiteral("ln31a35"), QStringLiteral("ln36a40"), QStringLiteral("ln41a45"),
                                      QStringLiteral("ln46a50"), QStringLiteral("ln51a55"), QStringLiteral("ln56a60"),
                                      QStringLiteral("ln61omas")};
    return columnas;
}

QString consultaDetalle(catalogos::Eleccion eleccion, const QString& seccion) {
    const QString s = textoSql(seccion);
    // Both branches of the UNION ALL need the same column count. Here that is six leading columns
    // plus ten NULL age columns, matching the second branch's 1, five NULLs and ten age columns.
    QString sql = QStringLiteral("SELECT 0 as parte,ano,partido,vrn,round(((ve*100)/ln),2)as Part,"
                                 "(100-(round(((ve*100)/ln),2)))as Abs");
    for (const QString& columna : columnasEdad()) sql += QStringLiteral(",NULL as ") + columna;
    // Ordering by parte puts every results row before the 2009 row, which leer relies on; the
    // quoted section is used in both branches.
    return sql + QStringLiteral(" FROM ") + catalogos::tablaResultados(eleccion) + QStringLiteral(" where Seccion=") + s +
           QStringLiteral(" union all SELECT 1,NULL,NULL,NULL,NULL,NULL,") + columnasEdad().join(QLatin1Char(',')) +
           QStringLiteral(" from electoral where ano=2009 and seccion=") + s + QStringLiteral(" order by parte,ano,partido");
}

const QStringList& seriesVotacion() {
    static const QStringList series{QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"),
                                    QStringLiteral("C"),   QStringLiteral("NA"),  QStringLiteral("PT"),
                                    QStringLiteral("PVEM")};
    return series;
}

int serieDePartido(catalogos::Eleccion eleccion, int codigo) {
    if (codigo >= 1 && codigo <= 4) return codigo - 1;
    // Governor codes skip "NA", so 5 -> 5 (PT) and 6 -> 6 (PVEM), while the other kinds shift down
    // one, so 5 -> 4 (NA). Codes of 0 or below, or past PVEM (governor 7, others 8), give -1.
    const int serie = eleccion == catalogos::Eleccion::Gobernador ? codigo : codigo - 1;
    return codigo > 4 && serie < int(seriesVotacion().size()) ? serie : -1;
}

Detalle leer(TQuery& q, catalogos::Eleccion eleccion, const QString& seccion, int partidoParticipacion) {
    Detalle d;
    q.abrir(consultaDetalle(eleccion, seccion));
    const int parte = q.columna(QStringLiteral("parte"));
    int historia = 0;  // the history's rows come first
    while (historia < q.RecordCount() && q.valor(historia, parte).toInt() == 0) ++historia;
    for (int i = 0; i < columnasEdad().size(); ++i) {
        // With no 2009 row, every band gets 0.
        const bool hay = historia < q.RecordCount();
        d.edades.append({etiquetasEdad().at(i),
                         hay ? double(TField(QString(), q.valor(historia, q.columna(columnasEdad().at(i)))).AsInteger())
                             : 0.0});
    }

    // Sized to all seven series, so every index serieDePartido returns is valid.
    d.votacion.resize(seriesVotacion().size());
    // Bounded by historia so the walk stays on the results rows.
    for (q.First(); !q.Eof() && q.RecNo() <= historia; q.Next()) {
        const QString ano = q.FieldByName(QStringLiteral("ano")).AsString();
        const int partido = int(q.FieldByName(QStringLiteral("partido")).AsInteger());
        // Only the chosen party's rows feed turnout and abstention.
        if (partido == partidoParticipacion) {
            d.participacion.append({ano, q.FieldByName(QStringLiteral("Part")).AsFloat()});
            d.abstencion.append({ano, q.FieldByName(QStringLiteral("Abs")).AsFloat()});
        }
        const int serie = serieDePartido(eleccion, partido);
        if (serie < 0) continue;
        d.votacion[serie].append({ano, double(q.FieldByName(QStringLiteral("vrn")).AsInteger())});
    }
    return d;
}

}  // namespace detalle_seccion
