#pragma once
// The cartography of a section: the map documents that `cartografia` names
// for it (files of the "cartografia" folder beside the program, drawn from
// the state's geography), and the line of its colonies that the windows
// showing it list beside the map.

#include <QString>

class TQuery;

namespace cartografia {

// The map documents of the section bound to its "?", in table order.
QString sqlArchivos();
// The colonies of the section bound to its "?", by name.
QString sqlColonias();
// The colonies of the open statement of `sqlColonias`, joined with ", "
// (empty for none).
QString textoColonias(const TQuery& q);

// The full path of a map document; empty when `archivo` is not a plain file
// name (no folder, nothing that climbs out of the "cartografia" folder).
QString rutaDocumento(const QString& archivo);

}  // namespace cartografia
