#pragma once
// "Opción Política Ganadora": the winner of every section of a municipality
// (or of the whole state) in each election, shown as the winner's logo, with
// a printed page of logos and a workbook of the winners' names.

#include <QString>

#include "services/ui/TPantalla.h"

class QComboBox;
class QTableWidget;
class QToolButton;
class RejillaDatos;

class TFrmPreferencias : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmPreferencias(QWidget* padre = nullptr);

    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

private:
    void construir();
    QWidget* construirLeyenda();
    void ajustarBanda();

    // Handlers.
    void FormClose() override;
    void vaciarResultado() override;
    void tfXPButton1Click();  // Ejecutar Consulta
    void tfXPButton2Click();  // Imprimir
    void tfXPButton4Click();  // Exportar Consulta

    QComboBox* FCBMunicipios = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QTableWidget* NextGrid1 = nullptr;  // the "Gobernador" / "Diputados" / "Ayuntamientos" band
    RejillaDatos* NGOPG = nullptr;

    QString Excel;  // the workbook of the last export
    QString MunicipioConsultado;  // the zone of the rows shown
};
