// The main window.
//
// Opening a screen: every screen that exists is ONE line in the list
// "Screens" at the end of this file (plus the #include of its header), e.g.
//
//     PANTALLA(PorSeccin1, TFrmResultados)
//
// The line defines the handler PorSeccin1Click, which opens TFrmResultados
// modally over this window and destroys it when it returns (see
// abrirPantalla), and enables the menu item PorSeccin1 together with the
// picture button bound to it. An item without its line stays disabled, and
// so does its button. The screen class needs a constructor that takes the
// parent window (`explicit TFrmX(QWidget* padre = nullptr)`).

#include "app/ui/TFrmPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "app/Terminacion.h"
#include "app/ui/Apariencia.h"
#include "app/ui/TFrmSplash.h"
#include "app/ui/TImagen.h"
#include "app/ui/TtfXPButton.h"
#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmAtlas.h"
#include "maps/ui/TFrmCambiaron.h"
#include "maps/ui/TFrmDatosAbiertos.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TFrmImportarCartografia.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "profitability/ui/TFrmParametros.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/ui/TFrmRedibujo.h"

namespace {

using Manejador = void (TFrmPrincipal::*)();

// The screens that exist: menu item name -> the handler that opens its screen.
QHash<QString, Manejador>& pantallasRegistradas() {
    // Constructed on first use, so it exists by the time the registration initialisers below call
    // it.
    static QHash<QString, Manejador> pantallas;
    return pantallas;
}

// Returns a value only so the call can initialise a namespace-scope static bool, which is what
// makes it run before main.
[[maybe_unused]] bool registrarPantalla(const QString& item, Manejador manejador) {
    pantallasRegistradas().insert(item, manejador);
    return true;
}

// Fixed widths of the institute picture and the button column in the menu state; the buttons, 366
// wide at x 6, fit inside the 376-pixel column.
constexpr int kAnchoImagenInstituto = 617;
constexpr int kAnchoMenu = 376;
// Height of the strip holding BtnCerrar; the 38-pixel button is centred in it at (55 - 38) / 2 =
// 8.
constexpr int kAltoFranja = 55;
// BtnCerrar's left edge sits this far from the right edge, which leaves 10 pixels past its
// 200-pixel width.
constexpr int kDistanciaBtnCerrarAlBorde = 210;

}  // namespace

