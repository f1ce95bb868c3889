#pragma once
// The program's own printing of the commonest workbook cells (see
// ImpresionCeldas.cpp): on unless the writer library running is another
// version than the one the program was built for.

namespace impresion_celdas {

bool activa();
// Off, every cell is printed by the writer itself (the tests compare both).
void activar(bool si);

}  // namespace impresion_celdas
