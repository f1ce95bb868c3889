/*
 * Runs the start-up sequence on a timer: the constructor builds the picture, the status label and
 * the progress bar, centres the window and starts the timer, and each tick advances `Contador`, so
 * one showing goes through the same steps in the same order. The service check happens inside a
 * tick, and its result can end the program before the window closes itself.
 */
#include "app/ui/TFrmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "app/EstadoServicio.h"
#include "app/Terminacion.h"
#include "app/ui/Apariencia.h"
#include "app/ui/TImagen.h"
#include "data/Configuracion.h"
#include "services/Guardia.h"

namespace {
constexpr int kAncho = 828;
constexpr int kAlto = 372;
constexpr int kAltoBarra = 17;
}  // namespace

TFrmSplash::TFrmSplash(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QStringLiteral("Sufragia Electoral 1997-2012"));
    setFont(fuenteTahoma(8));
    fondoBlanco(this);
    setFixedSize(kAncho, kAlto);

    Image1 = new TImagen(TImagen::Posicion::ArribaIzquierda, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 829, 374);
    Image1->setImagen(imagenPrincipal(QStringLiteral("splash.png")));

    Label1 = new QLabel(QStringLiteral("Verificando Servicios..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fuenteTahoma(10, true));
    // With kAlto 372 and kAltoBarra 17 the label is 19 pixels high (372 - 17 - 336), so it ends
    // exactly where the bar begins.
    Label1->setGeometry(8, 336, kAncho - 16, kAlto - kAltoBarra - 336);
    if (!Image1->imagen().isNull()) {  // light text over the dark foot of the picture
        QPalette paleta = Label1->palette();
        paleta.setColor(QPalette::WindowText, Qt::white);
        Label1->setPalette(paleta);
    }

    PBSplash = new QProgressBar(this);
    PBSplash->setObjectName(QStringLiteral("PBSplash"));
    PBSplash->setRange(0, 100);
    PBSplash->setValue(0);
    PBSplash->setTextVisible(false);
    PBSplash->setGeometry(0, kAlto - kAltoBarra, kAncho, kAltoBarra);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    conectar(Timer1, &QTimer::timeout, this, &TFrmSplash::Timer1Timer);
    Timer1->start();

    // Without a primary screen the window keeps the position the system gives it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
}

void TFrmSplash::showEvent(QShowEvent* evento) {
    // Resetting here makes each showing restart from the first tick.
    Contador = 0;
    QDialog::showEvent(evento);
}

// The provider's raw state is turned into one reading that carries the word, whether to stop the
// timer and an optional error text.
QString TFrmSplash::EstadoServicio(const QString& maquina, const QString& servicio) {
    const LecturaEstadoServicio lectura =
        leerEstadoServicio(proveedorEstadoServicio().estado(maquina, servicio));
    // Stopped before the box, whose own loop would let the ticks run on.
    if (lectura.detieneTemporizador) Timer1->stop();
    // Only a reading with a message opens the box; the word is returned either way.
    if (!lectura.mensajeError.isEmpty()) mensajes().error(lectura.mensajeError);
    return lectura.palabra;
}

void TFrmSplash::Timer1Timer() {
    ++Contador;
    // Checked before the bar update, so the eleventh tick closes at about 3.3 s (11 × 300 ms) and
    // the bar's last value is 100, from the tenth tick.
    if (Contador == 11) {
        Timer1->stop();
        accept();
        return;
    }
    if (Contador == 4) {
        const QString palabra =
            EstadoServicio(QStringLiteral("localhost"), leerConfiguracion().servicio.nombre);
        Label1->setText(QStringLiteral("El status del servicio es: ") + palabra);
        // Any word but the running one, including an empty one, asks for the end of the program;
        // the check at the end of this tick then rejects the dialog.
        if (palabra != palabraIniciado()) terminarAplicacion();
    }
    if (Contador == 7) Label1->setText(QStringLiteral("Inicializando Sistema..."));
    if (Contador == 10) Label1->setText(QStringLiteral("Completado..."));
    // Ten per tick: tick 4 shows 40, tick 10 shows 100.
    PBSplash->setValue(Contador * 10);
    // Ending the program also ends this window's modal loop.
    if (terminacionSolicitada()) reject();
}
