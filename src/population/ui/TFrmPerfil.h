#pragma once
// "Perfil del Elector": the registered voters of a zone's sections in 2006
// and 2009, one grid per year, and for the section selected in either grid
// its voters by sex and by age band.

#include "services/ui/TPantalla.h"

class ListaZonas;
class PanelesGraficas;
class QTabWidget;
class QToolButton;
class RejillaDatos;

class TFrmPerfil : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmPerfil(QWidget* padre = nullptr);

    ListaZonas* Zonas;  // CBMunicipios, FCBDistritos, FCBMunicipios
    QToolButton* tfXPButton1;  // Ejecutar Consulta
    QToolButton* tfXPButton5;  // Regresar
    QTabWidget* PCconsulta;
    RejillaDatos* NG2006;
    RejillaDatos* NG2009;
    PanelesGraficas* NxFlipContainer1;  // GSexo, GEdad

    void FormShow() override;
    void FormClose() override;
    void tfXPButton1Click();
    void NG2006SelectCell(int columna, int fila);
    void NG2009SelectCell(int columna, int fila);
    void NG2006VerticalScroll(int filaSuperior);
    void NG2009VerticalScroll(int filaSuperior);

private:
    void construir();
    RejillaDatos* rejilla(const QString& nombre, int ano);
    void cerrarConsultas();
    void vaciarResultado() override;
    // A scroll past the selected row selects the new top row.
    static void seguirDesplazamiento(RejillaDatos* rejilla, int filaSuperior);
};
