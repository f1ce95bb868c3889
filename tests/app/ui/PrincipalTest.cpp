// The main window: the splash on its first show, the welcome state, the menu
// state, the menus and "Salir". The splash really runs (its 300 ms ticks),
// so the window is shown once per case that needs it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "Escenario.h"
#include "app/ui/TFrmPrincipal.h"
#include "app/ui/TtfXPButton.h"

namespace {

using prueba::Escenario;
using prueba::mensajesGrabados;

// Looks up a named descendant of any type, QWidget by default. A missing one is only a non-fatal
// failure and still comes back as null, so a caller that uses it at once crashes that case instead
// of skipping it.
template <typename T = QWidget>
T* control(const QObject& ventana, const char* nombre) {
    T* c = ventana.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// The widget that the Tab key moves to from `w`.
QWidget* siguienteConTabulador(QWidget* w) {
    // Starts from w's successor in the focus chain and skips every widget whose focus policy lacks
    // TabFocus. If the walk comes back to w, w itself is returned. Visibility and enabled state
    // are not checked here.
    QWidget* s = w->nextInFocusChain();
    while (s != w && !(s->focusPolicy() & Qt::TabFocus)) s = s->nextInFocusChain();
    return s;
}

// isVisible is true only when the widget and all its ancestors are shown, so a button inside a
// hidden PMenu counts as not visible.
bool visible(const QObject& ventana, const char* nombre) {
    return control(ventana, nombre)->isVisible();
}

// One window through its splash with a running service, shared by the cases
// below (each splash takes 3.3 s).
class PrincipalTest : public ::testing::Test {
  protected:
    // The Escenario is installed before the window is built, so the splash's fourth tick asks the
    // fixed provider and gets state 4, the running state. It is deleted after the window, so its
    // provider and do-nothing terminate action outlast every use.
    static void SetUpTestSuite() {
        escenario = new Escenario(4);
        ventana = new TFrmPrincipal;
        ventana->show();
    }
    static void TearDownTestSuite() {
        delete ventana;
        delete escenario;
    }
    // Cases share one window and one Escenario, and an earlier case (Salir answered with yes)
    // leaves recorded boxes and a termination request behind. Each case therefore starts from
    // empty boxes and a freshly installed do-nothing action.
    void SetUp() override {
        mensajesGrabados().limpiar();
        instalarAccionTerminar([] {});
    }

    // Shared by every case of the suite and owned by SetUpTestSuite and TearDownTestSuite, never
    // by a single case.
    static Escenario* escenario;
    static TFrmPrincipal* ventana;
};
Escenario* PrincipalTest::escenario = nullptr;
TFrmPrincipal* PrincipalTest::ventana = nullptr;

TEST_F(PrincipalTest, TrasLaPresentacionLaBienvenidaLlenaLaPantalla) {
    const TFrmPrincipal& w = *ventana;
    // Nothing puts the window back into the welcome state. Once another case has pressed
    // BtnCerrar, this case has nothing left to check.
    if (visible(w, "PMenu")) GTEST_SKIP() << "the menu state was reached first";
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Sufragia Electoral 1997 - 2012 * Instituto Electoral de Valdoria"));
    const QRect pantalla = w.screen()->geometry();
    // Comparing frameGeometry (frame included) with the whole screen's geometry checks that the
    // window covers the screen edge to edge.
    EXPECT_EQ(w.frameGeometry(), pantalla);
    EXPECT_TRUE(visible(w, "Pleyenda"));
    EXPECT_FALSE(visible(w, "PMenu"));
    EXPECT_FALSE(visible(w, "ImgKTV"));
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
    EXPECT_FALSE(terminacionSolicitada());

    auto* cerrar = control<QPushButton>(w, "BtnCerrar");
    EXPECT_EQ(cerrar->text(), QStringLiteral("Cerrar y mostrar menú"));
    EXPECT_EQ(cerrar->size(), QSize(200, 38));
    EXPECT_TRUE(cerrar->font().bold());
    // On a 1920-pixel-wide screen the button starts at x 1710, so a 200-pixel button leaves a
    // 10-pixel margin on the right.
    EXPECT_EQ(cerrar->mapTo(&w, QPoint(0, 0)).x(), pantalla.width() - 210);
    EXPECT_EQ(control(w, "Panel1")->height(), 55);
    EXPECT_EQ(w.focusWidget(), cerrar);
    // Minimise only: no close box, no maximise.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(PrincipalTest, CerrarMuestraLaImagenDelInstitutoYLosSieteBotones) {
    TFrmPrincipal& w = *ventana;
    control<QPushButton>(w, "BtnCerrar")->click();
    EXPECT_FALSE(visible(w, "Pleyenda"));
    EXPECT_TRUE(visible(w, "ImgKTV"));
    EXPECT_TRUE(visible(w, "PMenu"));
    // ImgKTV spans x 0 to 616 and PMenu starts at 617, so the two sit side by side with no
    // overlap.
    EXPECT_EQ(control(w, "ImgKTV")->geometry().left(), 0);
    EXPECT_EQ(control(w, "ImgKTV")->width(), 617);
    EXPECT_EQ(control(w, "PMenu")->width(), 376);
    EXPECT_EQ(control(w, "PMenu")->x(), 617);

    struct Boton {
        const char* nombre;
        const char* etiqueta;
        const char* item;
    };
    const Boton botones[] = {
        {"tfXPButton1", "Información Geoelectoral", "InformacinGeoelectoral1"},
        {"tfXPButton2", "Por Sección", "PorSeccin1"},
        {"tfXPButton3", "Comparativo", "ComparativodeResultados1"},
        {"tfXPButton4", "Concentrado", "ConcentradodeResultados1"},
        {"tfXPButton5", "Opción Política Ganadora", "PorSeccin2"},
        {"tfXPButton6", "Mapa Estatal", "MapadeResultados1"},
        {"tfXPButton7", "Salir", "Salir1"},
    };
    QWidget* anterior = control(w, "BtnCerrar");
    // Buttons are 80 high on an 86-pixel pitch, which leaves a 6-pixel gap. k = 0 sits at y 40 and
    // k = 6 at y 556, ending at 636. Tab order must run BtnCerrar, then button 1 through button 7,
    // in this order.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(botones[k].nombre);
        auto* b = control<TtfXPButton>(w, botones[k].nombre);
        EXPECT_EQ(b->parentWidget(), control(w, "PMenu"));
        EXPECT_EQ(b->geometry(), QRect(6, 40 + 86 * k, 366, 80));
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(botones[k].etiqueta));
        // The accessible name is what ConUnaPantallaAbiertaNingunaRutaAbreOtra reaches through
        // QAccessible to press these buttons.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name),
                  QString::fromUtf8(botones[k].etiqueta));
        EXPECT_FALSE(b->imagen().isNull());
        // Each button is its item's other face: same enabled state.
        EXPECT_EQ(b->isEnabled(), control<QAction>(w, botones[k].item)->isEnabled());
        EXPECT_EQ(siguienteConTabulador(anterior), b);
        anterior = b;
    }
    // Salir must stay usable whatever state the other items are in.
    EXPECT_TRUE(control(w, "tfXPButton7")->isEnabled());
    // After the switch, focus must land on an enabled button of PMenu, not stay on the now hidden
    // BtnCerrar.
    ASSERT_NE(w.focusWidget(), nullptr);
    EXPECT_EQ(w.focusWidget()->parentWidget(), control(w, "PMenu"));
    EXPECT_TRUE(w.focusWidget()->isEnabled());
}

