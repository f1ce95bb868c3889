#pragma once
// "Mapa de Secciones Electorales Ganadas y Perdidas": the area of the last
// analysis of TFrmGanadas, which stays open beneath it, with every section
// coloured by its band (the data file that TFrmGanadas writes). "Imprimir"
// writes the page with the won and lost tables beside the coloured map.

#include "services/ui/TPantalla.h"

class QToolButton;
class TFrmGanadas;
class TShockwaveFlash;

class TFrmMapawal : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmMapawal(TFrmGanadas& ganadas);

    TShockwaveFlash* Movie = nullptr;
    QToolButton* tfXPButton4 = nullptr;  // Imprimir
    QToolButton* tfXPButton1 = nullptr;  // Regresar

    // Loads the background document and then the area's ("swf\\wal\\Almenara.swf").
    // A missing document raises ErrorArchivo naming it.
    void cargarArea(const QString& pelicula);

private:
    void construir();
    void tfXPButton4Click();

    TFrmGanadas& ganadas_;
};
