// Times the party profitability window on the database of the settings file
// (the full demo state: scripts/load-demo-state --size full):
//   bench_rentabilidad_partidaria [--repeticiones N] [--capturas DIR]
// 1. "Ejecutar Consulta" with no zone chosen: every section of the state
//    with its 20 scores in the grid, target 0.3 s;
// 2. "Imprimir" of that grid, target 0.3 s;
// 3. "Exportar Consulta" of that grid (three sheets), target 0.5 s;
// 4. the section window of the grid's first section: opened with its
//    figures, another year and another election kind, target 0.3 s each.
// Each is run N times (3 by default) and the best and worst times printed.
// Nothing is opened: the page and the workbook paths are printed instead.
// With --capturas DIR it also saves pictures of the window, of the section
// window (panels unfolded) and of the cartography window of the section
// chosen.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "services/ui/PanelPlegable.h"

namespace {

// The next modal window, resized, captured and closed.
void capturarModal(const QString& ruta, bool desplegar) {
    QTimer::singleShot(400, [ruta, desplegar] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) modal->resize(1600, desplegar ? 2000 : 900);
        if (desplegar)
            for (PanelPlegable* p : modal->findChildren<PanelPlegable*>()) p->setExpandido(true);
        banco::guardarCaptura(modal, ruta);
        modal->close();
    });
}

void capturar(TFrmRentabilidadPartidaria& ventana, const QString& carpeta) {
    QDir().mkpath(carpeta);
    // "VALDORIA III": a district of the split capital, sorted by the deputies' PRD score.
    ventana.findChild<QComboBox*>(QStringLiteral("CBMunicipios"))->setCurrentIndex(16);
    ventana.findChild<QToolButton*>(QStringLiteral("tfXPButton1"))->click();
    auto* rejilla = ventana.findChild<QTableView*>(QStringLiteral("NGREN"));
    rejilla->sortByColumn(9, Qt::DescendingOrder);
    banco::guardarCaptura(&ventana, carpeta + QStringLiteral("/rentabilidad_partidaria.png"));
    capturarModal(carpeta + QStringLiteral("/rentabilidad_seccion.png"), true);
    ventana.findChild<QAction*>(QStringLiteral("Rentabilidad1"))->trigger();
    capturarModal(carpeta + QStringLiteral("/cartografia.png"), false);
    ventana.findChild<QToolButton*>(QStringLiteral("tfXPButton5"))->click();
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    TFrmRentabilidadPartidaria ventana;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) ventana.resize(1600, 1000);
    ventana.show();
    QApplication::processEvents();
    auto boton = [&ventana](const char* nombre) { return ventana.findChild<QToolButton*>(QString::fromLatin1(nombre)); };
    ventana.findChild<QComboBox*>(QStringLiteral("CBMunicipios"))->setCurrentIndex(0);

    banco::Medida consulta{QStringLiteral("rejilla de todo el estado"), 300, {}, {}};
    banco::Medida pagina{QStringLiteral("página de la rejilla"), 300, {}, {}};
    banco::Medida libro{QStringLiteral("libro de la rejilla (3 hojas)"), 500, {}, {}};
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(consulta, [&] { boton("tfXPButton1")->click(); });
        banco::medir(pagina, [&] { boton("tfXPButton2")->click(); });
        banco::medir(libro, [&] { boton("tfXPButton7")->click(); });
    }
    std::printf("filas: %d secciones de %d columnas\n", int(ventana.filas().size()),
                ventana.filas().isEmpty() ? 0 : int(ventana.filas().first().size()));

    // The section window, as the grid's "Rentabilidad" opens it, without its modal loop.
    banco::Medida abrirSeccion{QStringLiteral("rentabilidad de una sección: abrir"), 300, {}, {}};
    banco::Medida anoSeccion{QStringLiteral("rentabilidad de una sección: otro año"), 300, {}, {}};
    banco::Medida eleccionSeccion{QStringLiteral("rentabilidad de una sección: otra elección"), 300, {}, {}};
    const QString seccion = ventana.filas().value(0).value(0);
    const QString distrito =
        Datos()->QGeneral->abrir(QStringLiteral("select distrito from diputados where seccion=? limit 1"), {seccion})
            .Fields(0)
            .AsString();
    Datos()->QGeneral->Close();
    std::printf("sección %s, distrito %s\n", qPrintable(seccion), qPrintable(distrito));
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        TFrmRentabilidad detalle;
        detalle.setSeccion(seccion);
        detalle.setDistrito(distrito);
        banco::medir(abrirSeccion, [&] { detalle.cargar(); });
        detalle.show();
        QApplication::processEvents();
        banco::medir(anoSeccion,
                     [&] { detalle.findChild<QComboBox*>(QStringLiteral("FCBAno"))->setCurrentText(QStringLiteral("2006")); });
        banco::medir(eleccionSeccion,
                     [&] { detalle.findChild<QRadioButton*>(QStringLiteral("FlatRadioButton2"))->click(); });
        detalle.close();
    }
    const bool bien = sesion.informar({&consulta, &pagina, &libro, &abrirSeccion, &anoSeccion, &eleccionSeccion});
    // Only the last page and workbook stay, to be opened and looked at.
    sesion.conservar(sesion.ultimosAbiertos(2));
    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty())
        capturar(ventana, carpeta);
    ventana.close();
    return bien ? 0 : 1;
}
