#pragma once
// "Información Geoelectoral": the clickable state map and, beside it, the
// figures of the area last clicked (population, density, electoral roll,
// nominal list, sections and polling stations) read from `estatal`.
// "Imprimir" writes them as a page of six tables; "Exportar Consulta" opens a
// copy of the prepared workbook of the state's figures.

#include <QHash>

#include "services/ui/TPantalla.h"

class QLabel;
class QToolButton;
class QWidget;
class TShockwaveFlash;

class TFrmGeoelectoral : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmGeoelectoral(QWidget* padre = nullptr);

    TShockwaveFlash* Flash;
    QToolButton* tfXPButton1;  // Regresar
    QToolButton* tfXPButton4;  // Exportar Consulta
    QToolButton* tfXPButton2;  // Imprimir
    QWidget* NxFlipContainer1;

    void FormShow() override;
    void FormClose() override;
    void FlashFSCommand(const QString& command, const QString& args);
    void tfXPButton2Click();
    void tfXPButton4Click();

    // The value box named `nombre` ("NxPE1", "LPC3", ...), or null.
    QLabel* caja(const QString& nombre) const { return cajas_.value(nombre); }

private:
    void construir();
    QWidget* construirPaneles();
    // Fills every box from the `estatal` row of `clave` (empty when there is none).
    void mostrarArea(const QString& clave);
    void vaciarResultado() override;
    QLabel* nuevaCaja(const QString& nombre, const QString& texto = QString());

    QHash<QString, QLabel*> cajas_;
};
