#pragma once
// "Perfil del Ciudadano": the census population and housing of a zone's
// sections in two grids, and for the section selected in either grid its
// figures by category in collapsible chart panels beside it.

#include "services/ui/TPantalla.h"

class ListaZonas;
class PanelesGraficas;
class QTabWidget;
class QToolButton;
class RejillaDatos;

class TFrmPerfilCiudadano : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmPerfilCiudadano(QWidget* padre = nullptr);

    ListaZonas* Zonas;  // CBMunicipios, FCBDistritos, FCBMunicipios
    QToolButton* tfXPButton1;  // Ejecutar Consulta
    QToolButton* tfXPButton6;  // Colonias/Localidades
    QToolButton* tfXPButton5;  // Regresar
    QTabWidget* PCconsulta;
    RejillaDatos* NGPoblacion;
    RejillaDatos* NextDBGrid1;
    PanelesGraficas* NxFlipPoblacion;
    PanelesGraficas* NxFlipVivienda;

    void FormClose() override;
    void vaciarResultado() override;
    void tfXPButton1Click();
    void NGPoblacionSelectCell(int columna, int fila);
    void NextDBGrid1SelectCell(int columna, int fila);
    void PCconsultaChange(int pagina);
    void tfXPButton6Click();

private:
    void construir();
};