TEST_F(PrincipalTest, LaBarraDeMenusMuestraSusCincoMenusConSusElementos) {
    const TFrmPrincipal& w = *ventana;
    auto* barra = control<QMenuBar>(w, "MainMenu1");
    ASSERT_EQ(barra, w.menuBar());
    EXPECT_FALSE(barra->isHidden());
    QStringList titulos;
    // Only visible top-level entries count, so a hidden menu does not change the expected five
    // titles.
    for (QAction* a : barra->actions())
        if (a->isVisible()) titulos << a->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Resultados Electorales"),
                                    QStringLiteral("Análisis Electorales"),
                                    QStringLiteral("Análisis Poblacional"),
                                    QStringLiteral("Catálogos"), QStringLiteral("Sistema")}));

    // Separators show up as their name plus an empty text, for example "N3=". Hidden items show as
    // "(oculto)". The comparison therefore also pins where separators and hidden items sit.
    auto items = [&](const char* menu) {
        QStringList r;
        for (QAction* a : control<QMenu>(w, menu)->actions())
            r << (a->isVisible() ? a->objectName() + QLatin1Char('=') + a->text()
                                 : a->objectName() + QStringLiteral("(oculto)"));
        return r;
    };
    EXPECT_EQ(items("ResultadosElectorales1"),
              (QStringList{QStringLiteral("PorSeccin1=Por Sección Electoral"),
                           QStringLiteral("ConcentradodeResultados1=Concentrado de Resultados"),
                           QStringLiteral("ComparativodeResultados1=Comparativo de Resultados"),
                           QStringLiteral("PorSeccin2=Opción Política Ganadora"),
                           QStringLiteral("MapadeResultados1=Mapa Estatal de Resultados"),
                           QStringLiteral("InformacinGeoelectoral1=Información Geoelectoral")}));
    EXPECT_EQ(items("AnlisisElectorales1"),
              (QStringList{QStringLiteral("Volatilidad1=Volatilidad"), QStringLiteral("N3="),
                           QStringLiteral("SeccionesGanadas1=Secciones Ganadas y Perdidas"),
                           QStringLiteral("SeccionesCambiaron1=Secciones que Cambiaron"),
                           QStringLiteral("N2="), QStringLiteral("PadrnPRI1(oculto)"),
                           QStringLiteral("RentabilidadPartidaria1=Rentabilidad Partidaria"), QStringLiteral("N4="),
                           QStringLiteral("AtlasElectoral1=Atlas Electoral"),
                           QStringLiteral("ExportarDatosAbiertos1=Exportar datos abiertos...")}));
    EXPECT_EQ(items("AnlisisdelCiudadano1"),
              (QStringList{QStringLiteral("PerfildelCiudadano1=Perfil del Ciudadano"),
                           QStringLiteral("PerfildelElector1=Perfil del Elector")}));
    EXPECT_EQ(items("Catlogos1"),
              (QStringList{QStringLiteral("Electores1=Padrón Electoral"),
                           QStringLiteral("DelegadosySubdelegados1=Delegados y Subdelegados")}));
    EXPECT_EQ(items("Sistema1"),
              (QStringList{QStringLiteral("Acercade1=Parámetros de Rentabilidad"),
                           QStringLiteral("ImportarCartografia1=Importar cartografía..."),
                           QStringLiteral("RedibujarMapas1=Redibujar mapas"), QStringLiteral("N1="),
                           QStringLiteral("Salir1=Salir")}));
    EXPECT_TRUE(control<QAction>(w, "Salir1")->isEnabled());
}

