#include "profitability/ui/TFrmParametros.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "data/TDatos.h"
#include "profitability/LoteRentabilidad.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/Progreso.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"

using namespace rentabilidad;

namespace {

// The window's Cancelar, raised inside the batch so that its transaction
// rolls back, as the waiting notice's Cancelar does.
class ProcesoCancelado : public ErrorCancelada {};

// The captions beside the selectors, in the order of the weights.
const std::array<QString, kPesos> kEtiquetas{
    QStringLiteral("Volatilidad:"), QStringLiteral("Identidad Partidaria:"),
    QStringLiteral("Participación Ciudadana:"), QStringLiteral("Contribución a la Elección:"),
    QStringLiteral("Porcentaje de Votos Recibidos:")};

QString nombrePeso(int peso) {
    return kEtiquetas[size_t(peso)].chopped(1);
}

constexpr int kPinturaMs = 30;  // the window paints at least this often while the batch runs

}  // namespace

TFrmParametros::TFrmParametros(QWidget* padre) : TPantalla(padre) {
    setObjectName(QStringLiteral("FrmParametros"));
    setWindowTitle(QStringLiteral("Parámetros de Rentabilidad Partidaria"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    pantalla::fondoBlanco(this);
    construir();
}

void TFrmParametros::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(16, 16, 16, 12);
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(12);
    const char* const nombresEtiqueta[kPesos] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    const char* const nombresLista[kPesos] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4",
                                              "ComboBox5"};
    QComboBox** listas[kPesos] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5};
    for (int i = 0; i < kPesos; ++i) {
        const pantalla::Selector peso = pantalla::selector(
            this, nombresEtiqueta[i], kEtiquetas[size_t(i)], nombresLista[i],
            QStringLiteral("Peso de %1 (0 a 100)").arg(nombrePeso(i)), valoresPeso(), 80);
        peso.lista->setMaxVisibleItems(15);
        rejilla->addWidget(peso.etiqueta, i, 0, Qt::AlignRight);
        rejilla->addWidget(peso.lista, i, 1);
        *listas[i] = peso.lista;
    }
    capa->addLayout(rejilla);
    capa->addSpacing(12);

    FlatButton1 = new QPushButton(QStringLiteral("Procesar..."), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setToolTip(
        QStringLiteral("Guardar los pesos y recalcular la rentabilidad de todas las secciones"));
    FlatButton1->setMinimumWidth(160);
    FlatButton1->setCursor(Qt::PointingHandCursor);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Detener el proceso sin cambiar ninguna puntuación"));
    BtnCancelar->setCursor(Qt::PointingHandCursor);
    QSizePolicy cancelarReservado = BtnCancelar->sizePolicy();
    cancelarReservado.setRetainSizeWhenHidden(true);
    BtnCancelar->setSizePolicy(cancelarReservado);
    BtnCancelar->hide();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(FlatButton1);
    botones->addWidget(BtnCancelar);
    botones->addStretch();
    capa->addLayout(botones);

    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setAccessibleName(QStringLiteral("Avance"));
    // Hidden without giving up its room, so that the window keeps its size.
    QSizePolicy reservado = Gauge->sizePolicy();
    reservado.setRetainSizeWhenHidden(true);
    Gauge->setSizePolicy(reservado);
    Gauge->hide();
    capa->addWidget(Gauge);

    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setMinimumHeight(Label6->fontMetrics().height());
    capa->addWidget(Label6);

    conectar(FlatButton1, &QPushButton::clicked, this, &TFrmParametros::FlatButton1Click);
    // Takes effect at the batch's next progress report, which rolls the run back.
    QObject::connect(BtnCancelar, &QPushButton::clicked, this, [this] { CancelacionPedida = true; });
    pantalla::ordenTabulacion(
        {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, FlatButton1});
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

std::array<QComboBox*, kPesos> TFrmParametros::combos() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
}

void TFrmParametros::done(int resultado) {
    if (Procesando) return;
    TPantalla::done(resultado);
}

