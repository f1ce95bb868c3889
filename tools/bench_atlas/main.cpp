// Times the electoral atlas on the database of the settings file (the full
// demo state: scripts/load-demo-state --size full):
//   bench_atlas [--repeticiones N] [--capturas DIR]
// 1. the statewide map of every section (deputies 2012): "Ejecutar Consulta"
//    on a new window (the outlines read, the one statement of every measure,
//    the shapes, the table) and its painting, target 0.3 s; the plain way
//    reads each section's figures with a statement of its own, as the
//    section dossier does;
// 2. a change of measure (recolour and repaint), target 0.2 s; the plain way
//    runs the query again and redraws;
// 3. the atlas PDF of the 18 municipalities, target 10 s; the plain way
//    writes one document per municipality, each reading what it needs;
// 4. the whole open-data export, target 10 s; the plain way writes the
//    results files with one statement per section.
// With --capturas DIR it saves a picture of the window for every measure.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "Banco.h"
#include "data/TDatos.h"
#include "maps/AtlasPdf.h"
#include "maps/DatosAbiertos.h"
#include "maps/ui/TFrmAtlas.h"
#include "services/Csv.h"
#include "services/FichaSeccion.h"

namespace {

template <typename T>
T* control(QWidget& w, const char* nombre) {
    T* c = w.findChild<T*>(QLatin1String(nombre));
    if (!c) {
        std::fprintf(stderr, "error: no existe %s\n", nombre);
        std::exit(2);
    }
    return c;
}

// A new window on deputies 2012 against 2009, the PRI, the whole state.
std::unique_ptr<TFrmAtlas> ventana() {
    auto w = std::make_unique<TFrmAtlas>();
    w->resize(1600, 900);
    w->show();
    control<QComboBox>(*w, "FCBEleccion")->setCurrentIndex(1);
    control<QComboBox>(*w, "FCBPartido")->setCurrentIndex(1);
    control<QComboBox>(*w, "FCBMedida")->setCurrentIndex(0);
    QApplication::processEvents();
    return w;
}

// The plain way of the map's figures: the dossier's statements, one section at a time.
void figurasPorSeccion(const QVector<atlas::Fila>& filas) {
    TQuery q(Datos()->db1, QStringLiteral("QLlano"));
    for (const atlas::Fila& f : filas) {
        q.abrir(ficha::sqlResultados(catalogos::Eleccion::Diputados), {f.seccion});
        const QVector<ficha::Contienda> c = ficha::contiendas(catalogos::Eleccion::Diputados, q);
        q.abrir(QStringLiteral("select volatilidadd, rd2 from analisis where seccion=?"), {f.seccion});
        if (c.isEmpty()) std::fprintf(stderr, "error: sin resultados %s\n", qPrintable(f.seccion));
    }
}

// The plain way of the results files: one statement per section and kind.
void resultadosPorSeccion(const QString& carpeta, const QVector<atlas::Fila>& filas) {
    TQuery q(Datos()->db1, QStringLiteral("QLlano"));
    for (catalogos::Eleccion e : {catalogos::Eleccion::Gobernador, catalogos::Eleccion::Diputados,
                                  catalogos::Eleccion::Ayuntamientos}) {
        std::map<int, std::unique_ptr<EscritorCsv>> porAno;
        for (int ano : catalogos::anos(e)) {
            porAno[ano] = std::make_unique<EscritorCsv>(
                QStringLiteral("%1/%2_%3.csv").arg(carpeta, catalogos::tablaResultados(e)).arg(ano));
            porAno[ano]->fila({QStringLiteral("ano"), QStringLiteral("seccion"), QStringLiteral("partido"),
                               QStringLiteral("porcentaje")});
        }
        for (const atlas::Fila& f : filas) {
            q.abrir(ficha::sqlResultados(e), {f.seccion});
            for (int r = 0; r < q.RecordCount(); ++r) {
                const int ano = q.valor(r, 0).toInt();
                if (porAno.count(ano))
                    porAno[ano]->fila({QString::number(ano), f.seccion, csv::texto(q.valor(r, 3)), csv::texto(q.valor(r, 6))});
            }
        }
        for (auto& [ano, csv] : porAno) csv->terminar();
    }
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);

