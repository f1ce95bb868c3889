#pragma once
// "Polivista - Rentabilidad Partidaria": the stored scores of every party in
// the three elections for each section of a zone, or of the whole state.
// From a section of the list: its colonies, its profitability window, its
// cartography; the colony search; the page and the workbook of the list.

#include <QString>

#include "profitability/RentabilidadPartidaria.h"
#include "services/ui/TPantalla.h"

class Avance;
class ListaZonas;
class ModeloRentabilidad;
class QAction;
class QMenu;
class QTableView;
class QTextEdit;
class QToolButton;
class QWidget;

class TFrmRentabilidadPartidaria : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmRentabilidadPartidaria(QWidget* padre = nullptr);

    // The rows of the grid in their current order (what the page and the
    // workbook write).
    const rentabilidad::Filas& filas() const;
    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

private:
    void construir();

    // Handlers.
    void FormClose() override;
    void tfXPButton1Click();  // Ejecutar Consulta
    void tfXPButton2Click();  // Imprimir
    void tfXPButton7Click();  // Exportar Consulta
    void tfXPButton5Click();  // Cartografía
    void tfXPButton6Click();  // Colonias/Localidades
    void NGRENSelectCell(int columna, int fila);
    void NGRENVerticalScroll(int posicion);
    void NGRENAfterSort();
    void Rentabilidad1Click();

    // Private operations.
    void LlenarRentabilidad(int municipio, const QString& distrito, Avance* avance);
    void vaciarResultado() override;
    void MostrarColonias(const QString& seccion);
    int FilaSeleccionada() const;  // -1 when none
    QString SeccionSeleccionada() const;

    ListaZonas* Zonas = nullptr;  // CBMunicipios with the hidden FCBDistritos and FCBMunicipios
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton3 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QToolButton* tfXPButton6 = nullptr;
    QToolButton* tfXPButton7 = nullptr;
    QWidget* NextGrid1 = nullptr;
    QTableView* NGREN = nullptr;
    ModeloRentabilidad* Modelo = nullptr;
    QTextEdit* RELOC = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Rentabilidad1 = nullptr;
    QString Excel;
    // The zone of the rows listed: its caption and district ("0" for none).
    struct Zona {
        QString zona;
        QString distrito;
    } Consultada;
};
