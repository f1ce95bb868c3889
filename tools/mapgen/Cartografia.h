#pragma once
// The cartography of the sections: the map documents that `cartografia`
// names, drawn from the cartography on the documents' plane (GeografiaMapa.h)
// into the "cartografia" folder beside the program. Each is a printable sheet (landscape letter) headed by
// the section's number, municipality and district, with the numbered list
// of its colonies and localities, a key, a scale bar and the north:
//
//   seccion0123.svg          the section among its neighbours (labelled with
//                            their numbers), the municipal and district
//                            limits, its colonies and localities as numbered marks
//   seccion0123_detalle.svg  the section alone, its colonies as areas with
//                            their names, its localities as named marks

#include <QString>
#include <functional>

#include "GeografiaMapa.h"

// Writes both documents of every section of `mapa` into `carpeta`;
// returns how many were written. `avance(hechos, total)` follows the work.
// Throws std::runtime_error naming a file that cannot be written.
int escribirCartografia(const mapas::Mapa& mapa, const QString& carpeta,
                        const std::function<void(int, int)>& avance = {});
