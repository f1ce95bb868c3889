// Times the electoral roll window on the database of the settings file (the
// full demo state: scripts/load-demo-state --size full):
//   bench_padron [--repeticiones N] [--capturas DIR]
// The window's name search (folded key `clave`, pages in name order) for a
// common surname and for "MAR" over the state, for a surname in one
// municipality and in the capital, and the empty search over the state: its
// first screen, complete count, the jump to the end of the listing, the
// longest pause while the scroll bar is dragged from top to bottom, and the
// program's peak memory. Beside each search, the plain way: the statement
// with `nombre LIKE '%text%'` ordered by `nombre` (first screen: its first
// 100 rows; count: count(*) with the same condition), on the same server in
// the same run. Best and worst of N runs (3 by default) against the targets;
// exit 1 when a target is missed. With --capturas DIR it also saves pictures
// of the four population windows.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "data/LecturaSecuencial.h"
#include "data/Sentencias.h"
#include "data/TDatos.h"
#include "population/ListadoPadron.h"
#include "population/ui/ListadoCiudadanos.h"
#include "population/ui/PanelesGraficas.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "services/BusquedaColonias.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/PanelPlegable.h"

namespace {

double ms(const QElapsedTimer& reloj) { return double(reloj.nsecsElapsed()) / 1e6; }

struct Busqueda {
    QString nombre;
    int municipio;
    QString texto;
    double objetivoPrimera;
    double objetivoCuenta;
    double razonMinima;  // times faster than the plain way at least (0: only shown)
};

class Banco {
public:
    explicit Banco(TFrmPadron& ventana) : v_(ventana) {
        QObject::connect(v_.Ciudadanos, &ListadoCiudadanos::primeraPantalla, [this] {
            primera_ = ms(reloj_);
            cpuPrimera_ = banco::tiempoCpuMs() - cpu_;
            sentenciasPrimera_ = sentencias::enviadas() - enviadas_;
        });
    }

    // The window's search: first screen and complete count.
    void medirVentana(const Busqueda& b, banco::Medida& primera, banco::Medida& completa) {
        v_.FlatComboBox1->setCurrentIndex(b.municipio);
        v_.Edit1->setText(b.texto);
        cpu_ = banco::tiempoCpuMs();
        enviadas_ = sentencias::enviadas();
        reloj_.start();
        v_.tfXPButton3->click();
        completa.ms << ms(reloj_);
        completa.cpuMs << banco::tiempoCpuMs() - cpu_;
        completa.sentencias << sentencias::enviadas() - enviadas_;
        primera.ms << primera_;
        primera.cpuMs << cpuPrimera_;
        primera.sentencias << sentenciasPrimera_;
        QApplication::processEvents();
    }

    // The plain way: LIKE over `nombre`, ordered by `nombre`, on the same query object.
    void medirSimple(const Busqueda& b, banco::Medida& primera, banco::Medida& completa) {
        const QString tabla = b.municipio > 0 ? QStringLiteral("padron") + QString::number(b.municipio) : QStringLiteral("padron");
        const QString condicion = QStringLiteral(" p,municipios m where p.nombre like ? escape '!' and p.municipio=m.municipio");
        TQuery* q = Datos()->QGeneral;
        auto correr = [&](const QString& sql) { q->abrir(sql, {busqueda::patronLike(b.texto)}).Close(); };
        banco::medir(primera, [&] {
            correr(QStringLiteral("select *,(m.nombre)as mpio from ") + tabla + condicion +
                   QStringLiteral(" order by p.nombre limit 100"));
        });
        banco::medir(completa, [&] { correr(QStringLiteral("select count(*) from ") + tabla + condicion); });
    }

