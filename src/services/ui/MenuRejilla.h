#pragma once
// The context menu that every result grid shares: "Guardar como CSV..."
// writes the whole grid as open data (services/Csv.h), and "Ficha de la
// Sección" writes and opens the dossier of the section in the chosen row
// (services/FichaSeccion.h) when the grid has a section column. A screen
// attaches both with one call per grid:
//
//     menu_rejilla::adjuntar(NGResultados);              // the menu of its own
//     menu_rejilla::adjuntar(NG2006, PopupMenu1);         // added to the grid's designed menu
//
// Works on any grid: RejillaDatos and RejillaPorBloques give their cells'
// values as the database has them (a RejillaPorBloques is read again whole
// from its statement, never only the rows loaded); text grids give the
// numbers they show, read back from the user's locale.

#include <QString>
#include <QStringList>

class QMenu;
class QTableView;

namespace menu_rejilla {

// Gives `rejilla` the two actions: in `menu` (the grid's own pop-up menu,
// which the screen shows; the actions act on the current row), or in a menu
// of their own that a right click opens on the row under the pointer.
void adjuntar(QTableView* rejilla, QMenu* menu = nullptr);

// What "Guardar como CSV..." writes: the captions of the visible columns,
// then every row. Raises ErrorArchivo (no file is left half written) or
// ErrorBaseDatos (a listing that cannot be read again).
void guardarCsv(const QTableView& rejilla, const QString& ruta);

// The section shown in row `fila` (four digits), or "" when the grid has no
// section column or the row holds none (a "Total" row).
QString seccionDeFila(const QTableView& rejilla, int fila);

}  // namespace menu_rejilla
