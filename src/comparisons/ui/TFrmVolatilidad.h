#pragma once
// "Volatilidad del Voto": the volatility index of every section of a zone
// for one election kind, as a grid sorted by either header, as the zone's
// map coloured by class, and as a page with the map. Choosing a section
// lists its colonies; the grid's pop-up item "Rentabilidad" shows the
// section's profitability.

#include <QString>

#include "comparisons/Volatilidad.h"
#include "services/ui/TPantalla.h"

class ListaZonas;
class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
class QTextEdit;
class QToolButton;
class RejillaDatos;
class TShockwaveFlash;

class TFrmVolatilidad : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmVolatilidad(QWidget* padre = nullptr);

    ListaZonas* zonas = nullptr;  // CBMunicipios, FCBDistritos, FCBMunicipios
    QComboBox* FCBEleccion = nullptr;
    QToolButton* tfXPButton1 = nullptr;  // Ejecutar Consulta
    QToolButton* tfXPButton2 = nullptr;  // Imprimir
    QToolButton* tfXPButton6 = nullptr;  // Colonias/Localidades
    QToolButton* tfXPButton3 = nullptr;  // Regresar
    QTabWidget* PageControl1 = nullptr;
    RejillaDatos* NG2006 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Rentabilidad1 = nullptr;
    QTextEdit* RELOC = nullptr;
    TShockwaveFlash* FlashG4 = nullptr;

    const QString& campoVolatilidad() const { return CampoVolatilidad; }

private:
    void construir();

    void FormShow() override;
    void FormClose() override;
    void tfXPButton1Click();
    void tfXPButton2Click();
    void tfXPButton6Click();
    void NG2006SelectCell(int columna, int fila);
    void NG2006VerticalScroll(int filaSuperior);
    void NG2006SortColumn(int columna);
    void Rentabilidad1Click();

    void ConsultarVolatilidad(int municipio, int distrito);
    void vaciarResultado() override;
    void MostrarColonias(const QString& seccion);
    // The sections of the grid in its current order, with their index.
    QVector<volatilidad::Indice> indices() const;
    // The section of the selected row ("" when none).
    QString seccionElegida() const;
    // True when the last execution listed sections; otherwise tells the user why `accion` cannot go on.
    bool haySecciones(const QString& accion) const;

    QString CampoVolatilidad;
    QString ConsultaBase;
    QString ArchivoMapa;
    volatilidad::Orden Orden;
    int EleccionConsultada = 0;
    QString ZonaConsultada;
    QString DistritoConsultado;
};
