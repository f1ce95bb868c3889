#pragma once
// The zones ("Municipio/Distrito") of the five windows that choose one: each
// municipality is a zone, except the capital (14), split into its six local
// districts, and municipality 16, split into its two. Index 0 is
// "SELECCIONE...", then zones 1..24, the same index in the three lists.

#include <QString>
#include <QStringList>

namespace zonas {

constexpr int kZonas = 24;

// The hidden municipality list holds either the zone number (volatility and
// party profitability) or the zone's municipality number (profiles and roll).
enum class Variante { NumeroZona, NumeroMunicipio };

QStringList titulos();                      // items of CBMunicipios
QStringList distritos();                    // items of FCBDistritos ("0", "8", "15", ...)
QStringList municipiosOcultos(Variante v);  // items of FCBMunicipios

// District and municipality of zone 1..24; 0 for index 0 or outside the list.
int distrito(int zona);
int municipio(int zona);
// A zone that is one district of a split municipality (14 or 16).
bool dividida(int zona);

}  // namespace zonas
