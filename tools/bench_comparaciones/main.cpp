// Times the concentrated-results and winning-option windows on the database
// of the settings file (the full demo state: scripts/load-demo-state --size full):
//   bench_comparaciones [--repeticiones N]
// 1. "Concentrado de Resultados", DIPUTADOS: "Exportar Consulta" (six sheets), target 1 s;
// 2. "Opción Política Ganadora", whole state: "Imprimir", target 0.5 s;
// 3. the same: "Exportar Consulta" (about 800 rows x 16 columns), target 1 s.
// Each is run N times (3 by default); the best and worst times are printed.
// Nothing is opened: the last page and workbooks' paths are printed instead.

#include <QComboBox>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "maps/ui/TFrmPreferencias.h"
#include "services/Programa.h"
#include "services/ui/RejillaDatos.h"

namespace {

QToolButton* boton(QWidget& ventana, const char* nombre) {
    return ventana.findChild<QToolButton*>(QLatin1String(nombre));
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    banco::Medida concentrado{QStringLiteral("concentrado: libro de los 6 años"), 1000, {}, {}};
    banco::Medida pagina{QStringLiteral("opción ganadora: página del estado"), 500, {}, {}};
    banco::Medida libro{QStringLiteral("opción ganadora: libro del estado"), 1000, {}, {}};

    QStringList ultimos;
    {
        TFrmConcentrado ventana;
        ventana.resize(1600, 1000);
        ventana.show();
        ventana.findChild<QComboBox*>(QStringLiteral("FCBEleccion"))->setCurrentIndex(1);
        boton(ventana, "tfXPButton1")->click();
        QApplication::processEvents();
        for (int r = 0; r < sesion.repeticiones(); ++r)
            banco::medir(concentrado, [&] { boton(ventana, "tfXPButton4")->click(); });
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
        for (int r = 0; r < sesion.repeticiones(); ++r) {
            banco::medir(pagina, [&] { boton(ventana, "tfXPButton2")->click(); });
            banco::medir(libro, [&] { boton(ventana, "tfXPButton4")->click(); });
        }
        ultimos << ventana.libroExportado() << rutaPrograma(QStringLiteral("html\\RE_OPG.html"));
        ventana.close();
    }

    std::printf("secciones del estado: %d\n", secciones);
    const bool bien = sesion.informar({&concentrado, &pagina, &libro});
    // The last page and the last workbook of each window stay, to be looked at.
    sesion.conservar(ultimos);
    return bien ? 0 : 1;
}
