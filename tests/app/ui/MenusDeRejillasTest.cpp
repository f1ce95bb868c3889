// Every result grid of every screen opens the shared context menu ("Guardar
// como CSV...", "Ficha de la Sección"), its own or added to the grid's
// designed pop-up menu, with a right click anywhere on it (also on a first
// column kept in view).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <functional>
#include <memory>

#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "support/Soporte.h"

namespace {

// The actions of the pop-up menu that a right click on `vista` opens ("" when none opens).
QStringList menuDe(QTableView* vista) {
    emit vista->customContextMenuRequested(QPoint(4, 4));
    QStringList acciones;
    if (QWidget* menu = QApplication::activePopupWidget()) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) acciones << a->text();
        menu->close();
    }
    return acciones;
}

template <typename Pantalla>
std::unique_ptr<QWidget> crear() {
    return std::make_unique<Pantalla>();
}

TEST(MenusDeRejillas, CadaRejillaDeResultadosGuardaCsvYAbreLaFicha) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    const std::function<std::unique_ptr<QWidget>()> pantallas[] = {
        crear<TFrmResultados>,  crear<TFrmConcentrado>,          crear<TFrmComparativo>,  crear<TFrmPreferencias>,
        crear<TFrmMapa>,        crear<TFrmGanadas>,              crear<TFrmVolatilidad>,  crear<TFrmRentabilidadPartidaria>,
        crear<TFrmRentabilidad>, crear<TFrmPerfil>,              crear<TFrmPerfilCiudadano>, crear<TFrmPadron>,
    };
    // Not a grid of data: the band of election captions over the winning-option grid.
    const QStringList bandas{QStringLiteral("NextGrid1")};
    for (const auto& crearPantalla : pantallas) {
        std::unique_ptr<QWidget> ventana = crearPantalla();
        ventana->show();
        const QList<QTableView*> vistas = ventana->findChildren<QTableView*>();
        EXPECT_FALSE(vistas.isEmpty()) << ventana->objectName().toStdString();
        for (QTableView* vista : vistas) {
            if (bandas.contains(vista->objectName())) continue;
            const QStringList acciones = menuDe(vista);
            EXPECT_TRUE(acciones.contains(QStringLiteral("Guardar como CSV...")) &&
                        acciones.contains(QStringLiteral("Ficha de la Sección")))
                << ventana->objectName().toStdString() << " " << vista->objectName().toStdString() << ": "
                << acciones.join(QStringLiteral(", ")).toStdString();
        }
        ventana->close();
    }
}

}  // namespace