    // The empty search's listing: the jump to its end, and the longest pause
    // while the scroll bar goes from top to bottom in `pasos` steps.
    void recorrer(banco::Medida& alFinal, banco::Medida& pausa, int pasos) {
        QScrollBar* barra = v_.Ciudadanos->Ciudadanos->verticalScrollBar();
        banco::medir(alFinal, [&] {
            barra->setValue(barra->maximum());
            v_.Ciudadanos->cargarVisibles();
        });
        const qint64 ultima = v_.Ciudadanos->bloques() - 1;
        if (!v_.Ciudadanos->listado()->cargada(ultima)) std::fprintf(stderr, "error: el último bloque no se cargó\n");
        double peor = 0, peorCpu = 0;
        quint64 masSentencias = 0;
        for (int k = 0; k <= pasos; ++k) {
            QElapsedTimer paso;
            const double cpu = banco::tiempoCpuMs();
            const quint64 enviadas = sentencias::enviadas();
            paso.start();
            barra->setValue(int(qint64(barra->maximum()) * k / pasos));
            QApplication::processEvents();  // the view paints, then loads the blocks in sight
            QApplication::processEvents();
            peor = qMax(peor, ms(paso));
            peorCpu = qMax(peorCpu, banco::tiempoCpuMs() - cpu);
            masSentencias = qMax(masSentencias, sentencias::enviadas() - enviadas);
        }
        pausa.ms << peor;
        pausa.cpuMs << peorCpu;
        pausa.sentencias << masSentencias;  // the most of one step
    }

private:
    TFrmPadron& v_;
    QElapsedTimer reloj_;
    double primera_ = 0;
    double cpu_ = 0;
    double cpuPrimera_ = 0;
    quint64 enviadas_ = 0;
    quint64 sentenciasPrimera_ = 0;
};

void guardarCaptura(QWidget* w, const QString& ruta) {
    QApplication::processEvents();
    w->grab().save(ruta);
    std::printf("captura: %s\n", qPrintable(ruta));
}

void elegirZona(ListaZonas* zonas, int zona) { zonas->CBMunicipios->setCurrentIndex(zona); }

void capturar(TFrmPadron& padron, const QString& carpeta) {
    QDir().mkpath(carpeta);
    elegirZona(padron.Zonas, 15);  // VALDORIA II
    padron.tfXPButton1->click();
    padron.PageControl1->setCurrentIndex(0);
    guardarCaptura(&padron, carpeta + QStringLiteral("/padron_ocupaciones.png"));
    padron.PageControl1->setCurrentIndex(1);
    padron.FlatComboBox1->setCurrentIndex(0);
    padron.Edit1->setText(QStringLiteral("nuñez"));
    padron.tfXPButton3->click();
    guardarCaptura(&padron, carpeta + QStringLiteral("/padron_busqueda.png"));
    padron.tfXPButton2->click();
    guardarCaptura(&padron, carpeta + QStringLiteral("/padron_seccion.png"));

    TFrmPerfil perfil;
    perfil.resize(padron.size());
    perfil.show();
    elegirZona(perfil.Zonas, 17);
    perfil.tfXPButton1->click();
    guardarCaptura(&perfil, carpeta + QStringLiteral("/perfil_elector.png"));
    perfil.close();

    TFrmPerfilCiudadano ciudadano;
    ciudadano.resize(padron.size());
    ciudadano.show();
    elegirZona(ciudadano.Zonas, 5);
    ciudadano.tfXPButton1->click();
    for (PanelPlegable* p : ciudadano.NxFlipPoblacion->paneles()) p->setExpandido(true);
    guardarCaptura(&ciudadano, carpeta + QStringLiteral("/perfil_ciudadano.png"));
    ciudadano.PCconsulta->setCurrentIndex(1);
    ciudadano.NextDBGrid1->SelectRow(2);
    for (PanelPlegable* p : ciudadano.NxFlipVivienda->paneles()) p->setExpandido(true);
    guardarCaptura(&ciudadano, carpeta + QStringLiteral("/perfil_vivienda.png"));
    ciudadano.close();

    TFrmdelegados delegados;
    delegados.resize(padron.size());
    delegados.show();
    delegados.RadioButton2->setChecked(true);
    delegados.Edit1->setText(QStringLiteral("cienega"));
    delegados.tfXPButton3->click();
    guardarCaptura(&delegados, carpeta + QStringLiteral("/delegados.png"));
    delegados.close();
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    TFrmPadron ventana;
    ventana.resize(1600, 1000);
    ventana.show();
    ventana.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    Banco b(ventana);

    // Every search of a name over the whole state, rare or common, through
    // the word index or along the name order (population/ListadoPadron):
    // its first screen within 0.3 s, its count within 0.5 s, and never
    // slower than the plain way.
    constexpr double kCuentaEstado = 500;
    constexpr double kCuentaCompleta = 1000;  // the status line's count: the window answers again within 1 s
    const QVector<Busqueda> busquedas{
        {QStringLiteral("apellido común, estado (GARCÍA)"), 0, QStringLiteral("GARCÍA"), 300, kCuentaEstado, 1},
        {QStringLiteral("\"MAR\", estado"), 0, QStringLiteral("MAR"), 300, kCuentaEstado, 1},
        {QStringLiteral("dos apellidos raros, estado (PÉREZ LÓPEZ)"), 0, QStringLiteral("PÉREZ LÓPEZ"), 300, kCuentaEstado, 1},
        {QStringLiteral("nombre completo, estado (2)"), 0, QStringLiteral("ramírez aguirre karina"), 300, kCuentaEstado, 1},
        {QStringLiteral("sin resultados, estado (XYZQ)"), 0, QStringLiteral("XYZQ"), 300, kCuentaEstado, 1},
        {QStringLiteral("apellido común, municipio 5"), 5, QStringLiteral("GARCÍA"), 100, kCuentaCompleta, 0},
        {QStringLiteral("apellido común, capital (14)"), 14, QStringLiteral("GARCÍA"), 100, kCuentaCompleta, 0},
        {QStringLiteral("vacía, estado"), 0, QString(), 500, kCuentaCompleta, 0},
    };
    QVector<banco::Medida> medidas;
    QVector<banco::Medida> simples;
    medidas.reserve(2 * busquedas.size() + 3);
    simples.reserve(2 * busquedas.size());
    for (const Busqueda& s : busquedas) {
        medidas.append({s.nombre + QStringLiteral(": primera pantalla"), s.objetivoPrimera, {}, {}});
        medidas.append({s.nombre + QStringLiteral(": cuenta completa"), s.objetivoCuenta, {}, {}});
        medidas[medidas.size() - 2].razonMinima = s.razonMinima;
        medidas.back().razonMinima = s.razonMinima;
        simples.append({s.nombre + QStringLiteral(": primera pantalla"), 0, {}, {}});
        simples.append({s.nombre + QStringLiteral(": cuenta completa"), 0, {}, {}});
    }
    banco::Medida alFinal{QStringLiteral("vacía, estado: saltar al final"), 300, {}, {}};
    banco::Medida pausa{QStringLiteral("vacía, estado: pausa mayor al arrastrar"), 300, {}, {}};

    for (int r = 0; r < sesion.repeticiones(); ++r)
        for (int i = 0; i < busquedas.size(); ++i) {
            b.medirVentana(busquedas.at(i), medidas[2 * i], medidas[2 * i + 1]);
            if (busquedas.at(i).texto.isEmpty()) b.recorrer(alFinal, pausa, 200);
        }
    const double memoria = banco::memoriaPicoMb();
    const qint64 todos = ventana.Ciudadanos->listado() ? ventana.Ciudadanos->listado()->filas() : 0;
    ventana.Ciudadanos->limpiar();
    // The plain way once per search (its scans take seconds).
    for (int i = 0; i < busquedas.size(); ++i) b.medirSimple(busquedas.at(i), simples[2 * i], simples[2 * i + 1]);

    std::printf("Búsqueda por el índice de palabras o la clave plegada (páginas en orden de nombre):\n");
    QVector<const banco::Medida*> lista;
    for (int i = 0; i < medidas.size(); ++i) {
        medidas[i].llanoMs = simples.at(i).ms;  // beside the plain LIKE of the same search
        lista << &medidas.at(i);
    }
    banco::Medida rss{QStringLiteral("vacía, estado: memoria pico"), 300, {memoria}, {0}};
    rss.unidad = QStringLiteral("MB");
    lista << &alFinal << &pausa << &rss;
    const bool bien = sesion.informar(lista);
    std::printf("[%lld ciudadanos listados]\n", todos);
    std::printf("\nLa forma simple, nombre LIKE '%%texto%%' ordenado por nombre (referencia, sin objetivo):\n");
    for (const banco::Medida& m : simples)
        std::printf("%-42s %8.1f ms\n", qPrintable(m.nombre), m.ms.value(0));
    std::printf("(la forma simple lista el resultado entero: la búsqueda vacía pondría 1.3 millones de ciudadanos en memoria)\n");
    // The forward-only read over a server cursor, for the empty search: the
    // server fills the cursor with the whole result before the first row.
    {
        QElapsedTimer reloj;
        reloj.start();
        LecturaSecuencial lectura(Datos()->db1, QStringLiteral("select p.*,(select m.nombre from municipios m where "
                                                               "m.municipio=p.municipio) as mpio from padron p order by p.clave,p.id"),
                                  {}, ListadoPadron::kPorPagina);
        for (int i = 0; i < ListadoPadron::kPorPagina && lectura.siguiente(); ++i) {
        }
        std::printf("%-42s %8.1f ms\n", "vacía, estado, lectura secuencial: 1a pant.", ms(reloj));
    }

    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty())
        capturar(ventana, carpeta);
    return bien ? 0 : 1;
}
