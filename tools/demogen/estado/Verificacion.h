#pragma once
// Integrity check of a loaded demo state: the invariants that the screens
// rely on, verified on the database itself.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace demogen {

// Runs every check on `db`; each violation is passed to `informar` as one
// line ("check: details"). Returns the number of violations.
int verificarEstado(QSqlDatabase db, const std::function<void(const QString&)>& informar);

}  // namespace demogen