// Defines the handler `item`Click opening `Pantalla`, and enables `item`.
#define PANTALLA(item, Pantalla)                          \
    void TFrmPrincipal::item##Click() {                   \
        abrirPantalla<Pantalla>();                        \
    }                                                     \
    [[maybe_unused]] static const bool item##Registrada = \
        registrarPantalla(QStringLiteral(#item), &TFrmPrincipal::item##Click);

// Modal: exec runs a nested event loop until the screen closes, and the unique_ptr then destroys
// the screen, also when exec throws.
template <typename T>
void TFrmPrincipal::abrirPantalla() {
    // Screens share the data module's queries: while one is open no route
    // (menu, picture button, an assistive tool triggering the item) opens a
    // second one, which would run its statements on the first one's queries.
    if (pantallaAbierta_) {
        // A request while a screen is open only brings that screen to the front.
        pantallaAbierta_->raise();
        pantallaAbierta_->activateWindow();
        return;
    }
    const auto pantalla = std::make_unique<T>(this);
    // Recorded before exec, so a second request that arrives during the nested loop finds it.
    pantallaAbierta_ = pantalla.get();
    pantalla->exec();
}

// The flags leave only a title and a minimise button in the frame; a close from the window manager
// still reaches closeEvent.
TFrmPrincipal::TFrmPrincipal(QWidget* padre)
    : QMainWindow(padre, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(
        QStringLiteral("Sufragia Electoral 1997 - 2012 * Instituto Electoral de Valdoria"));
    setFont(fuenteTahoma(8));
    fondoBlanco(this);
    resize(1030, 614);

    // The order matters. enlazarBotones binds to the actions from crearMenus and to PMenu and
    // BtnCerrar from crearPaneles. enlazarPantallas then changes the enabled state, which the
    // buttons follow through the changed signal.
    crearMenus();
    crearPaneles();
    enlazarBotones();
    enlazarPantallas();
}

// The menu and its action both get the name; enlazarPantallas also finds the menu's action and
// skips it because it has a menu.
QMenu* TFrmPrincipal::menu(const QString& nombre, const QString& titulo) {
    QMenu* m = MainMenu1->addMenu(titulo);
    m->setObjectName(nombre);
    m->menuAction()->setObjectName(nombre);
    return m;
}

QAction* TFrmPrincipal::item(QMenu* m, const QString& nombre, const QString& texto) {
    QAction* a = m->addAction(texto);
    a->setObjectName(nombre);
    return a;
}

// Separators are actions too, and enlazarPantallas skips them through isSeparator.
QAction* TFrmPrincipal::separador(QMenu* m, const QString& nombre) {
    QAction* a = m->addSeparator();
    a->setObjectName(nombre);
    return a;
}

void TFrmPrincipal::crearMenus() {
    // menuBar creates the bar on its first call.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    ResultadosElectorales1 =
        menu(QStringLiteral("ResultadosElectorales1"), QStringLiteral("Resultados Electorales"));
    PorSeccin1 = item(ResultadosElectorales1, QStringLiteral("PorSeccin1"),
                      QStringLiteral("Por Sección Electoral"));
    ConcentradodeResultados1 =
        item(ResultadosElectorales1, QStringLiteral("ConcentradodeResultados1"),
             QStringLiteral("Concentrado de Resultados"));
    ComparativodeResultados1 =
        item(ResultadosElectorales1, QStringLiteral("ComparativodeResultados1"),
             QStringLiteral("Comparativo de Resultados"));
    PorSeccin2 = item(ResultadosElectorales1, QStringLiteral("PorSeccin2"),
                      QStringLiteral("Opción Política Ganadora"));
    MapadeResultados1 = item(ResultadosElectorales1, QStringLiteral("MapadeResultados1"),
                             QStringLiteral("Mapa Estatal de Resultados"));
    InformacinGeoelectoral1 =
        item(ResultadosElectorales1, QStringLiteral("InformacinGeoelectoral1"),
             QStringLiteral("Información Geoelectoral"));

    AnlisisElectorales1 =
        menu(QStringLiteral("AnlisisElectorales1"), QStringLiteral("Análisis Electorales"));
    Volatilidad1 =
        item(AnlisisElectorales1, QStringLiteral("Volatilidad1"), QStringLiteral("Volatilidad"));
    N3 = separador(AnlisisElectorales1, QStringLiteral("N3"));
    SeccionesGanadas1 = item(AnlisisElectorales1, QStringLiteral("SeccionesGanadas1"),
                             QStringLiteral("Secciones Ganadas y Perdidas"));
    SeccionesCambiaron1 = item(AnlisisElectorales1, QStringLiteral("SeccionesCambiaron1"),
                               QStringLiteral("Secciones que Cambiaron"));
    N2 = separador(AnlisisElectorales1, QStringLiteral("N2"));
    PadrnPRI1 =
        item(AnlisisElectorales1, QStringLiteral("PadrnPRI1"), QStringLiteral("Padrón PRI"));
    PadrnPRI1->setVisible(false);  // it has never had a screen
    RentabilidadPartidaria1 = item(AnlisisElectorales1, QStringLiteral("RentabilidadPartidaria1"),
                                   QStringLiteral("Rentabilidad Partidaria"));
    N4 = separador(AnlisisElectorales1, QStringLiteral("N4"));
    AtlasElectoral1 =
        item(AnlisisElectorales1, QStringLiteral("AtlasElectoral1"), QStringLiteral("Atlas Electoral"));
    ExportarDatosAbiertos1 = item(AnlisisElectorales1, QStringLiteral("ExportarDatosAbiertos1"),
                                  QStringLiteral("Exportar datos abiertos..."));

    AnlisisdelCiudadano1 =
        menu(QStringLiteral("AnlisisdelCiudadano1"), QStringLiteral("Análisis Poblacional"));
    PerfildelCiudadano1 = item(AnlisisdelCiudadano1, QStringLiteral("PerfildelCiudadano1"),
                               QStringLiteral("Perfil del Ciudadano"));
    PerfildelElector1 = item(AnlisisdelCiudadano1, QStringLiteral("PerfildelElector1"),
                             QStringLiteral("Perfil del Elector"));

    Catlogos1 = menu(QStringLiteral("Catlogos1"), QStringLiteral("Catálogos"));
    Electores1 = item(Catlogos1, QStringLiteral("Electores1"), QStringLiteral("Padrón Electoral"));
    DelegadosySubdelegados1 = item(Catlogos1, QStringLiteral("DelegadosySubdelegados1"),
                                   QStringLiteral("Delegados y Subdelegados"));

    Sistema1 = menu(QStringLiteral("Sistema1"), QStringLiteral("Sistema"));
    Acercade1 =
        item(Sistema1, QStringLiteral("Acercade1"), QStringLiteral("Parámetros de Rentabilidad"));
    ImportarCartografia1 =
        item(Sistema1, QStringLiteral("ImportarCartografia1"), QStringLiteral("Importar cartografía..."));
    RedibujarMapas1 = item(Sistema1, QStringLiteral("RedibujarMapas1"), QStringLiteral("Redibujar mapas"));
    N1 = separador(Sistema1, QStringLiteral("N1"));
    Salir1 = item(Sistema1, QStringLiteral("Salir1"), QStringLiteral("Salir"));
    // Salir is connected here directly and skipped by enlazarPantallas, so it works without a
    // PANTALLA line.
    conectar(Salir1, &QAction::triggered, this, &TFrmPrincipal::Salir1Click);
}

void TFrmPrincipal::crearPaneles() {
    auto* cliente = new QWidget(this);
    setCentralWidget(cliente);
    auto* rejilla = new QGridLayout(cliente);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(0);

    // Welcome panel: a strip with BtnCerrar over the welcome picture.
    Pleyenda = new QWidget(cliente);
    Pleyenda->setObjectName(QStringLiteral("Pleyenda"));
    auto* columna = new QVBoxLayout(Pleyenda);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    Panel1 = new QWidget(Pleyenda);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kAltoFranja);
    BtnCerrar = new QPushButton(QStringLiteral("Cerrar y mostrar menú"), Panel1);
    BtnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    BtnCerrar->setFont(fuenteTahoma(10, true));
    // Placed by hand at the construction width, 1030 - 210 = 820; FormShow moves it again once the
    // screen width is known.
    BtnCerrar->setGeometry(width() - kDistanciaBtnCerrarAlBorde, (kAltoFranja - 38) / 2, 200, 38);
    BtnCerrar->setCursor(Qt::PointingHandCursor);
    conectar(BtnCerrar, &QPushButton::clicked, this, &TFrmPrincipal::BtnCerrarClick);
    Image1 = new TImagen(TImagen::Posicion::Centrada, Pleyenda);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Bienvenida"));
    Image1->setImagen(imagenPrincipal(QStringLiteral("bienvenida.png")));
    columna->addWidget(Panel1);
    // Stretch 1 gives the picture all the height below the strip.
    columna->addWidget(Image1, 1);

    // Menu state: the institute's picture at the left, the buttons beside it.
    ImgKTV = new TImagen(TImagen::Posicion::ArribaIzquierda, cliente);
    ImgKTV->setObjectName(QStringLiteral("ImgKTV"));
    ImgKTV->setAccessibleName(QStringLiteral("Instituto Electoral de Valdoria"));
    ImgKTV->setFixedWidth(kAnchoImagenInstituto);
    ImgKTV->setImagen(imagenPrincipal(QStringLiteral("instituto.png")));
    PMenu = new QWidget(cliente);
    PMenu->setObjectName(QStringLiteral("PMenu"));
    PMenu->setFixedWidth(kAnchoMenu);
    // The minimum height leaves room for the seven stacked buttons.
    PMenu->setMinimumHeight(640);

    // The welcome panel covers every column; the last column takes the rest
    // of the width when the menu shows.
    rejilla->addWidget(ImgKTV, 0, 0);
    rejilla->addWidget(PMenu, 0, 1);
    // Pleyenda spans columns 0 to 2 over the other two widgets, which stay hidden until
    // BtnCerrarClick swaps them in.
    rejilla->addWidget(Pleyenda, 0, 0, 1, 3);
    // Column 2 holds nothing and takes the spare width, so the picture and the menu keep their
    // fixed widths at the left.
    rejilla->setColumnStretch(2, 1);
    ImgKTV->hide();
    PMenu->hide();
}

void TFrmPrincipal::enlazarBotones() {
    // boton is a reference to the member pointer, so assigning b.boton below fills tfXPButton1 to
    // tfXPButton7 even though the array is const.
    struct Boton {
        TtfXPButton*& boton;
        const char* nombre;
        QString etiqueta;
        QAction* accion;
    };
    const Boton botones[] = {
        {tfXPButton1, "tfXPButton1", QStringLiteral("Información Geoelectoral"),
         InformacinGeoelectoral1},
        {tfXPButton2, "tfXPButton2", QStringLiteral("Por Sección"), PorSeccin1},
        {tfXPButton3, "tfXPButton3", QStringLiteral("Comparativo"), ComparativodeResultados1},
        {tfXPButton4, "tfXPButton4", QStringLiteral("Concentrado"), ConcentradodeResultados1},
        {tfXPButton5, "tfXPButton5", QStringLiteral("Opción Política Ganadora"), PorSeccin2},
        {tfXPButton6, "tfXPButton6", QStringLiteral("Mapa Estatal"), MapadeResultados1},
        {tfXPButton7, "tfXPButton7", QStringLiteral("Salir"), Salir1},
    };
    QWidget* anterior = BtnCerrar;
    int k = 0;
    for (const Boton& b : botones) {
        auto* boton = new TtfXPButton(PMenu);
        boton->setObjectName(QLatin1String(b.nombre));
        boton->setAccessibleName(b.etiqueta);
        boton->setToolTip(b.etiqueta);
        // Stacked 86 pixels apart from y 40: the seventh (k = 6) starts at 40 + 516 = 556 and ends
        // at 636, within PMenu's minimum height of 640.
        boton->setGeometry(6, 40 + 86 * k, 366, 80);
        // The pictures boton1.png to boton7.png follow the array order.
        boton->setImagen(imagenPrincipal(QStringLiteral("boton%1.png").arg(k + 1)));
        // The button is its item's other face: same handler, same enabled state.
        QAction* accion = b.accion;
        // Clicks go through the action, so the button runs whatever handler enlazarPantallas
        // connected, and a disabled action does nothing.
        connect(boton, &QAbstractButton::clicked, accion, &QAction::trigger);
        // The button is the context object, so the connection ends when the button is destroyed.
        connect(accion, &QAction::changed, boton,
                [boton, accion] { boton->setEnabled(accion->isEnabled()); });
        // Tab order runs from BtnCerrar through the buttons in array order.
        setTabOrder(anterior, boton);
        anterior = boton;
        b.boton = boton;
        ++k;
    }
}

void TFrmPrincipal::enlazarPantallas() {
    const auto& pantallas = pantallasRegistradas();
    // A recursive search: every item and separator of every menu, plus each menu's own action.
    const QList<QAction*> acciones = MainMenu1->findChildren<QAction*>();
    for (QAction* accion : acciones) {
        // Salir keeps its connection from crearMenus, and separators and menu actions have no
        // screen.
        if (accion == Salir1 || accion->isSeparator() || accion->menu()) continue;
        const auto encontrada = pantallas.constFind(accion->objectName());
        const bool existe = encontrada != pantallas.constEnd();
        // An item without a registered screen is disabled, and its button follows through the
        // changed signal.
        accion->setEnabled(existe);
        if (existe) conectar(accion, &QAction::triggered, this, encontrada.value());
    }
}

void TFrmPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // Runs once, on the first show the program requests; spontaneous shows from the window system,
    // such as restoring after minimising, are ignored.
    if (yaMostrada_ || evento->spontaneous()) return;
    yaMostrada_ = true;
    protegido([this] { FormShow(); });
}

