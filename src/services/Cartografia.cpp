/*
 * Builds the statements that fetch a section's map documents and colonies, each with the section
 * bound to its single "?". It joins the colonies result into one line and turns a stored document
 * name into a path under the program folder's "cartografia" subfolder.
 */
#include "services/Cartografia.h"

#include <QStringList>

#include "data/TQuery.h"
#include "services/Programa.h"

namespace cartografia {

QString sqlArchivos() { return QStringLiteral("select archivo from cartografia where seccion=?"); }

QString sqlColonias() { return QStringLiteral("select nombre from colonias where seccion=? order by nombre"); }

QString textoColonias(const TQuery& q) {
    QStringList nombres;
    // A closed or empty query leaves the list empty, so the result is "".
    if (q.Active() && !q.IsEmpty()) {
        const int nombre = q.columna(QStringLiteral("nombre"));
        for (int r = 0; r < q.RecordCount(); ++r) nombres << q.valor(r, nombre).toString();
    }
    return nombres.join(QStringLiteral(", "));
}

QString rutaDocumento(const QString& archivo) {
    const QString nombre = archivo.trimmed();
    // A name holding a separator, or one that is "." or "..", would point outside the
    // "cartografia" folder, so it gives an empty path. Spaces around the name are trimmed before
    // the test.
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) ||
        nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {};
    return carpetaPrograma() + QStringLiteral("cartografia/") + nombre;
}

}  // namespace cartografia