TEST_F(PrincipalTest, SalirPreguntaYSoloTerminaConSi) {
    TFrmPrincipal& w = *ventana;
    // Makes sure the menu state is showing, so PMenu and ImgKTV can be checked after the refusal.
    control<QPushButton>(w, "BtnCerrar")->click();

    mensajesGrabados().respuesta = false;
    control<TtfXPButton>(w, "tfXPButton7")->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("confirmar"));
    EXPECT_EQ(mensajesGrabados().cajas[0].texto, QStringLiteral("¿Está seguro de salir?"));
    EXPECT_FALSE(terminacionSolicitada());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(visible(w, "PMenu"));
    EXPECT_TRUE(visible(w, "ImgKTV"));

    // Closing from the window manager asks the same question.
    EXPECT_FALSE(w.close());
    // Boxes are never cleared inside this case, so the question has now been recorded twice: once
    // from the button and once from close().
    EXPECT_EQ(mensajesGrabados().textos().count(QStringLiteral("¿Está seguro de salir?")), 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(terminacionSolicitada());

    mensajesGrabados().respuesta = true;
    control<QAction>(w, "Salir1")->trigger();
    // Three boxes in all: two refusals and this accepted question, which is the only one that
    // requests termination.
    EXPECT_EQ(mensajesGrabados().cajas.size(), 3);
    EXPECT_TRUE(terminacionSolicitada());
}

