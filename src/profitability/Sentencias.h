#pragma once
// The batch's way of giving a shared query object its statement: closed,
// the text replaced, the values bound to its "?" in order, then opened (rows)
// or executed (no rows).

#include <QVariantList>

#include "data/TQuery.h"

namespace rentabilidad {

inline void ponerSql(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    for (const QVariant& v : valores) q.SQL.Bind(v);
}

inline void abrir(TQuery& q, const QString& sql, const QVariantList& valores = {}) {
    ponerSql(q, sql, valores);
    q.Open();
}

inline void ejecutar(TQuery& q, const QString& sql, const QVariantList& valores = {}) {
    ponerSql(q, sql, valores);
    q.ExecSQL();
}

}  // namespace rentabilidad
