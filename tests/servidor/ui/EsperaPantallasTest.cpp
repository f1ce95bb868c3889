// Every screen's main action waits for the server with the window painting:
// with the server paused (it takes the statement and never answers) the
// notice "Esperando al servidor de la base de datos..." shows after half a
// second, a click on the screen meanwhile is dropped (never run after the
// wait), "Cancelar" ends the wait at once without an error box, and once the
// server answers again the same screen runs its action. The profitability
// batch, cancelled while the server waits on rows of `analisis` that another
// session holds, says that nothing changed, and no score did.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "maps/ui/TFrmCambiaron.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "profitability/ui/TFrmParametros.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "services/ui/AvisoEsperaVentana.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/TShockwaveFlash.h"
#include "servidor/Servidor.h"
#include "profitability/Parametros.h"
#include "support/Resguardo.h"
#include "support/Ventanas.h"

namespace {

using prueba::clicDelUsuario;

struct Pantalla {
    const char* nombre;
    std::function<QWidget*()> crear;
    const char* boton;  // its main action, or the button a user clicks during the wait
    bool escribe;       // the action writes the scores: it is not run to its end here
    // The main action when it is not the button's (a map's click).
    std::function<void(QWidget*)> accion = {};
};

template <typename T>
std::function<QWidget*()> crear() {
    return [] { return new T; };
}

const Pantalla kPantallas[] = {
    {"Resultados", crear<TFrmResultados>(), "tfXPButton1", false},
    {"Concentrado", crear<TFrmConcentrado>(), "tfXPButton1", false},
    {"Comparativo", crear<TFrmComparativo>(), "tfXPButton1", false},
    {"Preferencias", crear<TFrmPreferencias>(), "tfXPButton1", false},
    {"Mapa", crear<TFrmMapa>(), "tfXPButton1", false},
    {"Geoelectoral", crear<TFrmGeoelectoral>(), "tfXPButton1", false,
     [](QWidget* w) { emit static_cast<TFrmGeoelectoral*>(w)->Flash->FSCommand(QStringLiteral("area"), QStringLiteral("m5")); }},
    {"Ganadas", crear<TFrmGanadas>(), "tfXPButton1", false},
    {"Cambiaron", crear<TFrmCambiaron>(), "tfXPButton1", false,
     [](QWidget* w) {
         auto* c = static_cast<TFrmCambiaron*>(w);  // two different years
         c->FCBAnoInicial->setCurrentIndex(c->FCBAnoInicial->findText(QStringLiteral("2009")));
         c->FCBAnoFinal->setCurrentIndex(c->FCBAnoFinal->findText(QStringLiteral("2012")));
         c->tfXPButton1->click();
     }},
    {"Volatilidad", crear<TFrmVolatilidad>(), "tfXPButton1", false},
    {"RentabilidadPartidaria", crear<TFrmRentabilidadPartidaria>(), "tfXPButton1", false},
    {"PerfilCiudadano", crear<TFrmPerfilCiudadano>(), "tfXPButton1", false},
    {"Perfil", crear<TFrmPerfil>(), "tfXPButton1", false},
    {"delegados", crear<TFrmdelegados>(), "tfXPButton1", false},
    {"Parametros", crear<TFrmParametros>(), "FlatButton1", true},
};

QProgressDialog* avisoVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("AvisoEspera") && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

int cajas(const QString& tipo) {
    int n = 0;
    for (const auto& c : prueba::mensajesGrabados().cajas) n += c.tipo == tipo ? 1 : 0;
    return n;
}

QString textos() { return prueba::mensajesGrabados().textos().join(QLatin1Char('\n')); }

// What one action showed while the server did not answer.
struct Espera {
    qint64 avisoEn = -1;    // ms from the click to the notice
    qint64 obedecida = -1;  // ms from Cancelar to the action's end
    qint64 total = 0;       // ms from the click to the action's end
    bool modal = false;
    bool clicEnviado = false;
    bool clicEnEspera = false;  // sent while a statement waited
    int clicsTrasElDelUsuario = -1;  // the button's presses from the user's click on: none
};

// Runs `accion`, clicks `boton` as a user would 100 ms into the wait, and
// presses the notice's Cancelar as soon as it shows.
Espera cancelarAlAviso(const std::function<void()>& accion, QAbstractButton* boton) {
    Espera e;
    QElapsedTimer reloj;
    qint64 canceladaEn = -1;
    int clics = 0;
    int clicsAntes = 0;
    // Presses: a click's `clicked` reaches this counter only after the action's handler.
    const auto cuenta = QObject::connect(boton, &QAbstractButton::pressed, [&] { ++clics; });
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!e.clicEnviado && reloj.elapsed() >= 100 && !avisoVisible()) {
            e.clicEnviado = true;
            clicsAntes = clics;
            e.clicEnEspera = espera::ocupada();
            clicDelUsuario(boton);
        }
        QProgressDialog* caja = avisoVisible();
        if (!caja || e.avisoEn >= 0) return;
        e.avisoEn = reloj.elapsed();
        e.modal = QApplication::activeModalWidget() == caja;
        QPushButton* cancelar = caja->findChild<QPushButton*>();
        if (!cancelar || cancelar->text() != QStringLiteral("Cancelar")) return;
        canceladaEn = reloj.elapsed();
        cancelar->click();
    });
    vigia.start();
    reloj.start();
    accion();
    e.total = reloj.elapsed();
    if (canceladaEn >= 0) e.obedecida = reloj.elapsed() - canceladaEn;
    vigia.stop();
    QApplication::processEvents();  // whatever was left queued would run now
    QObject::disconnect(cuenta);
    e.clicsTrasElDelUsuario = clics - clicsAntes;
    return e;
}

