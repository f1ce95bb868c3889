#pragma once
// "Gráfica de Resultados Electorales en la Sección": the history of one
// section, one chart per election kind. Series 0 "L.N." and 1 "V.E." carry
// the roll and the votes cast; series k >= 2 is the party with code k - 1.

#include "services/ui/VentanaGrafica.h"

class TFrmGrafica : public VentanaGrafica {
    Q_OBJECT
public:
    explicit TFrmGrafica(QWidget* padre = nullptr);
};
