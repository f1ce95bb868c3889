// The start-up window: its ticks, and what it does with every service state.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "Escenario.h"
#include "app/ui/TFrmSplash.h"
#include "data/Configuracion.h"

namespace {

using prueba::Escenario;
using prueba::mensajesGrabados;

// Each helper finds its control by object name and returns null when none has that name.
QString etiqueta(const TFrmSplash& s) {
    return s.findChild<QLabel*>(QStringLiteral("Label1"))->text();
}
QProgressBar* barra(const TFrmSplash& s) {
    return s.findChild<QProgressBar*>(QStringLiteral("PBSplash"));
}
QTimer* temporizador(const TFrmSplash& s) {
    return s.findChild<QTimer*>(QStringLiteral("Timer1"));
}

// Calls the timer slot directly, so each tick happens at once, without waiting 300 ms, and in a
// known order.
void avanzar(TFrmSplash& s, int ticks) {
    for (int i = 0; i < ticks; ++i) s.Timer1Timer();
}

TEST(SplashTest, LosPulsosSubenLaBarraCambianElTextoYCierranEnElUndecimo) {
    Escenario escenario(4);
    TFrmSplash splash;
    EXPECT_TRUE(temporizador(splash)->isActive());
    EXPECT_EQ(temporizador(splash)->interval(), 300);

    struct Paso {
        int tick;
        const char* etiqueta;
    };
    const Paso pasos[] = {{1, "Verificando Servicios..."},
                          {3, "Verificando Servicios..."},
                          {4, "El status del servicio es: Iniciado"},
                          {6, "El status del servicio es: Iniciado"},
                          {7, "Inicializando Sistema..."},
                          {9, "Inicializando Sistema..."},
                          {10, "Completado..."}};
    int hecho = 0;
    for (const Paso& p : pasos) {
        // hecho holds the ticks already done, so only the difference is run. From tick 4 to tick
        // 6, two more ticks are run.
        avanzar(splash, p.tick - hecho);
        hecho = p.tick;
        EXPECT_EQ(etiqueta(splash), QString::fromUtf8(p.etiqueta)) << "tick " << p.tick;
        // Each tick adds 10, so tick 4 leaves the bar at 40 and tick 10 at 100.
        EXPECT_EQ(barra(splash)->value(), p.tick * 10) << "tick " << p.tick;
    }
    EXPECT_EQ(barra(splash)->value(), 100);
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
    EXPECT_FALSE(terminacionSolicitada());

    // A wider bar would show a write of 110 at the eleventh tick: there must be none.
    barra(splash)->setRange(0, 200);
    splash.show();
    splash.Timer1Timer();  // the show started the count again: this is tick 1
    EXPECT_EQ(barra(splash)->value(), 10);
    avanzar(splash, 9);
    EXPECT_EQ(barra(splash)->value(), 100);
    // The eleventh tick must not move the bar past 100. It hides the dialog, accepts it and stops
    // its timer.
    splash.Timer1Timer();
    EXPECT_EQ(barra(splash)->value(), 100);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    EXPECT_FALSE(temporizador(splash)->isActive());
}

TEST(SplashTest, ElCuartoPulsoPreguntaPorElServicioConfiguradoEnEstaMaquina) {
    Escenario escenario(4);
    TFrmSplash splash;
    // The first three ticks must not ask about the service. Only the fourth asks, with "localhost"
    // and the service name from the configuration.
    avanzar(splash, 3);
    EXPECT_TRUE(escenario.proveedor->servicioPedido.isEmpty());
    splash.Timer1Timer();
    EXPECT_EQ(escenario.proveedor->maquinaPedida, QStringLiteral("localhost"));
    EXPECT_EQ(escenario.proveedor->servicioPedido, leerConfiguracion().servicio.nombre);
}

TEST(SplashTest, CadaEstadoDelServicioDaSuCajaPalabraTemporizadorYFin) {
    struct Caso {
        int estado;
        const char* caja;  // null: no box
        const char* palabra;
        bool detieneTimer;
    };
    // States 0, 1, 2, 3 and 7 give an error box and stop the timer. Any other state gives no box
    // and reports its own number as the word, for example 12 gives "12".
    const Caso casos[] = {
        {0, "El servicio no está disponible, reinicie el equipo o reinstale la aplicación",
         "No disponible", true},
        {1, "El servicio está detenido, reinicie el equipo", "Detenido", true},
        {2, "El servicio está iniciando, reinicie la aplicación", "Iniciando", true},
        {3, "El servicio está detenidose, reinicie el equipo", "Deteniendo", true},
        {4, nullptr, "Iniciado", false},
        {5, nullptr, "5", false},
        {6, nullptr, "6", false},
        {7, "El servicio está pausado, reinicie el equipo", "Pausado", true},
        {12, nullptr, "12", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        // A fresh Escenario per state, restored when the iteration ends, so every state starts
        // from empty boxes.
        Escenario escenario(c.estado);
        TFrmSplash splash;

        // The fixed provider answers its state whatever machine and service are passed.
        EXPECT_EQ(splash.EstadoServicio(QStringLiteral("localhost"), QStringLiteral("MySQL56")),
                  QString::fromUtf8(c.palabra));
        EXPECT_EQ(temporizador(splash)->isActive(), !c.detieneTimer);
        if (c.caja) {
            ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
            EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
            EXPECT_EQ(mensajesGrabados().cajas[0].texto, QString::fromUtf8(c.caja));
        } else {
            EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
        }
        EXPECT_FALSE(terminacionSolicitada());  // the check alone ends nothing

        // Through the ticks: the status line, and every word but "Iniciado" ends the program.
        mensajesGrabados().limpiar();
        // A second splash run through four ticks. Every state other than 4 must end the program,
        // including 5, 6 and 12, which show no box.
        TFrmSplash otro;
        otro.show();
        avanzar(otro, 4);
        EXPECT_EQ(etiqueta(otro),
                  QStringLiteral("El status del servicio es: ") + QString::fromUtf8(c.palabra));
        EXPECT_EQ(mensajesGrabados().cajas.size(), c.caja ? 1 : 0);
        EXPECT_EQ(terminacionSolicitada(), c.estado != 4);
        EXPECT_EQ(otro.isVisible(), c.estado == 4);
    }
}

}  // namespace
