#pragma once
// "Secciones que Cambiaron": for an election kind, two of its years and a
// zone, the sections whose winning party changed, the count of each change
// of party, and the zone's map with the changed sections in the colour of
// their new winner; a printed page and a workbook of the same.

#include <QString>
#include <optional>

#include "maps/Cambiaron.h"
#include "services/ui/TPantalla.h"

class ListaZonas;
class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;
class TShockwaveFlash;

class TFrmCambiaron : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmCambiaron(QWidget* padre = nullptr);

    // The analysis shown (none before the first query).
    const std::optional<cambiaron::Analisis>& analisis() const { return analisis_; }
    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

    QComboBox* FCBEleccion = nullptr;
    QComboBox* FCBAnoInicial = nullptr;
    QComboBox* FCBAnoFinal = nullptr;
    ListaZonas* zonas = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QTableWidget* NGCambios = nullptr;
    QTableWidget* NGPares = nullptr;
    QLabel* PTTotal = nullptr;
    TShockwaveFlash* Movie = nullptr;

private:
    void construir();
    QTableWidget* rejilla(const char* nombre, const QStringList& titulos);

    // Handlers.
    void vaciarResultado() override;
    void FormClose() override;
    void FCBEleccionChange();
    void tfXPButton1Click();  // Ejecutar Consulta
    void tfXPButton2Click();  // Imprimir
    void tfXPButton4Click();  // Exportar Consulta

    void MostrarMapa();

    std::optional<cambiaron::Analisis> analisis_;
    QString Excel;
};