    banco::Medida mapa{QStringLiteral("mapa del estado: consulta y dibujo"), 300, {}, {}};
    banco::Medida medida{QStringLiteral("cambiar la medida: recolorear y dibujar"), 200, {}, {}};
    banco::Medida pdf{QStringLiteral("atlas en PDF de los 18 municipios"), 10000, {}, {}};
    banco::Medida abiertos{QStringLiteral("datos abiertos: exportación completa"), 10000, {}, {}};
    // The program is connected before any screen opens: so is the benchmark.
    Datos()->QGeneral->abrir(QStringLiteral("select 1"));
    Datos()->QGeneral->Close();
    QTemporaryDir salida;
    int paginas = 0;
    QStringList archivos;
    int secciones = 0;
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        std::unique_ptr<TFrmAtlas> w = ventana();
        auto* ejecutar = control<QToolButton>(*w, "tfXPButton1");
        banco::medir(mapa, [&] {
            ejecutar->click();
            w->repaint();
        });
        secciones = int(w->vista().filas.size());
        banco::Medida llano{QString(), 0, {}, {}};
        banco::medir(llano, [&] {
            figurasPorSeccion(w->vista().filas);
            w->repaint();
        });
        mapa.llanoMs << llano.ms;

        auto* medidas = control<QComboBox>(*w, "FCBMedida");
        banco::medir(medida, [&] {
            medidas->setCurrentIndex((medidas->currentIndex() + 1) % atlas::kMedidas);
            w->repaint();
        });
        banco::Medida otraVez{QString(), 0, {}, {}};
        banco::medir(otraVez, [&] {
            medidas->setCurrentIndex((medidas->currentIndex() + 1) % atlas::kMedidas);
            ejecutar->click();
            w->repaint();
        });
        medida.llanoMs << otraVez.ms;
        w->close();

        QVector<int> todos;
        for (int m = 1; m <= catalogos::kMunicipios; ++m) todos << m;
        const atlas_pdf::Opciones opciones{catalogos::Eleccion::Diputados, 2012, 2009, 2};
        banco::medir(pdf, [&] { paginas = atlas_pdf::escribir(salida.filePath(QStringLiteral("atlas.pdf")), todos, opciones); });
        banco::Medida unoPorUno{QString(), 0, {}, {}};
        banco::medir(unoPorUno, [&] {
            for (int m : todos) atlas_pdf::escribir(salida.filePath(QStringLiteral("atlas%1.pdf").arg(m)), {m}, opciones);
        });
        pdf.llanoMs << unoPorUno.ms;

        const QString carpeta = salida.filePath(QStringLiteral("abiertos%1").arg(r));
        banco::medir(abiertos, [&] { archivos = datos_abiertos::exportar(carpeta); });
        const QString llanos = salida.filePath(QStringLiteral("llano%1").arg(r));
        QDir().mkpath(llanos);
        std::unique_ptr<TFrmAtlas> filas = ventana();
        ejecutar = control<QToolButton>(*filas, "tfXPButton1");
        ejecutar->click();
        banco::Medida porSeccion{QString(), 0, {}, {}};
        banco::medir(porSeccion, [&] { resultadosPorSeccion(llanos, filas->vista().filas); });
        abiertos.llanoMs << porSeccion.ms;
        filas->close();
    }
    std::printf("secciones: %d, páginas del atlas: %d, archivos de datos abiertos: %d (%s)\n", secciones, paginas,
                int(archivos.size()), qPrintable(archivos.join(QStringLiteral(", "))));
    const bool bien = sesion.informar({&mapa, &medida, &pdf, &abiertos});

    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        std::unique_ptr<TFrmAtlas> w = ventana();
        control<QToolButton>(*w, "tfXPButton1")->click();
        auto* medidas = control<QComboBox>(*w, "FCBMedida");
        for (int m = 0; m < atlas::kMedidas; ++m) {
            medidas->setCurrentIndex(m);
            banco::guardarCaptura(w.get(), carpeta + QStringLiteral("/atlas-%1.png").arg(m));
        }
        // A zone of the capital, the margin, one section chosen and outlined.
        medidas->setCurrentIndex(0);
        control<QComboBox>(*w, "CBMunicipios")->setCurrentIndex(3);
        const QString primera = w->vista().filas.isEmpty() ? QString() : w->vista().filas.at(w->vista().filas.size() / 2).seccion;
        auto* caja = control<QLineEdit>(*w, "EdSeccion");
        caja->setText(primera);
        emit caja->returnPressed();
        banco::guardarCaptura(w.get(), carpeta + QStringLiteral("/atlas-zona.png"));
        QFile::copy(salida.filePath(QStringLiteral("atlas.pdf")), carpeta + QStringLiteral("/atlas.pdf"));
        QDir(carpeta + QStringLiteral("/datos-abiertos")).removeRecursively();
        datos_abiertos::exportar(carpeta + QStringLiteral("/datos-abiertos"));
        std::printf("capturas en %s\n", qPrintable(carpeta));
    }
    return bien ? 0 : 1;
}
