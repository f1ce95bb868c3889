// Times the results-by-section window on the database of the settings file
// (the full demo state: scripts/load-demo-state --size full):
//   bench_resultados [--repeticiones N]
// 1. deputies, all parties, all municipalities: "Ejecutar Consulta" (six year
//    grids filled and the first section analysed), target 0.1 s;
// 2. "Imprimir" on the year tab with most rows, target 0.5 s;
//    and "Guardar como CSV..." of that year's grid, target 0.5 s;
// 3. "Exportar Consulta" (six sheets), target 2 s;
// 4. the same workbook alone, from the loaded grids' queries to the file,
//    target 0.3 s and at least 5 times faster than openpyxl's normal mode
//    writing the same values in the same run; its write-only mode is timed
//    beside it (both by openpyxl_libro.py).
// Each is run N times (3 by default) and the best and worst times printed.
// Nothing is opened: the page and the workbook paths are printed instead.
// The window is drawn offscreen unless QT_QPA_PLATFORM says otherwise.
// With --capturas DIR it also saves pictures of the window and of its chart.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "data/EsperaServidor.h"
#include "results/ConsultaResultados.h"
#include "results/LibroResultados.h"
#include "services/LibroExcel.h"
#include "results/ui/TFrmResultados.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/RejillaDatos.h"

namespace {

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
    banco::guardarCaptura(&ventana, carpeta + QStringLiteral("/resultados.png"));
    QTimer::singleShot(300, [carpeta] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->resize(1400, 900);
            banco::guardarCaptura(modal, carpeta + QStringLiteral("/grafica.png"));
            modal->close();
        }
    });
    ventana.findChild<QToolButton*>(QStringLiteral("tfXPButton3"))->click();
}

// Aside from the window's thread, as the program writes its files.
QString escribirLibro() {
    LibroExcel libro;
    resultados::PrepararLibro(libro, catalogos::Eleccion::Diputados);
    const resultados::TotalesDeAnos totales(*Datos()->QConsultas, catalogos::Eleccion::Diputados);
    QString ruta;
    espera::aparte([&] {
        int hoja = 0;
        for (const resultados::RejillaAno& g : resultados::rejillas(catalogos::Eleccion::Diputados)) {
            resultados::ExportarHoja(libro, *Datos()->consultaAno(g.ano), catalogos::Eleccion::Diputados, g.ano,
                                     ++hoja, totales);
        }
        ruta = libro.guardarEn(QDir::tempPath(), QStringLiteral("bench_resultados"));
    });
    return ruta;
}

// openpyxl's best times for the values of the workbook at `ruta` (none when it cannot run).
void tiemposOpenpyxl(const QString& ruta, QVector<double>& normal, QVector<double>& soloEscritura) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(AYUDANTE_OPENPYXL), ruta, QDir::tempPath(), QStringLiteral("1")});
    python.waitForFinished(600000);
    const QStringList lineas = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& linea : lineas) {
        const QStringList partes = linea.split(QLatin1Char(' '));
        if (partes.size() != 2) continue;
        if (partes.at(0) == QLatin1String("normal")) normal << partes.at(1).toDouble();
        if (partes.at(0) == QLatin1String("solo_escritura")) soloEscritura << partes.at(1).toDouble();
        if (partes.at(0) == QLatin1String("celdas")) std::printf("openpyxl: %s celdas\n", qPrintable(partes.at(1)));
    }
    if (normal.isEmpty()) std::fprintf(stderr, "openpyxl: %s\n", python.readAllStandardError().constData());
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    TFrmResultados ventana;
    ventana.resize(1600, 1000);
    ventana.show();
    QApplication::processEvents();
    auto boton = [&ventana](const char* nombre) { return ventana.findChild<QToolButton*>(QString::fromLatin1(nombre)); };
    QComboBox* eleccion = ventana.findChild<QComboBox*>(QStringLiteral("FCBEleccion"));
    eleccion->setCurrentIndex(1);
    emit eleccion->activated(1);

    banco::Medida consulta{QStringLiteral("consulta (6 rejillas + primera sección)"), 100, {}, {}};
    banco::Medida pagina{QStringLiteral("página del año mayor"), 500, {}, {}};
    banco::Medida libro{QStringLiteral("libro de los 6 años"), 2000, {}, {}};
    banco::Medida csvMayor{QStringLiteral("CSV de la rejilla del año mayor"), 500, {}, {}};
    QString nombreMayor;
    int filas = 0, filasMayor = 0, anoMayor = 0;
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(consulta, [&] { boton("tfXPButton1")->click(); });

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
                nombreMayor = g.nombre;
                anoMayor = g.ano;
            }
        }
        ventana.findChild<QTabWidget*>(QStringLiteral("PCDiputados"))->setCurrentIndex(pestanaMayor);
        QApplication::processEvents();
        banco::medir(pagina, [&] { boton("tfXPButton2")->click(); });
        const QString csv = QDir::temp().filePath(QStringLiteral("bench_resultados.csv"));
        banco::medir(csvMayor, [&] { menu_rejilla::guardarCsv(*ventana.findChild<RejillaDatos*>(nombreMayor), csv); });
        QFile::remove(csv);
        banco::medir(libro, [&] { boton("tfXPButton4")->click(); });
    }

    // The workbook alone: the sheets filled from the queries and written to the file.
    banco::Medida soloLibro{QStringLiteral("libro de los 6 años, solo el libro"), 300, {}, {}};
    QString ruta;
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        if (!ruta.isEmpty()) QFile::remove(ruta);
        banco::medir(soloLibro, [&] { ruta = escribirLibro(); });
    }
    banco::Medida contraNormal = soloLibro, contraSoloEscritura = soloLibro;
    contraNormal.nombre = QStringLiteral("libro de los 6 años contra openpyxl");
    contraSoloEscritura.nombre = QStringLiteral("libro de los 6 años contra openpyxl (solo escritura)");
    contraNormal.razonMinima = 5;
    tiemposOpenpyxl(ruta, contraNormal.llanoMs, contraSoloEscritura.llanoMs);
    QFile::remove(ruta);
    std::printf("filas: %d en seis años; año mayor %d con %d filas\n", filas, anoMayor, filasMayor);
    const bool bien = sesion.informar({&consulta, &pagina, &csvMayor, &libro, &contraNormal, &contraSoloEscritura});
    // Only the last workbook stays, to be opened and looked at.
    sesion.conservar(sesion.ultimosAbiertos(2));
    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty())
        capturar(ventana, carpeta);
    ventana.close();
    return bien ? 0 : 1;
}
