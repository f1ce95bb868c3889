// The screen kit that every screen's frame is built from: the standard
// buttons and their handlers, the selectors, the tab order and the progress
// bar under a button, on a small screen of its own shown offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Errores.h"
#include "services/Progreso.h"
#include "services/ui/Pantalla.h"
#include "services/ui/TPantalla.h"
#include "support/Soporte.h"

namespace {

using pantalla::Accion;

// One selector, a button that works, one that fails and "Regresar" in the
// window; "Imprimir" in a panel of its own, as the results screen has it.
class PantallaDePrueba : public TPantalla {
public:
    // The Regresar button gets no handler of its own, so it falls back to closing the screen,
    // which reaches FormClose.
    PantallaDePrueba() {
        pantalla::prepararVentana(this, QStringLiteral("FrmPrueba"), QStringLiteral("Prueba"));
        auto* capa = new QVBoxLayout(this);
        auto* fila = new QHBoxLayout;
        capa->addLayout(fila);
        FCBAno = pantalla::selector(this, fila, "Label1", QStringLiteral("&Año:"), "FCBAno",
                                    QStringLiteral("Seleccione el año"),
                                    {QStringLiteral("1997"), QStringLiteral("2000")}, 80);
        tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &PantallaDePrueba::Ejecutar);
        // The Exportar handler throws, which lets the test check how a failing handler is
        // reported.
        tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &PantallaDePrueba::Fallar);
        tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
        auto* panel = new QFrame(this);
        auto* enPanel = new QHBoxLayout(panel);
        enPanel->setContentsMargins(30, 20, 30, 20);
        // This button's parent is the panel, but its handler is on the screen. Its geometry is
        // therefore relative to the panel, whose 30 by 20 margins shift it inside the window.
        tfXPButton2 = pantalla::boton(panel, "tfXPButton2", Accion::Imprimir, this, &PantallaDePrueba::Ejecutar);
        enPanel->addWidget(tfXPButton2);
        for (QWidget* w : std::initializer_list<QWidget*>{tfXPButton1, tfXPButton4, tfXPButton5, panel})
            fila->addWidget(w);
        capa->addStretch();
        // Not the order of the layout, so that the order given is the one seen.
        pantalla::ordenTabulacion({FCBAno, tfXPButton5, tfXPButton2, tfXPButton1, tfXPButton4});
    }
    // Exposes progresoBajo to the tests.
    ProgresoBarra progreso(const QWidget* boton) { return progresoBajo(boton); }
    const QProgressBar* barra() const { return FPBar; }

    QComboBox* FCBAno;
    QToolButton* tfXPButton1;
    QToolButton* tfXPButton2;
    QToolButton* tfXPButton4;
    QToolButton* tfXPButton5;
    // Counters that the tests read to see which handlers ran.
    int ejecutadas = 0;
    int cierres = 0;

private:
    void FormClose() override { ++cierres; }
    void Ejecutar() { ++ejecutadas; }
    void Fallar() { throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro.")); }
};

// Every test builds its own screen and shows it before running.
class PantallaTest : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::mensajesGrabados().limpiar();
        v.show();
    }
    PantallaDePrueba v;
};

TEST(Pantalla, CadaAccionDaSuTituloSuPistaYSuIcono) {
    const struct {
        Accion accion;
        const char* titulo;
    } casos[] = {{Accion::Ejecutar, "Ejecutar Consulta"},
                 {Accion::Imprimir, "Imprimir"},
                 {Accion::Exportar, "Exportar Consulta"},
                 {Accion::Regresar, "Regresar"},
                 {Accion::Colonias, "Colonias/Localidades"},
                 {Accion::Grafica, "Gráfica"},
                 {Accion::GraficaResultados, "Gráfica de Resultados"},
                 {Accion::Mapa, "Mapa"},
                 {Accion::Cartografia, "Cartografía"}};
    // Buttons are built one after another in a single parent; only their texts, tooltips and icons
    // are checked.
    QWidget ventana;
    QStringList pistas;
    for (const auto& c : casos) {
        const QToolButton* b = pantalla::boton(&ventana, "tfXPButton1", c.accion);
        const QString titulo = QString::fromUtf8(c.titulo);
        EXPECT_EQ(b->text(), titulo);
        EXPECT_EQ(b->accessibleName(), titulo);
        EXPECT_FALSE(b->toolTip().isEmpty()) << c.titulo;
        EXPECT_FALSE(b->icon().isNull()) << c.titulo;
        // Every action needs a tooltip that no earlier action in the table used.
        EXPECT_FALSE(pistas.contains(b->toolTip())) << c.titulo;
        pistas << b->toolTip();
    }
    // Regresar's tooltip names where it goes.
    EXPECT_EQ(pantalla::boton(&ventana, "tfXPButton5", Accion::Regresar)->toolTip(),
              QStringLiteral("Regresar al menú principal"));
}

