#pragma once
// "Gráfica Comparativa de Resultados por Municipio": one municipality across
// the years of an election kind; one series per year.

#include "services/ui/VentanaGrafica.h"

class TFrmGrafica2 : public VentanaGrafica {
    Q_OBJECT
public:
    explicit TFrmGrafica2(QWidget* padre = nullptr);
};
