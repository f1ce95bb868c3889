/*
 * Reads colony names from the colonies table, one section at a time or many in one statement, and
 * joins each section's names with ", ". Both functions open the query they are given, read every
 * row and close it again.
 */
#include "services/ColoniasSeccion.h"

#include "data/TQuery.h"
#include "data/TextoSql.h"

namespace colonias_seccion {

QString texto(TQuery& q, const QString& seccion) {
    // The section is quoted into the statement text instead of being bound. Rows come back ordered
    // by name.
    q.abrir(QStringLiteral("select nombre from colonias where seccion=") + textoSql(seccion) +
            QStringLiteral(" order by nombre"));
    QStringList nombres;
    const int nombre = q.columna(QStringLiteral("nombre"));
    for (int fila = 0; fila < q.RecordCount(); ++fila) nombres << q.valor(fila, nombre).toString();
    q.Close();
    return nombres.join(QStringLiteral(", "));
}

QHash<QString, QString> textos(TQuery& q, const QStringList& secciones) {
    QHash<QString, QString> porSeccion;
    // Returning early keeps the statement from being built as "in ()" with no placeholders.
    if (secciones.isEmpty()) return porSeccion;
    QVariantList valores;
    for (const QString& s : secciones) valores << s;
    // There is one "?" per section, so three sections give "in (?,?,?)", bound in list order.
    q.abrir(QStringLiteral("select seccion,nombre from colonias where seccion in (") +
                QStringList(secciones.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                QStringLiteral(") order by seccion,nombre"),
            valores);
    const int seccion = q.columna(QStringLiteral("seccion"));
    const int nombre = q.columna(QStringLiteral("nombre"));
    QHash<QString, QStringList> nombres;
    for (int fila = 0; fila < q.RecordCount(); ++fila)
        nombres[q.valor(fila, seccion).toString()] << q.valor(fila, nombre).toString();
    q.Close();
    // Rows arrive ordered by section and then name, so each joined line is already alphabetical.
    // The hash itself has no order.
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) porSeccion.insert(it.key(), it.value().join(QStringLiteral(", ")));
    return porSeccion;
}

}  // namespace colonias_seccion
