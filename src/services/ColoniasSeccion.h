#pragma once
// The colonies of a section as the section screens list them: every name in
// alphabetical order, joined with ", " into the one line of their colonies
// box, and the same line for many sections at once for their printed pages.
// The section comes from a grid: one section is quoted (data/TextoSql.h: a
// plain statement, one round trip to the server), many are bound values.

#include <QHash>
#include <QString>
#include <QStringList>

class TQuery;

namespace colonias_seccion {

// The names of the colonies of `seccion`, joined ("" for none). Runs on `q`
// and closes it.
QString texto(TQuery& q, const QString& seccion);

// The joined names of every section of `secciones` (one statement), keyed by
// section; a section without colonies is absent. Runs on `q` and closes it.
QHash<QString, QString> textos(TQuery& q, const QStringList& secciones);

}  // namespace colonias_seccion
