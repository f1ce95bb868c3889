// Times the won/lost and volatility windows on the database of the settings
// file (the full demo state: scripts/load-demo-state --size full):
//   bench_ganadas_volatilidad [--repeticiones N] [--capturas DIR]
// 1. "Ejecutar Consulta" of the sections won and lost for the area with most
//    sections (a district of the capital), PRI, deputies, and the map's data
//    file written, target 0.3 s;
// 2. "Imprimir" of the won/lost map window over that analysis, target 0.3 s;
// 3. "Ejecutar Consulta" of the volatility of the zone with most sections
//    (query, data file and map), target 0.3 s;
// 4. "Imprimir" of the volatility window, target 0.3 s.
// Each is run N times (3 by default); the best and worst times are printed.
// Nothing is opened: the pages' paths are printed instead. With --capturas
// DIR it saves pictures of the windows for a whole municipality, a capital
// district and both districts of the split municipality.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "services/ArchivoDatosMapa.h"
#include "maps/Ganadas.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmMapawal.h"
#include "services/ui/PanelPlegable.h"
#include "services/Programa.h"
#include "services/Zonas.h"
#include "services/ui/ListaZonas.h"

namespace {

void elegir(QComboBox* lista, int indice) {
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

// The area (zone) with most 2009 sections.
int zonaMayor() {
    TQuery& q = *Datos()->QGeneral;
    int mayor = 1, secciones = -1;
    for (int zona = 1; zona <= zonas::kZonas; ++zona) {
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("select count(distinct seccion) n from diputados where ano=2009 and seccion<>'Total' "
                                 "and municipio=%1 and distrito=%2")
                      .arg(zonas::municipio(zona))
                      .arg(zonas::distrito(zona)));
        q.Open();
        const int n = int(q.FieldByName(QStringLiteral("n")).AsInteger());
        if (n > secciones) secciones = n, mayor = zona;
    }
    q.Close();
    std::printf("zona mayor: %d (%s), %d secciones\n", mayor, qPrintable(zonas::titulos().at(mayor)), secciones);
    return mayor;
}

// The map data file as "Mapa" writes it, without opening the map window.
void escribirDatosMapa(const TFrmGanadas& w) {
    ArchivoDatosMapa datos;
    const TFrmGanadas::Consulta& c = w.consultaAnalizada();
    ganadas::PrepararDatosMapa(datos, c.textoEleccion, c.partido, c.area);
    ganadas::agregarSecciones(datos, w.lista());
    datos.SaveToFile(rutaPrograma(QStringLiteral("swf\\wal\\xml\\datos.xml")));
}

void guardar(QWidget* w, const QString& ruta) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->grab().save(ruta);
    std::printf("captura: %s\n", qPrintable(ruta));
}

void capturarGanadas(TFrmGanadas& w, const QString& carpeta, int area, const QString& nombre) {
    elegir(w.FCBEleccion, 1);
    elegir(w.FCBFuerzas, 1);  // PRI
    elegir(w.FCBMunicipios, area);
    w.tfXPButton1->click();
    for (PanelPlegable* p : {w.NxFlipPanel1, w.NxFlipPanel2, w.NxFlipPanel3}) p->setExpandido(true);
    guardar(&w, carpeta + QStringLiteral("/ganadas-") + nombre + QStringLiteral(".png"));
    QTimer::singleShot(400, [&] {
        if (auto* mapa = qobject_cast<TFrmMapawal*>(QApplication::activeModalWidget())) {
            guardar(mapa, carpeta + QStringLiteral("/mapawal-") + nombre + QStringLiteral(".png"));
            mapa->tfXPButton4->click();
            mapa->close();
        }
    });
    w.tfXPButton3->click();
}

void capturarVolatilidad(TFrmVolatilidad& w, const QString& carpeta, int zona, int eleccion, const QString& nombre) {
    w.zonas->CBMunicipios->setCurrentIndex(zona);
    elegir(w.FCBEleccion, eleccion);
    w.tfXPButton1->click();
    guardar(&w, carpeta + QStringLiteral("/volatilidad-") + nombre + QStringLiteral(".png"));
    w.tfXPButton2->click();
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    const int zona = zonaMayor();
    const int area = zona - 1;

    TFrmGanadas ganadas;
    ganadas.resize(1600, 1000);
    ganadas.show();
    QApplication::processEvents();
    elegir(ganadas.FCBEleccion, 1);
    elegir(ganadas.FCBFuerzas, 1);
    elegir(ganadas.FCBMunicipios, area);
    banco::Medida analisis{QStringLiteral("ganadas y perdidas + archivo de datos"), 300, {}, {}};
    banco::Medida paginaGanadas{QStringLiteral("página del mapa de ganadas y perdidas"), 300, {}, {}};
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(analisis, [&] {
            ganadas.tfXPButton1->click();
            escribirDatosMapa(ganadas);
        });
        TFrmMapawal mapa(ganadas);
        mapa.cargarArea(ganadas::peliculaArea(area));
        mapa.show();
        QApplication::processEvents();
        banco::medir(paginaGanadas, [&] { mapa.tfXPButton4->click(); });
        mapa.close();
    }
    std::printf("ganadas: %d, perdidas: %d\n", ganadas.Swin->rowCount(), ganadas.SLose->rowCount());

    TFrmVolatilidad volatilidad;
    volatilidad.resize(1600, 1000);
    volatilidad.show();
    QApplication::processEvents();
    volatilidad.zonas->CBMunicipios->setCurrentIndex(zona);
    elegir(volatilidad.FCBEleccion, 1);
    banco::Medida consultaVolatilidad{QStringLiteral("volatilidad: consulta, archivo y mapa"), 300, {}, {}};
    banco::Medida paginaVolatilidad{QStringLiteral("página de volatilidad"), 300, {}, {}};
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(consultaVolatilidad, [&] { volatilidad.tfXPButton1->click(); });
        banco::medir(paginaVolatilidad, [&] { volatilidad.tfXPButton2->click(); });
    }

    const bool bien = sesion.informar({&analisis, &paginaGanadas, &consultaVolatilidad, &paginaVolatilidad});
    for (const QString& a : sesion.abiertos().mid(sesion.abiertos().size() - 2)) std::printf("escrito: %s\n", qPrintable(a));

    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        capturarGanadas(ganadas, carpeta, 4, QStringLiteral("municipio"));
        capturarGanadas(ganadas, carpeta, area, QStringLiteral("distrito-capital"));
        capturarGanadas(ganadas, carpeta, 20, QStringLiteral("distrito-IX"));
        capturarGanadas(ganadas, carpeta, 21, QStringLiteral("distrito-X"));
        capturarVolatilidad(volatilidad, carpeta, 5, 0, QStringLiteral("municipio"));
        capturarVolatilidad(volatilidad, carpeta, zona, 1, QStringLiteral("distrito-capital"));
        capturarVolatilidad(volatilidad, carpeta, 21, 2, QStringLiteral("distrito-IX"));
    }
    ganadas.close();
    volatilidad.close();
    return bien ? 0 : 1;
}
