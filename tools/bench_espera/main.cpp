// Times the wait for a server that does not answer, on the database of the
// settings file (its server process is paused with SIGSTOP, and always goes
// on again):
//   bench_espera [--repeticiones N]
// For three actions (the results screen's query, through the connection's
// thread; the roll's name search, through the client library's non-blocking
// calls; the profitability batch), each run N times:
// 1. when the notice with "Cancelar" shows after the click, target 0.6 s;
// 2. how soon the action ends after "Cancelar", target 0.2 s.
// The plain way (the statement in the window's thread) shows no notice: the
// action ends only at the client's read time-out (30 s by default).
// Then what the waiting costs a short statement ("select 1", in µs): through
// the connection's thread, through the non-blocking calls, the plain way.

#include <mysql.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <functional>

#include "Banco.h"
#include "data/TConexion.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "population/ui/TFrmPadron.h"
#include "profitability/ui/TFrmParametros.h"
#include "results/ui/TFrmResultados.h"
#include "services/ui/AvisoEsperaVentana.h"

namespace {

// The server process paused for the life of the object.
class Pausa {
public:
    Pausa() {
        QFile archivo(leerConfiguracion().servicio.archivoPid);
        if (archivo.open(QIODevice::ReadOnly)) pid_ = archivo.readAll().trimmed().toInt();
        pausado = pid_ > 0 && ::kill(pid_, SIGSTOP) == 0;
    }
    ~Pausa() {
        if (pausado) ::kill(pid_, SIGCONT);
    }
    Pausa(const Pausa&) = delete;
    Pausa& operator=(const Pausa&) = delete;
    bool pausado = false;

private:
    int pid_ = 0;
};

QProgressDialog* avisoVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("AvisoEspera") && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

// Runs `accion` with the server paused and presses Cancelar as soon as the
// notice shows; records when it showed and how soon the action ended after.
bool cancelar(const std::function<void()>& accion, banco::Medida& mostrado, banco::Medida& obedecido) {
    Pausa pausa;
    if (!pausa.pausado) return false;
    QElapsedTimer reloj;
    qint64 canceladaEn = -1;
    QTimer vigia;
    vigia.setTimerType(Qt::PreciseTimer);
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QProgressDialog* caja = avisoVisible();
        if (!caja || canceladaEn >= 0) return;
        canceladaEn = reloj.nsecsElapsed();
        if (QPushButton* b = caja->findChild<QPushButton*>()) b->click();
    });
    vigia.start();
    reloj.start();
    accion();
    const qint64 fin = reloj.nsecsElapsed();
    if (canceladaEn < 0) return false;
    mostrado.ms << double(canceladaEn) / 1e6;
    obedecido.ms << double(fin - canceladaEn) / 1e6;
    return true;
}

// A short statement through the client library's non-blocking calls on the
// same connection, waited for as the roll's reads are: the way the program
// did not take for the query objects, timed beside it.
void noBloqueanteCorta(TConexion& conexion, const QString& sql) {
    conexion.Conectar();
    MYSQL* mysql = conexion.cliente();
    mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr);
    const QByteArray texto = sql.toUtf8();
    int error = 0;
    espera::esperar(
        &conexion, mysql, [&] { return mysql_real_query_start(&error, mysql, texto.constData(), static_cast<unsigned long>(texto.size())); },
        [&](int eventos) { return mysql_real_query_cont(&error, mysql, eventos); });
    MYSQL_RES* resultado = nullptr;
    espera::esperar(
        &conexion, mysql, [&] { return mysql_store_result_start(&resultado, mysql); },
        [&](int eventos) { return mysql_store_result_cont(&resultado, mysql, eventos); });
    if (error != 0 || !resultado) throw ErrorBaseDatos(QString::fromUtf8(mysql_error(mysql)));
    mysql_free_result(resultado);
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    AvisoEsperaVentana aviso;
    espera::ponerAviso(&aviso);

    TFrmResultados resultados;
    resultados.show();
    TFrmPadron padron;
    padron.show();
    TFrmParametros parametros;
    parametros.show();
    QApplication::processEvents();
    auto* consultar = resultados.findChild<QToolButton*>(QStringLiteral("tfXPButton1"));
    auto* procesar = parametros.findChild<QPushButton*>(QStringLiteral("FlatButton1"));
    auto buscar = [&] {
        padron.PageControl1->setCurrentIndex(1);
        padron.FlatComboBox1->setCurrentIndex(0);
        padron.Edit1->setText(QStringLiteral("PEREZ"));
        padron.tfXPButton3->click();
    };

    struct Accion {
        QString nombre;
        std::function<void()> correr;
    };
    const QVector<Accion> acciones{
        {QStringLiteral("consulta de resultados"), [&] { consultar->click(); }},
        {QStringLiteral("búsqueda en el padrón"), buscar},
        {QStringLiteral("lote de rentabilidad"), [&] { procesar->click(); }},
    };
    QVector<banco::Medida> mostrado, obedecido;
    for (const Accion& a : acciones) {
        mostrado.append({QStringLiteral("servidor pausado, %1: Cancelar mostrado").arg(a.nombre), 600, {}, {}});
        obedecido.append({QStringLiteral("servidor pausado, %1: Cancelar obedecido").arg(a.nombre), 200, {}, {}});
    }
    bool bien = true;
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        for (qsizetype i = 0; i < acciones.size(); ++i) {
            Datos()->QGeneral->abrir(QStringLiteral("select 1"));  // connected before the pause
            if (!cancelar(acciones[i].correr, mostrado[i], obedecido[i])) {
                banco::informar("error", QStringLiteral("%1: no se pudo pausar el servidor o no hubo aviso").arg(acciones[i].nombre));
                bien = false;
            }
        }
    }
    QVector<const banco::Medida*> medidas;
    for (qsizetype i = 0; i < acciones.size(); ++i) medidas << &mostrado[i] << &obedecido[i];

    // What the waiting costs a short statement: the connection's thread,
    // the client library's non-blocking calls, and the plain way in the
    // window's thread.
    TConexion::esperarEnLinea(true);
    TConexion bloqueante(leerConfiguracion().conexion, QStringLiteral("bloqueante"));
    TConexion::esperarEnLinea(sesion.enLinea());
    TQuery enLinea(bloqueante, QStringLiteral("QEnLinea"));
    const QString corta = QStringLiteral("select 1 as uno");
    banco::Medida hilo{QStringLiteral("sentencia corta: hilo de la conexión"), 0, {}, {}};
    banco::Medida noBloqueante{QStringLiteral("sentencia corta: llamadas no bloqueantes"), 0, {}, {}};
    banco::Medida llano{QStringLiteral("sentencia corta: en el hilo de la ventana"), 0, {}, {}};
    for (banco::Medida* m : {&hilo, &noBloqueante, &llano}) m->unidad = QStringLiteral("us");
    constexpr int kSentencias = 300;
    const auto porSentencia = [&](banco::Medida& m, const std::function<void()>& una) {
        una();
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < kSentencias; ++i) una();
        m.ms << double(reloj.nsecsElapsed()) / 1e3 / kSentencias;
    };
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        porSentencia(hilo, [&] { Datos()->QGeneral->abrir(corta); });
        porSentencia(noBloqueante, [&] { noBloqueanteCorta(Datos()->db1, corta); });
        porSentencia(llano, [&] { enLinea.abrir(corta); });
    }
    medidas << &hilo << &noBloqueante << &llano;
    bien = sesion.informar(medidas) && bien;
    espera::ponerAviso(nullptr);
    return bien ? 0 : 1;
}
