#pragma once
// "Comparativo de Resultados": one party across every year of an election
// kind, municipality by municipality, with the state total; printed as a
// page, exported to a workbook and charted for the selected municipality.

#include <QString>
#include <QVector>

#include "common/Catalogos.h"
#include "comparisons/Comparativo.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;
class TFrmGrafica2;

class TFrmComparativo : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmComparativo(QWidget* padre = nullptr);

    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

    void resizeEvent(QResizeEvent* evento) override;

private:
    void construir();
    QTableWidget* construirRejilla(catalogos::Eleccion eleccion, const QString& nombre);
    QTableWidget* rejilla(catalogos::Eleccion eleccion) const { return Rejillas[int(eleccion)]; }
    void colocarAnos();

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    void FCBEleccionChange(int indice);
    void tfXPButton1Click();  // Ejecutar Consulta
    void tfXPButton2Click();  // Imprimir
    void tfXPButton3Click();  // Gráfica
    void tfXPButton4Click();  // Exportar Consulta

    // Private operations.
    void PrepararRejilla(catalogos::Eleccion eleccion);
    void LlenarComparativo();
    void vaciarResultado() override;
    void MostrarGrafica(TFrmGrafica2& grafica, const QString& eleccion);
    QVector<comparativo::FilaResultado> filasConsulta() const;

    QComboBox* FCBEleccion = nullptr;
    QComboBox* FCBFuerzas = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton3 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* TiraAnos = nullptr;
    QLabel* LA1997 = nullptr;
    QLabel* LA2000 = nullptr;
    QLabel* LA2003 = nullptr;
    QLabel* LA2006 = nullptr;
    QLabel* LA2009 = nullptr;
    QLabel* LA2012 = nullptr;
    QTableWidget* NGG = nullptr;
    QTableWidget* NGD = nullptr;
    QTableWidget* NGA = nullptr;
    QTableWidget* Rejillas[3] = {};

    // The last execution: report, workbook and chart describe it.
    catalogos::Eleccion TipoEleccion = catalogos::Eleccion::Gobernador;
    int IndiceFuerza = 0;
    QString NombreFuerza;
    QString NombreEleccion;
    QString Excel;
};