TEST_F(PantallaTest, ElBotonCorreSuManejadorYUnErrorDejaLaVentanaAbierta) {
    v.tfXPButton1->click();
    v.tfXPButton2->click();
    EXPECT_EQ(v.ejecutadas, 2);

    // The recorded text is exactly the exception's message. The screen stays visible and FormClose
    // does not run.
    v.tfXPButton4->click();
    EXPECT_EQ(prueba::mensajesGrabados().textos(), QStringList{QStringLiteral("No se pudo escribir el libro.")});
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.cierres, 0);

    // Regresar hides the screen and runs FormClose once.
    v.tfXPButton5->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.cierres, 1);
}

// Escape, on the screen or on one of its controls, leaves the screen and its
// results open (a dialog of the screen still closes with it).
TEST_F(PantallaTest, EscapeNoCierraLaPantalla) {
    // Escape is sent to the window itself, the selector and a button, so that no focused control
    // turns it into a close.
    for (QWidget* destino : std::initializer_list<QWidget*>{&v, v.FCBAno, v.tfXPButton1}) {
        destino->setFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(destino, &escape);
        QApplication::processEvents();
        EXPECT_TRUE(v.isVisible()) << destino->objectName().toStdString();
    }
    EXPECT_EQ(v.cierres, 0);
    // A dialog of the screen, plain or a window of the kit opened as one, closes.
    struct DialogoDePantalla : TPantalla {
        explicit DialogoDePantalla(QWidget* padre) : TPantalla(padre) { setEscapeCierra(true); }
    };
    QDialog dialogo(&v);
    DialogoDePantalla busqueda(&v);
    // Both the plain dialog and the kit window with setEscapeCierra(true) close on Escape, while
    // their parent screen stays open.
    for (QDialog* d : std::initializer_list<QDialog*>{&dialogo, &busqueda}) {
        d->show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &escape);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_TRUE(v.isVisible());
}

TEST_F(PantallaTest, ElSelectorNombraSuEtiquetaYSuListaYLeeElTitulo) {
    const auto* etiqueta = v.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->buddy(), v.FCBAno);
    EXPECT_EQ(v.FCBAno->objectName(), QStringLiteral("FCBAno"));
    EXPECT_EQ(v.FCBAno->count(), 2);
    EXPECT_EQ(v.FCBAno->currentIndex(), 0);
    EXPECT_EQ(v.FCBAno->toolTip(), QStringLiteral("Seleccione el año"));
    // The label "&Año:" becomes the accessible name "Año", without the mnemonic mark or the colon.
    EXPECT_EQ(v.FCBAno->accessibleName(), QStringLiteral("Año"));
    // A lower bound, since the layout may make it wider than the 80 asked for.
    EXPECT_GE(v.FCBAno->minimumWidth(), 80);
}

TEST_F(PantallaTest, ElTabuladorSigueElOrdenDado) {
    const QWidget* esperados[] = {v.tfXPButton5, v.tfXPButton2, v.tfXPButton1, v.tfXPButton4};
    QWidget* w = v.FCBAno;
    for (const QWidget* esperado : esperados) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        EXPECT_EQ(w, esperado) << w->objectName().toStdString();
    }
}

TEST_F(PantallaTest, LaBarraSeMuestraBajoElBotonMientrasDuraElTrabajo) {
    // Both a button placed straight in the window and one inside the panel are checked.
    for (const QToolButton* boton : {v.tfXPButton1, v.tfXPButton2}) {
        ProgresoBarra barra = v.progreso(boton);
        EXPECT_TRUE(v.barra()->isHidden());
        {
            // The bar is shown only while this Avance lives and is hidden again when the block
            // ends; avance(1, 2) gives 50.
            Avance avance(&barra);
            avance(1, 2);
            EXPECT_TRUE(v.barra()->isVisible());
            EXPECT_EQ(v.barra()->value(), 50);
            // Along the bottom edge of the button, from its left edge.
            const QRect enVentana(boton->mapTo(&v, QPoint(0, 0)), boton->size());
            const QRect lugar = v.barra()->geometry();
            EXPECT_EQ(lugar.left(), enVentana.left()) << boton->objectName().toStdString();
            // The bar's top is below the button's middle and its bottom at most the button's
            // bottom, so it sits in the lower half of the button.
            EXPECT_GT(lugar.top(), enVentana.center().y()) << boton->objectName().toStdString();
            EXPECT_LE(lugar.bottom(), enVentana.bottom()) << boton->objectName().toStdString();
        }
        EXPECT_TRUE(v.barra()->isHidden());
    }
}

}  // namespace
