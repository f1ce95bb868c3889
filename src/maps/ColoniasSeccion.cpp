/*
 * Looks up the colonias of electoral sections in the `colonias` table and joins their names with
 * ", " in name order, for one section or for many in a single statement; both paths go through one
 * helper that resets and reopens the shared query.
 */
#include "maps/ColoniasSeccion.h"

#include "data/TQuery.h"

namespace colonias_seccion {

namespace {

// Closing and clearing first lets the same query be reused; the values are bound in order to the
// statement's "?" marks.
void abrir(TQuery& q, const QString& sql, const QStringList& valores) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    for (const QString& v : valores) q.SQL.Bind(v);
    q.Open();
}

}  // namespace

// A section without colonias gives an empty string.
QString texto(TQuery& q, const QString& seccion) {
    abrir(q, QStringLiteral("select nombre from colonias where seccion=? order by nombre"), {seccion});
    QStringList nombres;
    const int nombre = q.FindField(QStringLiteral("nombre"));
    for (int fila = 0; fila < q.RecordCount(); ++fila) nombres << q.valor(fila, nombre).toString();
    q.Close();
    return nombres.join(QStringLiteral(", "));
}

QHash<QString, QString> textos(TQuery& q, const QStringList& secciones) {
    QHash<QString, QString> porSeccion;
    // Returns early on an empty list, so no statement with an empty "in ()" is ever built.
    if (secciones.isEmpty()) return porSeccion;
    QStringList marcas;
    // One "?" per section, bound in the same order as `secciones`.
    for (int i = 0; i < secciones.size(); ++i) marcas << QStringLiteral("?");
    abrir(q,
          QStringLiteral("select seccion,nombre from colonias where seccion in (") + marcas.join(QLatin1Char(',')) +
              QStringLiteral(") order by seccion,nombre"),
          secciones);
    const int seccion = q.FindField(QStringLiteral("seccion"));
    const int nombre = q.FindField(QStringLiteral("nombre"));
    QHash<QString, QStringList> nombres;
    for (int fila = 0; fila < q.RecordCount(); ++fila)
        nombres[q.valor(fila, seccion).toString()] << q.valor(fila, nombre).toString();
    q.Close();
    // Sections without colonias get no entry at all, so callers must read a missing key as none.
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) porSeccion.insert(it.key(), it.value().join(QStringLiteral(", ")));
    return porSeccion;
}

}  // namespace colonias_seccion