void TFrmParametros::FormShow() {
    const Posiciones posiciones = leerParametros(rutaParametros());
    const auto listas = combos();
    for (int i = 0; i < kPesos; ++i) listas[size_t(i)]->setCurrentIndex(posiciones[size_t(i)]);
}

void TFrmParametros::FlatButton1Click() {
    if (Procesando) return;
    // A selector left empty (a bad line in the file) stops everything here,
    // before the file or the database is touched.
    const auto listas = combos();
    Posiciones posiciones{};
    QStringList textos;
    for (int i = 0; i < kPesos; ++i) {
        QComboBox* lista = listas[size_t(i)];
        posiciones[size_t(i)] = lista->currentIndex();
        if (lista->currentIndex() < 0) {
            mensajes().advertencia(
                QStringLiteral("Elija el peso de %1 (de 0 a 100) antes de procesar.")
                    .arg(nombrePeso(i)));
            lista->setFocus();
            return;
        }
        textos << lista->currentText();
    }
    escribirParametros(rutaParametros(), textos);

    ProgresoBarra barra(Gauge);
    Avance gauge(&barra);  // hidden again when the handler ends, after the final box
    PonerEnProceso(true);
    try {
        LoteRentabilidad lote(Datos()->db1, *Datos()->QConsultas, *Datos()->QGeneral);
        lote.ejecutar(pesos(posiciones), [&](const AvanceLote& a) { MostrarAvance(a, gauge); });
    } catch (const ErrorCancelada&) {
        gauge.ocultar();
        PonerEnProceso(false);
        mensajes().informacion(
            QStringLiteral("Proceso cancelado: ninguna puntuación de rentabilidad cambió."));
        return;
    } catch (const ConfirmacionIncierta& e) {
        gauge.ocultar();
        PonerEnProceso(false);
        mensajes().error(QString::fromUtf8(e.what()));
        return;
    } catch (const std::exception& e) {
        gauge.ocultar();
        PonerEnProceso(false);
        mensajes().error(
            QStringLiteral(
                "El proceso no terminó y ninguna puntuación de rentabilidad cambió.\n\n") +
            QString::fromUtf8(e.what()));
        return;
    }
    PonerEnProceso(false);
    mensajes().informacion(QStringLiteral("Proceso Finalizado..."));
}

// The batch runs here, on the window's thread, and lets the window paint
// every few milliseconds; its statements wait for the server as every
// statement does, with the window painting and the waiting notice's
// Cancelar after half a second (which rolls the run back, also while the
// server waits on a row that another session holds). While it runs the
// selectors and the button are disabled and the window refuses to close,
// so nothing can change the weights or start the batch a second time.
void TFrmParametros::PonerEnProceso(bool enProceso) {
    Procesando = enProceso;
    for (QComboBox* lista : combos()) lista->setEnabled(!enProceso);
    FlatButton1->setEnabled(!enProceso);
    BtnCancelar->setVisible(enProceso);
    CancelacionPedida = false;
    if (!enProceso) FlatButton1->setText(QStringLiteral("Procesar..."));
    PasadaActual = nullptr;
    UltimaPintura.start();
}

void TFrmParametros::MostrarAvance(const AvanceLote& a, Avance& gauge) {
    const bool nuevaPasada = a.pasada != PasadaActual;
    if (nuevaPasada) {
        PasadaActual = a.pasada;
        FlatButton1->setText(a.pasada->leyenda);
    }
    gauge(a.registro, a.registros);
    if (a.pasada->eleccion == catalogos::Eleccion::Ayuntamientos && a.registro > 0 && !a.terminada)
        Label6->setText(QString::number(a.partido) + QLatin1Char('-') + a.seccion);
    if (nuevaPasada || UltimaPintura.elapsed() >= kPinturaMs) {
        QCoreApplication::processEvents();
        UltimaPintura.restart();
    }
    if (CancelacionPedida) throw ProcesoCancelado();
}
