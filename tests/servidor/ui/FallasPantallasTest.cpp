// Every screen's handlers with the server gone: stopped (the connection is
// refused) and paused (it takes the statement and never answers, so the time
// limit ends it). Each click ends within the limit with a box naming the
// server, the screen stays open, and once the server answers again the same
// screen runs its query with no error, without being opened anew.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "profitability/ui/TFrmParametros.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "servidor/Servidor.h"
#include "support/Ventanas.h"

namespace {

struct Pantalla {
    const char* nombre;
    std::function<QWidget*()> crear;
    bool consultaDeNuevo;  // its first button is a query that may run again (not the scores batch)
};

template <typename T>
std::function<QWidget*()> crear() {
    return [] { return new T; };
}

const Pantalla kPantallas[] = {
    {"Resultados", crear<TFrmResultados>(), true},
    {"Concentrado", crear<TFrmConcentrado>(), true},
    {"Comparativo", crear<TFrmComparativo>(), true},
    {"Preferencias", crear<TFrmPreferencias>(), true},
    {"Mapa", crear<TFrmMapa>(), true},
    {"Geoelectoral", crear<TFrmGeoelectoral>(), true},
    {"Parametros", crear<TFrmParametros>(), false},
    {"Ganadas", crear<TFrmGanadas>(), true},
    {"Volatilidad", crear<TFrmVolatilidad>(), true},
    {"RentabilidadPartidaria", crear<TFrmRentabilidadPartidaria>(), true},
    {"PerfilCiudadano", crear<TFrmPerfilCiudadano>(), true},
    {"Perfil", crear<TFrmPerfil>(), true},
    {"Padron", crear<TFrmPadron>(), true},
    {"delegados", crear<TFrmdelegados>(), true},
};

QString servidor() {
    const ConfiguracionConexion c = leerConfiguracion().conexion;
    return QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
}

// The screen's handler buttons (all but "Regresar"), in their order.
QList<QToolButton*> manejadores(QWidget* w) {
    QList<QToolButton*> botones;
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (b->objectName().startsWith(QStringLiteral("tfXPButton")) && b->text() != QStringLiteral("Regresar"))
            botones << b;
    return botones;
}

QToolButton* primero(QWidget* w) {
    for (QToolButton* b : manejadores(w))
        if (b->objectName() == QStringLiteral("tfXPButton1")) return b;
    return manejadores(w).value(0);
}

class FallasPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
        prueba::datosDePrueba();
        prueba::mensajesGrabados().limpiar();
        // Windows a handler opens over the screen (charts, maps) are closed as a user would.
        cerrador_.setInterval(100);
        QObject::connect(&cerrador_, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        cerrador_.start();
        for (const Pantalla& p : kPantallas) {
            ventanas_.emplace_back(p.crear());
            ventanas_.back()->show();
            prueba::elegirAlgo(ventanas_.back().get());
        }
    }
    void TearDown() override {
        for (auto& v : ventanas_) v->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
    }

    // Clicks every handler of every screen; each click must end within the
    // limits and leave the screen open. Returns how many were clicked.
    int pulsarTodo(const char* falla) {
        int pulsados = 0;
        for (size_t i = 0; i < ventanas_.size(); ++i) {
            for (QToolButton* b : manejadores(ventanas_[i].get())) {
                if (!b->isEnabled()) continue;
                SCOPED_TRACE(std::string(falla) + " " + kPantallas[i].nombre + " " + b->objectName().toStdString());
                const qsizetype antes = prueba::mensajesGrabados().cajas.size();
                QElapsedTimer reloj;
                reloj.start();
                b->click();
                ++pulsados;
                EXPECT_LT(reloj.elapsed(), 9000) << "a click waits at most a limit or two";
                EXPECT_TRUE(ventanas_[i]->isVisible());
                for (qsizetype c = antes; c < prueba::mensajesGrabados().cajas.size(); ++c) {
                    const auto& caja = prueba::mensajesGrabados().cajas[c];
                    if (caja.tipo == QStringLiteral("error")) {
                        EXPECT_TRUE(caja.texto.contains(servidor())) << caja.texto.toStdString();
                    }
                }
            }
        }
        return pulsados;
    }

    int errores() const {
        int n = 0;
        for (const auto& c : prueba::mensajesGrabados().cajas) n += c.tipo == QStringLiteral("error") ? 1 : 0;
        return n;
    }

    // The server is back: each screen's query runs again with no error.
    void funcionaDeNuevo(const char* tras) {
        prueba::mensajesGrabados().limpiar();
        for (size_t i = 0; i < ventanas_.size(); ++i) {
            if (!kPantallas[i].consultaDeNuevo) continue;
            SCOPED_TRACE(std::string(tras) + " " + kPantallas[i].nombre);
            QToolButton* b = primero(ventanas_[i].get());
            ASSERT_NE(b, nullptr);
            b->click();
            EXPECT_EQ(errores(), 0) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        }
    }

    QTimer cerrador_;
    std::vector<std::unique_ptr<QWidget>> ventanas_;
};

TEST_F(FallasPantallasTest, CadaManejadorConElServidorPausadoDetenidoYDeVuelta) {
    funcionaDeNuevo("antes");
    int pulsados = 0;
    {
        prueba::ServidorPausado pausa;
        ASSERT_TRUE(pausa.pausado);
        prueba::mensajesGrabados().limpiar();
        pulsados += pulsarTodo("pausado");
        EXPECT_GT(errores(), 0);
    }
    funcionaDeNuevo("tras la pausa");
    {
        prueba::ServidorDetenido parada;
        ASSERT_TRUE(parada.detenido);
        prueba::mensajesGrabados().limpiar();
        pulsados += pulsarTodo("detenido");
        EXPECT_GT(errores(), 0);
    }
    funcionaDeNuevo("tras reiniciar");
    std::printf("handlers clicked under a fault: %d\n", pulsados);
}

}  // namespace
