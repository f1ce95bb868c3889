#pragma once
// The screens' progress bar `FPBar` as the progress of a report or export.

#include <QPointer>
#include <QProgressBar>

#include "services/Progreso.h"

class ProgresoBarra final : public Progreso {
public:
    explicit ProgresoBarra(QProgressBar* barra) : barra_(barra) {}
    void mostrar() override;
    void posicion(int porcentaje) override;
    void ocultar() override;

private:
    QPointer<QProgressBar> barra_;  // the window may go before the work ends
};
