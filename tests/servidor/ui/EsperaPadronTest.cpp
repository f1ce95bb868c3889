// The roll's name search with the server paused (it takes the statement and
// never answers): the window's event loop goes on during the wait, a modal
// notice with "Cancelar" shows after half a second, Cancelar ends the wait at
// once with no error box, and once the server answers again the same screen
// lists as before. Left alone, the wait still ends at the time limit with
// the message naming the server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "population/ui/ListadoCiudadanos.h"
#include "population/ui/TFrmPadron.h"
#include "services/ui/AvisoEsperaVentana.h"
#include "servidor/Servidor.h"
#include "support/Ventanas.h"

namespace {

QProgressDialog* avisoVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("AvisoEspera") && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

int errores() {
    int n = 0;
    for (const auto& c : prueba::mensajesGrabados().cajas) n += c.tipo == QStringLiteral("error") ? 1 : 0;
    return n;
}

class EsperaPadron : public prueba::PruebaVentana<TFrmPadron> {
protected:
    void SetUp() override {
        PruebaVentana::SetUp();
        if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
        espera::ponerAviso(&aviso_);
        // Connected and listing before the pause: the wait is on a statement, not on connecting.
        buscarYListar();
    }
    void TearDown() override {
        espera::ponerAviso(nullptr);
        PruebaVentana::TearDown();
    }

    void buscar() {
        ventana->PageControl1->setCurrentIndex(1);
        ventana->FlatComboBox1->setCurrentIndex(0);
        ventana->Edit1->setText(QStringLiteral("A"));
        ventana->tfXPButton3->click();
    }
    void buscarYListar() {
        prueba::mensajesGrabados().limpiar();
        buscar();
        EXPECT_EQ(errores(), 0) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(ventana->Ciudadanos->listado() ? ventana->Ciudadanos->bloques() : 0, 1);
    }

    AvisoEsperaVentana aviso_;
};

TEST_F(EsperaPadron, CancelarTerminaLaEsperaAlMomentoSinCajaYLaPantallaVuelveAListar) {
    {
        prueba::ServidorPausado pausa;
        ASSERT_TRUE(pausa.pausado);
        prueba::mensajesGrabados().limpiar();
        QElapsedTimer reloj;
        int latidos = 0;
        qint64 avisoEn = -1;
        bool modal = false, rechazada = false;
        QTimer vigia;
        vigia.setInterval(50);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            ++latidos;
            QProgressDialog* caja = avisoVisible();
            if (!caja || avisoEn >= 0) return;
            avisoEn = reloj.elapsed();
            modal = QApplication::activeModalWidget() == caja;
            // The connection is in the middle of the search: another statement is refused.
            try {
                Datos()->QGeneral->abrir(QStringLiteral("select 1"));
            } catch (const ErrorBaseDatos&) {
                rechazada = true;
            }
            QPushButton* cancelar = caja->findChild<QPushButton*>();
            ASSERT_NE(cancelar, nullptr);
            EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
            cancelar->click();
        });
        vigia.start();
        reloj.start();
        buscar();
        const qint64 total = reloj.elapsed();

        EXPECT_GT(latidos, 5) << "the event loop ran during the wait";
        ASSERT_GE(avisoEn, 0) << "no notice while waiting";
        EXPECT_GE(avisoEn, espera::kAvisoMs - 100);
        EXPECT_LT(total - avisoEn, 1000) << "Cancelar ends the wait at once";
        EXPECT_TRUE(modal);
        EXPECT_TRUE(rechazada);
        EXPECT_EQ(errores(), 0) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(avisoVisible(), nullptr);
        EXPECT_FALSE(espera::ocupada());
        EXPECT_EQ(ventana->Ciudadanos->listado(), nullptr);
        EXPECT_EQ(ventana->Ciudadanos->STCiudadanos->text(), QStringLiteral("Búsqueda cancelada."));
    }
    buscarYListar();
}

TEST_F(EsperaPadron, SinCancelarElLimiteDeTiempoTerminaLaEsperaConElMensajeDelServidor) {
    {
        prueba::ServidorPausado pausa;
        ASSERT_TRUE(pausa.pausado);
        prueba::mensajesGrabados().limpiar();
        bool avisado = false;
        QTimer vigia;
        vigia.setInterval(50);
        QObject::connect(&vigia, &QTimer::timeout, [&] { avisado = avisado || avisoVisible(); });
        vigia.start();
        QElapsedTimer reloj;
        reloj.start();
        buscar();
        EXPECT_LT(reloj.elapsed(), 9000);
        EXPECT_TRUE(avisado);
        EXPECT_EQ(avisoVisible(), nullptr);
        const ConfiguracionConexion c = leerConfiguracion().conexion;
        ASSERT_EQ(errores(), 1);
        EXPECT_TRUE(prueba::mensajesGrabados().cajas.last().texto.contains(
            QStringLiteral("%1:%2").arg(c.host).arg(c.puerto)))
            << prueba::mensajesGrabados().cajas.last().texto.toStdString();
    }
    buscarYListar();
}

}  // namespace
