#pragma once
// The notice of a long wait for the database server: a small modal box with
// a busy bar and "Cancelar" over the active window (see data/EsperaServidor.h).
// Being modal, it keeps the screens from starting another statement meanwhile.

#include <QPointer>

#include "data/EsperaServidor.h"

class QProgressDialog;

class AvisoEsperaVentana : public AvisoEspera {
public:
    void mostrar(const std::function<void()>& cancelar) override;
    void ocultar() override;
    bool propio(const QObject* objeto) const override;

private:
    QPointer<QProgressDialog> caja_;
};
