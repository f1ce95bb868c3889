// Times the results-by-section window on the database of the settings file
// (the full demo state: scripts/load-demo-state --size full):
//   bench_resultados [--repeticiones N]
// 1. deputies, all parties, all municipalities: "Ejecutar Consulta" (six year
//    grids filled and the first section analysed), target 1 s;
// 2. "Imprimir" on the year tab with most rows, target 0.5 s;
// 3. "Exportar Consulta" (six sheets), target 2 s.
// Each is run N times (3 by default) and the best and worst times printed.
// Nothing is opened: the page and the workbook paths are printed instead.
// The window is drawn offscreen unless QT_QPA_PLATFORM says otherwise.
// With --capturas DIR it also saves pictures of the window and of its chart.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "data/Configuracion.h"
#include "data/TDatos.h"
#include "results/ConsultaResultados.h"
#include "results/LibroResultados.h"
#include "services/LibroExcel.h"
#include "results/ui/TFrmResultados.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/ui/RejillaDatos.h"

namespace {

// Boxes go to the standard error: a box during a timed step is a failure.
class MensajesConsola final : public Mensajes {
public:
    int errores = 0;
    void informacion(const QString& t) override { std::fprintf(stderr, "info: %s\n", qPrintable(t)); }
    void advertencia(const QString& t) override { std::fprintf(stderr, "aviso: %s\n", qPrintable(t)); }
    void error(const QString& t) override {
        ++errores;
        std::fprintf(stderr, "error: %s\n", qPrintable(t));
    }
    bool confirmar(const QString&) override { return true; }
};

struct Medida {
    const char* nombre;
    double objetivoMs;
    QVector<double> ms;     // wall clock
    QVector<double> cpuMs;  // this process's processor time (the server's is not in it)
};

double tiempoCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void medir(Medida& m, const std::function<void()>& paso) {
    QElapsedTimer reloj;
    const double cpu = tiempoCpuMs();
    reloj.start();
    paso();
    m.ms << double(reloj.nsecsElapsed()) / 1e6;
    m.cpuMs << tiempoCpuMs() - cpu;
    QApplication::processEvents();  // painting comes after the handler, outside the timing
}

void guardarCaptura(QWidget* w, const QString& ruta) {
    QApplication::processEvents();
    w->grab().save(ruta);
    std::printf("captura: %s\n", qPrintable(ruta));
}

// Pictures of the window as a user leaves it: the 2012 tab, a section of the
// capital chosen, the winner's sections listed; then its chart window.
void capturar(TFrmResultados& ventana, const QString& carpeta) {
    QDir().mkpath(carpeta);
    ventana.findChild<QTabWidget*>(QStringLiteral("PCDiputados"))->setCurrentIndex(5);
    RejillaDatos* g = ventana.findChild<RejillaDatos*>(QStringLiteral("NGD2012"));
    for (int f = 0; f < g->RowCount(); ++f)
        if (g->Cells(5, f) == QStringLiteral("14")) {
            g->SelectRow(f);
            g->scrollTo(g->model()->index(f, 0));
            break;
        }
    if (auto* fp = ventana.findChild<QTableWidget*>(QStringLiteral("NGASFP")); fp && fp->rowCount() > 0)
        fp->setCurrentCell(0, 1);
    guardarCaptura(&ventana, carpeta + QStringLiteral("/resultados.png"));
    QTimer::singleShot(300, [carpeta] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->resize(1400, 900);
            guardarCaptura(modal, carpeta + QStringLiteral("/grafica.png"));
            modal->close();
        }
    });
    ventana.findChild<QToolButton*>(QStringLiteral("tfXPButton3"))->click();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int repeticiones = 3;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--repeticiones")); i >= 0 && i + 1 < args.size())
        repeticiones = qMax(1, args.at(i + 1).toInt());

    auto consola = std::make_shared<MensajesConsola>();
    instalarMensajes(consola);
    QStringList abiertos;
    instalarAbridorShell([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    TDatos datos(leerConfiguracion().conexion);

    TFrmResultados ventana;
    ventana.resize(1600, 1000);
    ventana.show();
    QApplication::processEvents();
    auto boton = [&ventana](const char* nombre) { return ventana.findChild<QToolButton*>(QString::fromLatin1(nombre)); };
    QComboBox* eleccion = ventana.findChild<QComboBox*>(QStringLiteral("FCBEleccion"));
    eleccion->setCurrentIndex(1);
    emit eleccion->activated(1);

    Medida consulta{"consulta (6 rejillas + primera sección)", 1000, {}, {}};
    Medida pagina{"página del año mayor", 500, {}, {}};
    Medida libro{"libro de los 6 años", 2000, {}, {}};
    int filas = 0, filasMayor = 0, anoMayor = 0;
    for (int r = 0; r < repeticiones; ++r) {
        medir(consulta, [&] { boton("tfXPButton1")->click(); });

        // The tab whose year has most rows.
        filas = 0;
        filasMayor = -1;
        int pestanaMayor = 0;
        for (const resultados::RejillaAno& g : resultados::rejillas(catalogos::Eleccion::Diputados)) {
            const int n = ventana.findChild<RejillaDatos*>(g.nombre)->RowCount();
            filas += n;
            if (n > filasMayor) {
                filasMayor = n;
                pestanaMayor = g.pestana;
                anoMayor = g.ano;
            }
        }
        ventana.findChild<QTabWidget*>(QStringLiteral("PCDiputados"))->setCurrentIndex(pestanaMayor);
        QApplication::processEvents();
        medir(pagina, [&] { boton("tfXPButton2")->click(); });
        medir(libro, [&] { boton("tfXPButton4")->click(); });
    }

    // Where the workbook's time goes: filling the sheets, then writing the file.
    {
        QElapsedTimer reloj;
        reloj.start();
        LibroExcel libroSolo;
        resultados::PrepararLibro(libroSolo, catalogos::Eleccion::Diputados);
        int hoja = 0;
        for (const resultados::RejillaAno& g : resultados::rejillas(catalogos::Eleccion::Diputados)) {
            const resultados::TotalesDelAno totales(*datos.QConsultas, QStringLiteral("diputados"), g.ano);
            resultados::ExportarHoja(libroSolo, *datos.consultaAno(g.ano), catalogos::Eleccion::Diputados, g.ano, ++hoja,
                                     totales);
        }
        const double llenar = double(reloj.nsecsElapsed()) / 1e6;
        reloj.restart();
        const QString ruta = libroSolo.guardarEn(QDir::tempPath(), QStringLiteral("bench_resultados"));
        std::printf("libro: llenar %.1f ms, escribir el archivo %.1f ms\n", llenar, double(reloj.nsecsElapsed()) / 1e6);
        QFile::remove(ruta);
    }
    std::printf("filas: %d en seis años; año mayor %d con %d filas\n", filas, anoMayor, filasMayor);
    bool bien = consola->errores == 0;
    for (const Medida* m : {&consulta, &pagina, &libro}) {
        const double mejor = *std::min_element(m->ms.cbegin(), m->ms.cend());
        const double peor = *std::max_element(m->ms.cbegin(), m->ms.cend());
        const bool cumple = peor <= m->objetivoMs;
        bien = bien && cumple;
        const double cpu = *std::min_element(m->cpuMs.cbegin(), m->cpuMs.cend());
        std::printf("%-42s mejor %8.1f ms  peor %8.1f ms  cpu %8.1f ms  (objetivo %.0f ms) %s\n", m->nombre, mejor,
                    peor, cpu, m->objetivoMs, cumple ? "ok" : "EXCEDIDO");
    }
    // Only the last workbook stays, to be opened and looked at.
    for (const QString& a : abiertos.mid(0, abiertos.size() - 2))
        if (a.endsWith(QStringLiteral(".xlsx"))) QFile::remove(a);
    for (const QString& a : abiertos.mid(abiertos.size() - 2)) std::printf("escrito: %s\n", qPrintable(a));
    if (const qsizetype i = args.indexOf(QStringLiteral("--capturas")); i >= 0 && i + 1 < args.size())
        capturar(ventana, args.at(i + 1));
    ventana.close();
    return bien ? 0 : 1;
}