TEST_F(PrincipalTest, CadaElementoActivoAbreSuPantallaModalSobreLaVentanaYLaDestruyeDespues) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    for (QAction* item : ventana->menuBar()->findChildren<QAction*>()) {
        // Skips entries that open a submenu, disabled ones and Salir1, which would ask to end the
        // program instead of opening a screen.
        if (item->isSeparator() || item->menu() || !item->isEnabled() ||
            item->objectName() == QStringLiteral("Salir1"))
            continue;
        SCOPED_TRACE(item->objectName().toStdString());
        // Closes every modal window while the item runs (a screen that opens
        // a box of its own must not hang the test); notes the first one.
        QPointer<QWidget> pantalla;
        bool vista = false;
        bool sobreLaVentana = false;
        // trigger() blocks while the screen's modal loop runs. This timer fires inside that loop,
        // every 25 ms, and closes whatever modal widget is active.
        QTimer cerrador;
        cerrador.setInterval(25);
        QObject::connect(&cerrador, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            // Only the first modal widget is judged. Later ones are boxes the screen opens on its
            // own, and they are just closed.
            if (!vista) {
                vista = true;
                sobreLaVentana = w->parentWidget() == ventana;
                pantalla = w;
            }
            w->close();
        });
        cerrador.start();
        item->trigger();
        cerrador.stop();
        EXPECT_TRUE(vista);
        EXPECT_TRUE(sobreLaVentana);
        // QPointer turns null once the widget is destroyed. A live pointer after trigger() returns
        // means the screen was only closed, not freed.
        EXPECT_TRUE(pantalla.isNull()) << "the screen outlived its modal loop";
    }
}

// Routes that reach the main window while a screen is open over it (an
// assistive tool presses a picture button or triggers a menu item; modality
// does not stop those): none opens a second screen over the queries the
// first one is using.
TEST_F(PrincipalTest, ConUnaPantallaAbiertaNingunaRutaAbreOtra) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    QAction* resultados = control<QAction>(*ventana, "PorSeccin1");
    // Counts only QDialog objects that are direct children of the window, that is, screens opened
    // over it.
    const auto pantallas = [] { return ventana->findChildren<QDialog*>(Qt::FindDirectChildrenOnly); };
    // Counts and closes the screens from the innermost running loop: a second
    // screen is counted before its own loop ends.
    qsizetype abiertas = 0;
    QTimer cerrador;
    cerrador.setInterval(150);
    QObject::connect(&cerrador, &QTimer::timeout, [&] {
        // qMax keeps the highest count seen on any tick, so a brief second screen still shows up.
        abiertas = qMax(abiertas, pantallas().size());
        for (QDialog* d : pantallas()) d->close();
    });
    // The first trigger at the end blocks in the first screen's modal loop. This single shot fires
    // inside that loop. If one of its four routes opened a second screen, that screen's own loop
    // would block here, and the 150 ms timer would count two dialogs before closing them.
    QTimer::singleShot(50, [&] {
        cerrador.start();
        resultados->trigger();
        control<QAction>(*ventana, "ConcentradodeResultados1")->trigger();
        for (const char* boton : {"tfXPButton2", "tfXPButton4"}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control(*ventana, boton));
            // Inside the lambda, a failed ASSERT only leaves the lambda. The first screen still
            // gets closed by the timer.
            ASSERT_TRUE(a && a->actionInterface());
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
    resultados->trigger();
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(pantallas().isEmpty());
    // Once it is closed, the next screen opens as usual.
    abiertas = 0;
    // The timer is still running, so it closes this screen too and records at most one.
    control<QAction>(*ventana, "ConcentradodeResultados1")->trigger();
    cerrador.stop();
    EXPECT_EQ(abiertas, 1);
}

// State 1 (stopped) must end the program from the splash, and the menu must never appear.
TEST(PrincipalArranqueTest, UnServicioDetenidoTerminaElProgramaAntesDeLaBienvenida) {
    Escenario escenario(1);
    TFrmPrincipal w;
    // The stack Escenario gives back the previous provider and terminate action when the case
    // ends.
    w.show();  // returns when the splash has ended (at its fourth tick)
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].texto,
              QStringLiteral("El servicio está detenido, reinicie el equipo"));
    EXPECT_TRUE(terminacionSolicitada());
    EXPECT_FALSE(visible(w, "PMenu"));
}

}  // namespace
