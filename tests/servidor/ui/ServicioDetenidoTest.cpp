// The start-up check against the real local instance, running and stopped:
// with the server stopped the splash says so and the program ends. The server
// is started again whatever happens.

#include <gtest/gtest.h>

#include <QLabel>

#include "app/EstadoServicio.h"
#include "app/EstadoServicioReal.h"
#include "app/Terminacion.h"
#include "app/ui/TFrmSplash.h"
#include "servidor/Servidor.h"
#include "support/Soporte.h"

namespace {

// The real provider and a recorded end, restored afterwards.
class ProveedorReal {
  public:
    // Installs a null status provider and an empty end action, keeping both previous ones, so the
    // splash can request the program's end while the test process goes on.
    ProveedorReal()
        : anterior_(instalarProveedorEstadoServicio(nullptr)),
          accionAnterior_(instalarAccionTerminar([] {})) {
        prueba::mensajesGrabados().limpiar();
    }
    // Puts back the previous provider and end action whatever the test's outcome, and clears the
    // recorded messages so the next test starts with none.
    ~ProveedorReal() {
        instalarProveedorEstadoServicio(anterior_);
        instalarAccionTerminar(accionAnterior_);
        prueba::mensajesGrabados().limpiar();
    }
    // Copying is deleted so that the saved provider and action are restored only once.
    ProveedorReal(const ProveedorReal&) = delete;
    ProveedorReal& operator=(const ProveedorReal&) = delete;

  private:
    std::shared_ptr<ProveedorEstadoServicio> anterior_;
    AccionTerminar accionAnterior_;
};

TEST(ServicioDetenidoTest, LaPresentacionTerminaElProgramaSiElServidorLocalEstaDetenido) {
    REQUIERE_BASE();
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    ProveedorReal real;
    EstadoServicioReal local(leerConfiguracion());
    EXPECT_EQ(local.estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")), 4);
    {
        // The server stays stopped only inside this block; leaving it starts the server again,
        // which the last check relies on.
        prueba::ServidorDetenido parada;
        ASSERT_TRUE(parada.detenido);
        EXPECT_EQ(local.estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")), 1);

        TFrmSplash splash;
        splash.show();
        // Calls the timer's handler four times directly instead of waiting for the timer to fire.
        for (int i = 0; i < 4; ++i) splash.Timer1Timer();
        EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("El status del servicio es: Detenido"));
        EXPECT_EQ(prueba::mensajesGrabados().textos(),
                  QStringList{QStringLiteral("El servicio está detenido, reinicie el equipo")});
        EXPECT_TRUE(terminacionSolicitada());
        EXPECT_FALSE(splash.isVisible());
    }
    EXPECT_EQ(local.estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")), 4)
        << "back after the restart";
}

}  // namespace
