// Opens every screen of the main menu in turn on the database of the settings
// file (the full demo state: scripts/load-demo-state --size full), runs its
// query ("Ejecutar Consulta" for deputies where an election must be chosen,
// for the capital where a zone must be; the roll's empty name search, which
// lists every citizen, scrolled to its end; the results' workbook), closes it, and
// prints the program's peak resident memory, target 300 MB:
//   bench_memoria [--tabla]
// Boxes a screen raises go to the standard error; dialogs opened over a
// screen are closed.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

#include "Banco.h"
#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmCambiaron.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "profitability/ui/TFrmParametros.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "population/ui/ListadoCiudadanos.h"

namespace {

constexpr int kCapital = 14;

void clic(QWidget& pantalla, const char* boton) {
    if (auto* b = pantalla.findChild<QToolButton*>(QLatin1String(boton)); b && b->isEnabled()) b->click();
    QApplication::processEvents();
}

// Deputies where the screen asks for an election first, and the capital (the
// largest municipality) where it asks for a zone.
void elegir(QWidget& pantalla) {
    const auto opcion = [&pantalla](const char* nombre, int indice) {
        for (auto* lista : pantalla.findChildren<QComboBox*>(QLatin1String(nombre))) {
            if (lista->count() <= indice) continue;
            lista->setCurrentIndex(indice);
            emit lista->activated(indice);
        }
    };
    opcion("FCBEleccion", 1);
    opcion("CBMunicipios", kCapital);
}

// The roll's empty search lists every citizen; the view then goes to the end.
void recorrerPadron(TFrmPadron& padron) {
    padron.PageControl1->setCurrentIndex(1);
    padron.FlatComboBox1->setCurrentIndex(0);
    padron.Edit1->clear();
    padron.tfXPButton3->click();
    QScrollBar* barra = padron.Ciudadanos->Ciudadanos->verticalScrollBar();
    for (int k = 0; k <= 20; ++k) {
        barra->setValue(int(qint64(barra->maximum()) * k / 20));
        QApplication::processEvents();
    }
}

struct Pantalla {
    const char* nombre;
    std::function<std::unique_ptr<QDialog>()> crear;
    std::function<void(QDialog&)> usar;
};

template <typename T>
std::unique_ptr<QDialog> crear() {
    return std::make_unique<T>();
}

void consultar(QDialog& d) {
    elegir(d);
    clic(d, "tfXPButton1");
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    const QVector<Pantalla> pantallas{
        {"Resultados por sección", crear<TFrmResultados>,
         [](QDialog& d) {
             consultar(d);
             clic(d, "tfXPButton4");  // the six years' workbook
         }},
        {"Concentrado de resultados", crear<TFrmConcentrado>, consultar},
        {"Comparativo de resultados", crear<TFrmComparativo>, consultar},
        {"Opción política por sección", crear<TFrmPreferencias>, consultar},
        {"Mapa de resultados", crear<TFrmMapa>, consultar},
        {"Información geoelectoral", crear<TFrmGeoelectoral>, [](QDialog&) {}},
        {"Parámetros de rentabilidad", crear<TFrmParametros>, [](QDialog&) {}},  // "Procesar..." would write the scores
        {"Secciones ganadas", crear<TFrmGanadas>, consultar},
        {"Secciones que cambiaron", crear<TFrmCambiaron>, consultar},
        {"Volatilidad", crear<TFrmVolatilidad>, consultar},
        {"Rentabilidad partidaria", crear<TFrmRentabilidadPartidaria>, consultar},
        {"Perfil del ciudadano", crear<TFrmPerfilCiudadano>, consultar},
        {"Perfil del elector", crear<TFrmPerfil>, consultar},
        {"Padrón electoral", crear<TFrmPadron>,
         [](QDialog& d) {
             consultar(d);
             recorrerPadron(static_cast<TFrmPadron&>(d));
         }},
        {"Delegados y subdelegados", crear<TFrmdelegados>, consultar},
    };

    // A dialog a screen opens over itself (a chart, a map) is closed at once.
    QDialog* actual = nullptr;
    QTimer cerrador;
    QObject::connect(&cerrador, &QTimer::timeout, [&actual] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != actual) modal->close();
    });
    cerrador.start(100);

    banco::Medida memoria{QStringLiteral("todas las pantallas: memoria pico"), 300, {}, {}};
    memoria.unidad = QStringLiteral("MB");
    for (const Pantalla& p : pantallas) {
        QElapsedTimer reloj;
        reloj.start();
        {
            std::unique_ptr<QDialog> pantalla = p.crear();
            actual = pantalla.get();
            pantalla->resize(1600, 1000);
            pantalla->show();
            QApplication::processEvents();
            p.usar(*pantalla);
            pantalla->close();
            actual = nullptr;
        }
        QApplication::processEvents();
        std::printf("%-32s %8.0f ms  memoria pico hasta aquí %6.1f MB\n", p.nombre, double(reloj.elapsed()),
                    banco::memoriaPicoMb());
    }
    memoria.ms << banco::memoriaPicoMb();
    memoria.cpuMs << 0;
    return sesion.informar({&memoria}) ? 0 : 1;
}
