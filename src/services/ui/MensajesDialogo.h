#pragma once
// Message boxes shown to the user (the program's service; tests install their own).

#include "services/Mensajes.h"

class MensajesDialogo final : public Mensajes {
public:
    void informacion(const QString& texto) override;
    void advertencia(const QString& texto) override;
    void error(const QString& texto) override;
    bool confirmar(const QString& texto) override;
};