class EsperaPantallas : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
        prueba::datosDePrueba();
        espera::ponerAviso(&aviso_);
        // Windows an action opens over the screen (charts, maps) are closed as a user would.
        cerrador_.setInterval(100);
        QObject::connect(&cerrador_, &QTimer::timeout, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m->objectName() != QStringLiteral("AvisoEspera")) m->close();
        });
        cerrador_.start();
    }
    void TearDown() override {
        espera::ponerAviso(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
    }

    AvisoEsperaVentana aviso_;
    QTimer cerrador_;
    prueba::ArchivoResguardado pesos_{rentabilidad::rutaParametros()};  // "Procesar..." rewrites it
};

TEST_F(EsperaPantallas, CadaAccionConElServidorPausadoMuestraElAvisoYCancelarLaTermina) {
    for (const Pantalla& p : kPantallas) {
        SCOPED_TRACE(p.nombre);
        std::unique_ptr<QWidget> ventana(p.crear());
        ventana->show();
        prueba::elegirAlgo(ventana.get());
        auto* boton = ventana->findChild<QAbstractButton*>(QLatin1String(p.boton));
        ASSERT_NE(boton, nullptr);
        const std::function<void()> accion = [&] {
            if (p.accion)
                p.accion(ventana.get());
            else
                boton->click();
        };
        prueba::mensajesGrabados().limpiar();
        // Connected before the pause, and the action's own windows known.
        if (p.escribe)
            prueba::consultar(QStringLiteral("select 1"));
        else
            accion();
        ASSERT_EQ(cajas(QStringLiteral("error")), 0) << textos().toStdString();

        Espera e;
        {
            prueba::ServidorPausado pausa;
            ASSERT_TRUE(pausa.pausado);
            prueba::mensajesGrabados().limpiar();
            e = cancelarAlAviso(accion, boton);
        }
        ASSERT_GE(e.avisoEn, 0) << "no notice while waiting (the action took " << e.total << " ms, button "
                                << (boton->isEnabled() ? "enabled" : "disabled") << ") " << textos().toStdString();
        EXPECT_GE(e.avisoEn, espera::kAvisoMs - 100);
        EXPECT_TRUE(e.modal);
        ASSERT_GE(e.obedecida, 0);
        EXPECT_LT(e.obedecida, 1000) << "Cancelar ends the wait at once";
        EXPECT_TRUE(e.clicEnEspera);
        EXPECT_EQ(e.clicsTrasElDelUsuario, 0) << "a click during the wait is dropped";
        EXPECT_EQ(cajas(QStringLiteral("error")), 0) << textos().toStdString();
        EXPECT_EQ(avisoVisible(), nullptr);
        EXPECT_FALSE(espera::ocupada());
        EXPECT_TRUE(ventana->isVisible());

        // The server answers again: the same screen runs its action.
        prueba::mensajesGrabados().limpiar();
        if (!p.escribe) accion();
        EXPECT_EQ(cajas(QStringLiteral("error")), 0) << textos().toStdString();
        EXPECT_TRUE(boton->isEnabled());
        ventana->close();
    }
}

