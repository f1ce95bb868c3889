#pragma once
// Stages a service state for the start-up windows: a provider that answers a
// fixed state and records what it was asked, and a recorded "end the
// program" (the test runner itself must go on). Both are restored on exit.

#include <QString>
#include <memory>

#include "app/EstadoServicio.h"
#include "app/Terminacion.h"
#include "support/Soporte.h"

namespace prueba {

class EstadoFijo final : public ProveedorEstadoServicio {
  public:
    explicit EstadoFijo(int estado) : estado_(estado) {}
    int estado(const QString& maquina, const QString& servicio) override {
        maquinaPedida = maquina;
        servicioPedido = servicio;
        return estado_;
    }
    QString maquinaPedida;
    QString servicioPedido;

  private:
    int estado_;
};

class Escenario {
  public:
    explicit Escenario(int estado) : proveedor(std::make_shared<EstadoFijo>(estado)) {
        anteriorProveedor_ = instalarProveedorEstadoServicio(proveedor);
        anteriorAccion_ = instalarAccionTerminar([] {});
        mensajesGrabados().limpiar();
        mensajesGrabados().respuesta = true;
    }
    ~Escenario() {
        instalarProveedorEstadoServicio(anteriorProveedor_);
        instalarAccionTerminar(anteriorAccion_);
        mensajesGrabados().limpiar();
    }
    Escenario(const Escenario&) = delete;
    Escenario& operator=(const Escenario&) = delete;

    std::shared_ptr<EstadoFijo> proveedor;

  private:
    std::shared_ptr<ProveedorEstadoServicio> anteriorProveedor_;
    AccionTerminar anteriorAccion_;
};

}  // namespace prueba
