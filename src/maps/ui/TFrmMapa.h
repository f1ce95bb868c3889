#pragma once
// "Mapa Estatal de Resultados": one party's share of the vote in each
// municipality for an election kind and year, as a grid and as the state
// map coloured on the party's scale; "Imprimir" writes the page with the
// table beside the map.

#include "services/ArchivoDatosMapa.h"
#include "maps/MapaEstatal.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QToolButton;
class RejillaDatos;
class TShockwaveFlash;

class TFrmMapa : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmMapa(QWidget* padre = nullptr);

    QComboBox* FCBEleccion;
    QComboBox* FCBFuerzas;
    QComboBox* FCBAno;
    RejillaDatos* NGResultados;
    TShockwaveFlash* MovieFlash;
    ArchivoDatosMapa XMLDocument1;
    QToolButton* tfXPButton1;  // Ejecutar Consulta
    QToolButton* tfXPButton4;  // Imprimir
    QToolButton* tfXPButton2;  // Regresar

    void FormClose() override;
    void FCBEleccionChange();
    void FCBFuerzasChange();
    void tfXPButton1Click();
    void tfXPButton4Click();

private:
    void construir();
    // Grid, map and page title of the query just run, or none at all when it failed.
    void mostrarConsulta();
    void vaciarResultado() override;
    // The rows of `Qgob` from the first, as the data file and the page take them.
    QVector<mapa_estatal::FilaMapa> filasConsulta() const;

    QString TituloPagina;  // of the last query that succeeded
};
