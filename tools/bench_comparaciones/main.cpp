// Times the concentrated-results and winning-option windows on the database
// of the settings file (the full demo state: scripts/load-demo-state --size full):
//   bench_comparaciones [--repeticiones N]
// 1. "Concentrado de Resultados", DIPUTADOS: "Exportar Consulta" (six sheets), target 1 s;
// 2. "Opción Política Ganadora", whole state: "Imprimir", target 0.5 s;
// 3. the same: "Exportar Consulta" (about 800 rows x 16 columns), target 1 s.
// Each is run N times (3 by default); the best and worst times are printed.
// Nothing is opened: the last page and workbooks' paths are printed instead.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "comparisons/ui/TFrmConcentrado.h"
#include "data/Configuracion.h"
#include "data/TDatos.h"
#include "maps/ui/TFrmPreferencias.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/Texto.h"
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
    QVector<double> ms;
};

// The time of one click, without the painting that follows it.
double medirClic(QToolButton* boton) {
    QElapsedTimer reloj;
    reloj.start();
    boton->click();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    return ms;
}

QToolButton* boton(QWidget& ventana, const char* nombre) {
    return ventana.findChild<QToolButton*>(QLatin1String(nombre));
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

    Medida concentrado{"concentrado: libro de los 6 años", 1000, {}};
    Medida pagina{"opción ganadora: página del estado", 500, {}};
    Medida libro{"opción ganadora: libro del estado", 1000, {}};

    QStringList ultimos;
    {
        TFrmConcentrado ventana;
        ventana.resize(1600, 1000);
        ventana.show();
        ventana.findChild<QComboBox*>(QStringLiteral("FCBEleccion"))->setCurrentIndex(1);
        boton(ventana, "tfXPButton1")->click();
        QApplication::processEvents();
        for (int r = 0; r < repeticiones; ++r) concentrado.ms << medirClic(boton(ventana, "tfXPButton4"));
        ultimos << ventana.libroExportado();
        ventana.close();
    }
    int secciones = 0;
    {
        TFrmPreferencias ventana;
        ventana.resize(1600, 1000);
        ventana.show();
        boton(ventana, "tfXPButton1")->click();  // "SELECCIONE...": the whole state
        QApplication::processEvents();
        secciones = ventana.findChild<RejillaDatos*>(QStringLiteral("NGOPG"))->RowCount();
        for (int r = 0; r < repeticiones; ++r) {
            pagina.ms << medirClic(boton(ventana, "tfXPButton2"));
            libro.ms << medirClic(boton(ventana, "tfXPButton4"));
        }
        ultimos << ventana.libroExportado() << rutaPrograma(QStringLiteral("html\\RE_OPG.html"));
        ventana.close();
    }

    std::printf("secciones del estado: %d\n", secciones);
    bool bien = consola->errores == 0;
    for (const Medida* m : {&concentrado, &pagina, &libro}) {
        const double mejor = *std::min_element(m->ms.cbegin(), m->ms.cend());
        const double peor = *std::max_element(m->ms.cbegin(), m->ms.cend());
        const bool cumple = peor <= m->objetivoMs;
        bien = bien && cumple;
        std::printf("%-38s mejor %8.1f ms  peor %8.1f ms  (objetivo %.0f ms) %s\n", m->nombre, mejor, peor,
                    m->objetivoMs, cumple ? "ok" : "EXCEDIDO");
    }
    // The last page and the last workbook of each window stay, to be looked at.
    for (const QString& a : abiertos)
        if (a.endsWith(QStringLiteral(".xlsx")) && !ultimos.contains(a)) QFile::remove(a);
    for (const QString& a : ultimos) std::printf("escrito: %s\n", qPrintable(a));
    return bien ? 0 : 1;
}
