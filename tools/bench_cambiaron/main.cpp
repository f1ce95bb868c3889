// Times the "Secciones que Cambiaron" window on the database of the settings
// file (the full demo state: scripts/load-demo-state --size full):
//   bench_cambiaron [--repeticiones N] [--capturas DIR]
// 1. "Ejecutar Consulta" for deputies 2009 to 2012 in the capital's district I
//    (both years' winners, the grids, the map's data file and the map),
//    target 0.3 s;
// 2. "Imprimir" (page and coloured map), target 0.3 s;
// 3. "Exportar Consulta" (the workbook written), target 0.5 s.
// Each is run N times (3 by default); the best and worst times are printed.
// Nothing is opened: the files' paths are printed instead. With --capturas
// DIR it saves pictures of the window for a municipality and a district.

#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "maps/ui/TFrmCambiaron.h"
#include "services/ui/ListaZonas.h"

namespace {

constexpr int kDistritoCapital = 14;  // "VALDORIA I"

void consultar(TFrmCambiaron& w, int eleccion, const QString& de, const QString& a, int zona) {
    w.FCBEleccion->setCurrentIndex(eleccion);
    w.FCBAnoInicial->setCurrentIndex(w.FCBAnoInicial->findText(de));
    w.FCBAnoFinal->setCurrentIndex(w.FCBAnoFinal->findText(a));
    w.zonas->CBMunicipios->setCurrentIndex(zona);
    w.tfXPButton1->click();
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    TFrmCambiaron w;
    w.resize(1600, 900);
    w.show();
    QApplication::processEvents();

    banco::Medida consulta{QStringLiteral("secciones que cambiaron: consulta, rejillas y mapa"), 300, {}, {}};
    banco::Medida pagina{QStringLiteral("página de secciones que cambiaron"), 300, {}, {}};
    banco::Medida libro{QStringLiteral("libro de secciones que cambiaron"), 500, {}, {}};
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(consulta, [&] { consultar(w, 1, QStringLiteral("2009"), QStringLiteral("2012"), kDistritoCapital); });
        banco::medir(pagina, [&] { w.tfXPButton2->click(); });
        banco::medir(libro, [&] { w.tfXPButton4->click(); });
    }
    std::printf("cambiaron: %d, pares: %d\n", w.NGCambios->rowCount(), w.NGPares->rowCount());
    const bool bien = sesion.informar({&consulta, &pagina, &libro});
    sesion.conservar(sesion.ultimosAbiertos(1));

    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        consultar(w, 2, QStringLiteral("2009"), QStringLiteral("2012"), 5);
        banco::guardarCaptura(&w, carpeta + QStringLiteral("/cambiaron-municipio.png"));
        consultar(w, 0, QStringLiteral("2003"), QStringLiteral("2009"), kDistritoCapital);
        banco::guardarCaptura(&w, carpeta + QStringLiteral("/cambiaron-distrito.png"));
        w.tfXPButton2->click();
        std::printf("página: %s\n", qPrintable(sesion.ultimosAbiertos(1).value(0)));
    }
    w.close();
    return bien ? 0 : 1;
}