void TFrmPrincipal::FormShow() {
    // The window with its frame covers the screen from the top-left corner.
    const QRect pantalla = screen()->geometry();
    // The frame margins are known only once the native window exists; otherwise nothing is taken
    // off.
    const QMargins marco = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    move(pantalla.topLeft());
    // A 1366 x 768 screen with a 30-pixel title bar gives a window of 1366 x 738.
    resize(pantalla.size().shrunkBy(marco));
    {
        // The splash runs modally in its own scope, so it is destroyed before the welcome panel is
        // set up; its service check may request the end, which main checks once show returns.
        TFrmSplash splash;
        splash.exec();
    }
    PMenu->hide();
    ImgKTV->hide();
    Pleyenda->show();
    // Re-anchors BtnCerrar to the screen width, for example 1366 - 210 = 1156.
    BtnCerrar->move(pantalla.width() - kDistanciaBtnCerrarAlBorde, BtnCerrar->y());
    BtnCerrar->setFocus();
}

void TFrmPrincipal::BtnCerrarClick() {
    // Swaps the welcome panel for the picture and the button column.
    ImgKTV->show();
    PMenu->show();
    Pleyenda->hide();
    // The first button whose screen exists ("Salir" always does).
    for (TtfXPButton* b : {tfXPButton1, tfXPButton2, tfXPButton3, tfXPButton4, tfXPButton5,
                           tfXPButton6, tfXPButton7})
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void TFrmPrincipal::Salir1Click() {
    // Only a confirmed answer requests the end; the flag it sets lets closeEvent accept the close
    // that follows.
    if (mensajes().confirmar(QStringLiteral("¿Está seguro de salir?"))) terminarAplicacion();
}

// The window manager's close asks the same question as "Salir".
void TFrmPrincipal::closeEvent(QCloseEvent* evento) {
    // After a request, the close that ending causes goes through without asking again.
    if (terminacionSolicitada()) {
        evento->accept();
        return;
    }
    // Ignored first, so the window stays open unless the confirmation ends the program.
    evento->ignore();
    protegido([this] { Salir1Click(); });
}

// Screens ------------------------------------------------------------------

PANTALLA(PorSeccin1, TFrmResultados)
PANTALLA(ConcentradodeResultados1, TFrmConcentrado)
PANTALLA(ComparativodeResultados1, TFrmComparativo)
PANTALLA(PorSeccin2, TFrmPreferencias)
PANTALLA(MapadeResultados1, TFrmMapa)
PANTALLA(InformacinGeoelectoral1, TFrmGeoelectoral)
PANTALLA(Acercade1, TFrmParametros)
PANTALLA(RedibujarMapas1, TFrmRedibujo)
PANTALLA(SeccionesGanadas1, TFrmGanadas)
PANTALLA(SeccionesCambiaron1, TFrmCambiaron)
PANTALLA(Volatilidad1, TFrmVolatilidad)
PANTALLA(RentabilidadPartidaria1, TFrmRentabilidadPartidaria)
PANTALLA(AtlasElectoral1, TFrmAtlas)
PANTALLA(PerfildelCiudadano1, TFrmPerfilCiudadano)
PANTALLA(PerfildelElector1, TFrmPerfil)
PANTALLA(Electores1, TFrmPadron)
PANTALLA(DelegadosySubdelegados1, TFrmdelegados)
PANTALLA(ImportarCartografia1, TFrmImportarCartografia)


// "Exportar datos abiertos...": the bulk open data in a new folder.
void TFrmPrincipal::ExportarDatosAbiertos1Click() {
    // Not opened through abrirPantalla, so the one-screen-at-a-time rule there does not cover it.
    exportarDatosAbiertos(this);
}
// Registered by hand, as a PANTALLA line would do, so enlazarPantallas enables the item and
// connects this handler.
[[maybe_unused]] static const bool ExportarDatosAbiertos1Registrada =
    registrarPantalla(QStringLiteral("ExportarDatosAbiertos1"), &TFrmPrincipal::ExportarDatosAbiertos1Click);