// Another row's analysis awaited from a paused server: until it comes, the
// panels keep the previous section's analysis whole (caption, parties,
// totals); "Cancelar" then leaves none of it.
TEST_F(EsperaPantallas, MientrasSeEsperaOtraFilaElAnalisisAnteriorQuedaEntero) {
    TFrmResultados ventana;
    ventana.show();
    QApplication::processEvents();
    ventana.findChild<QAbstractButton*>(QStringLiteral("tfXPButton1"))->click();
    ASSERT_EQ(cajas(QStringLiteral("error")), 0) << textos().toStdString();
    auto* rejilla = ventana.findChild<RejillaDatos*>(QStringLiteral("NGG1997"));
    auto* panel = ventana.findChild<PanelPlegable*>(QStringLiteral("NxFlipPanel2"));
    auto* partidos = ventana.findChild<QTableWidget*>(QStringLiteral("NGASFP"));
    auto* total = ventana.findChild<QLabel*>(QStringLiteral("PT1"));
    ASSERT_TRUE(rejilla && panel && partidos && total);
    ASSERT_GT(rejilla->RowCount(), 1);
    const QStringList antes{panel->caption(), QString::number(partidos->rowCount()), total->text()};
    ASSERT_GT(partidos->rowCount(), 0);

    QStringList enEspera;
    {
        prueba::ServidorPausado pausa;
        ASSERT_TRUE(pausa.pausado);
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QProgressDialog* caja = avisoVisible();
            if (!caja || !enEspera.isEmpty()) return;
            enEspera = {panel->caption(), QString::number(partidos->rowCount()), total->text()};
            if (auto* cancelar = caja->findChild<QPushButton*>()) cancelar->click();
        });
        vigia.start();
        rejilla->SelectRow(1);
    }
    ASSERT_FALSE(enEspera.isEmpty()) << "no notice while the row's analysis waited";
    EXPECT_EQ(enEspera, antes);
    EXPECT_EQ(panel->caption(), QStringLiteral("ANÁLISIS DE LA SECCIÓN"));
    EXPECT_EQ(partidos->rowCount(), 0);
    EXPECT_EQ(total->text(), QString());
}

// The scores of every section, as one text.
QString puntajes() {
    return prueba::consultar(QStringLiteral("checksum table analisis extended")).value(0).value(1).toString();
}

TEST_F(EsperaPantallas, ElLoteContraFilasBloqueadasSeCancelaYNingunaPuntuacionCambia) {
    const QString antes = puntajes();
    ASSERT_FALSE(antes.isEmpty());
    TFrmParametros ventana;
    ventana.show();
    QApplication::processEvents();
    auto* procesar = ventana.findChild<QPushButton*>(QStringLiteral("FlatButton1"));
    ASSERT_NE(procesar, nullptr);
    // Another session holds every row of the scores table.
    TConexion otra(leerConfiguracion().conexion, QStringLiteral("bloqueo"));
    otra.ejecutar(QStringLiteral("start transaction"), false);
    otra.ejecutar(QStringLiteral("select seccion from analisis for update"), true);
    // The batch waits on the rows, not on this folder's short statement limit.
    prueba::ejecutar(QStringLiteral("set session max_statement_time=0, innodb_lock_wait_timeout=20"));
    prueba::mensajesGrabados().limpiar();

    const Espera e = cancelarAlAviso([&] { procesar->click(); }, procesar);
    ASSERT_GE(e.avisoEn, 0) << "no notice while the batch waits on the rows";
    EXPECT_GE(e.avisoEn, espera::kAvisoMs - 100);
    ASSERT_GE(e.obedecida, 0);
    EXPECT_LT(e.obedecida, 1000) << "Cancelar ends the wait at once";
    EXPECT_TRUE(e.clicEnviado);
    EXPECT_EQ(e.clicsTrasElDelUsuario, 0);
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1) << textos().toStdString();
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("informacion"));
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().texto,
              QStringLiteral("Proceso cancelado: ninguna puntuación de rentabilidad cambió."));
    EXPECT_TRUE(procesar->isEnabled());

    // The rows are free again: the cancelled run does not go on behind them.
    otra.ejecutar(QStringLiteral("rollback"), false);
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(puntajes(), antes);
    const auto esperando = prueba::consultar(
        QStringLiteral("select count(*) from information_schema.processlist where info like 'update analisis%'"));
    EXPECT_EQ(esperando.value(0).value(0).toInt(), 0);
}

}  // namespace
