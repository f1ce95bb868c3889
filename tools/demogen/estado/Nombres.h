#pragma once
// Word lists of the demo state: real Spanish first names and surnames (upper
// case, as the electoral roll writes them), streets, colonies, localities and
// occupations.

#include <QStringList>

namespace demogen::nombres {

const QStringList& apellidos();
const QStringList& nombresHombre();
const QStringList& nombresMujer();
const QStringList& calles();
// Parts of colony and locality names: a prefix and a base name.
const QStringList& prefijosColonia();
const QStringList& basesColonia();
const QStringList& prefijosLocalidad();
const QStringList& basesLocalidad();
// "HOGAR", "DESEMPLEADO", ... in the order of ocupa1 ... ocupa13.
const QStringList& ocupaciones();

}  // namespace demogen::nombres
