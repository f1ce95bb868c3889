// Times the maps drawn from the stored cartography on the database of the
// settings file (the full demo state: scripts/load-demo-state --size full):
//   bench_mapas [--repeticiones N] [--capturas DIR]
// 1. "Redibujar mapas": every map document and cartography sheet drawn
//    again from the database by the map generator into a new folder, target
//    15 s; the plain way draws the same from the generator's own geography
//    (the demo state placed on the Earth, as the build does), without the
//    database;
// 2. a map window's GeoJSON and GeoPackage (the state map, and the zone of
//    the capital with the most sections), target 0.3 s each; the plain way
//    reads each area's outline with a statement of its own.
// With --capturas DIR it keeps the files written there, and the state map
// window at 1600x900 on deputies 2012, PRI (redrawn documents of the program
// folder) with a picture of it and its GeoJSON and GeoPackage.

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QToolButton>
#include <QTemporaryDir>
#include <cstdio>

#include "Banco.h"
#include "services/RedibujoMapas.h"
#include "maps/ui/TFrmMapa.h"
#include "services/CapaMapa.h"
#include "services/DocumentoMapa.h"
#include "services/Programa.h"
#include "services/ui/TShockwaveFlash.h"

namespace {

// The plain way of a map's GIS file: one statement per area's outline.
void capaAreaPorArea(const QString& ruta, EscritorCapas::Formato formato, const DocumentoMapa& documento) {
    EscritorCapas gis(ruta, formato);
    gis.capa(QStringLiteral("mapa"), QStringLiteral("Mapa"),
             {{QStringLiteral("clave"), capas::Tipo::Texto}, {QStringLiteral("nombre"), capas::Tipo::Texto}});
    for (const AreaMapa& a : documento.areas())
        gis.elemento(capa_mapa::contornos({a.id}).value(a.id), {a.id, a.nombre});
    gis.terminar();
}

// What a window states beside its map: one figure per area.
FigurasMapa figurasDe(const DocumentoMapa& documento) {
    FigurasMapa f;
    f.campos = {{QStringLiteral("porcentaje"), capas::Tipo::Real}, {QStringLiteral("votos"), capas::Tipo::Entero}};
    int i = 0;
    for (const AreaMapa& a : documento.areas()) f.valores.insert(a.id, {12.5 + i, 100 * ++i});
    f.metadatos = {{QStringLiteral("eleccion"), QStringLiteral("Diputados")}, {QStringLiteral("ano"), 2012}};
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    Datos()->QGeneral->abrir(QStringLiteral("select 1"));
    Datos()->QGeneral->Close();
    QTemporaryDir salida;

    banco::Medida redibujo{QStringLiteral("redibujar todos los mapas y hojas de cartografía"), 15000, {}, {}};
    QString resumen;
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        const QString carpeta = salida.filePath(QStringLiteral("programa%1").arg(r));
        banco::medir(redibujo, [&] { resumen = redibujo::redibujarMapas(nullptr, carpeta); });
        banco::Medida llano{QString(), 0, {}, {}};
        banco::medir(llano, [&] {
            QProcess mapgen;
            mapgen.start(redibujo::programa(),
                         {QStringLiteral("--programa"), salida.filePath(QStringLiteral("llano%1").arg(r))});
            if (!mapgen.waitForFinished(-1) || mapgen.exitCode() != 0)
                banco::informar("error", QString::fromUtf8(mapgen.readAllStandardError()));
        });
        redibujo.llanoMs << llano.ms;
    }
    std::printf("%s\n", qPrintable(resumen));

    // The documents just drawn from the database.
    const QString swf = salida.filePath(QStringLiteral("programa0/swf"));
    struct Mapa {
        QString nombre, documento;
    };
    const QVector<Mapa> mapas{{QStringLiteral("mapa estatal"), QStringLiteral("/mapa/Resultado_Grafico.svg")},
                              {QStringLiteral("zona de la capital"), QStringLiteral("/wal/Distrito I.svg")}};
    QVector<banco::Medida> capas;
    for (const Mapa& m : mapas)
        for (const bool json : {true, false}) {
            const DocumentoMapa documento = DocumentoMapa::leerArchivo(swf + m.documento);
            if (!documento.valido()) banco::informar("error", QStringLiteral("no se puede leer ") + m.documento);
            const auto formato = json ? EscritorCapas::Formato::GeoJson : EscritorCapas::Formato::GeoPackage;
            const QString extension = json ? QStringLiteral(".geojson") : QStringLiteral(".gpkg");
            banco::Medida medida{QStringLiteral("%1 (%2 áreas) como %3")
                                     .arg(m.nombre)
                                     .arg(documento.areas().size())
                                     .arg(json ? QStringLiteral("GeoJSON") : QStringLiteral("GeoPackage")),
                                 300, {}, {}};
            const FigurasMapa figuras = figurasDe(documento);
            for (int r = 0; r < sesion.repeticiones(); ++r) {
                const QString ruta = salida.filePath(QStringLiteral("mapa%1%2").arg(r).arg(extension));
                banco::medir(medida, [&] { capa_mapa::guardar(ruta, formato, documento, figuras, m.nombre); });
                banco::Medida llano{QString(), 0, {}, {}};
                banco::medir(llano, [&] {
                    capaAreaPorArea(salida.filePath(QStringLiteral("llano%1%2").arg(r).arg(extension)), formato, documento);
                });
                medida.llanoMs << llano.ms;
            }
            capas << medida;
        }

    QVector<const banco::Medida*> todas{&redibujo};
    for (const banco::Medida& m : capas) todas << &m;
    const bool bien = sesion.informar(todas);
    if (const QString carpeta = sesion.argumento(QStringLiteral("--capturas")); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        for (const QString& nombre : {QStringLiteral("mapa0.geojson"), QStringLiteral("mapa0.gpkg")}) {
            QFile::remove(carpeta + QLatin1Char('/') + nombre);
            QFile::copy(salida.filePath(nombre), carpeta + QLatin1Char('/') + nombre);
        }
        // The program folder's documents drawn again from the database, and a map window on them.
        redibujo::redibujarMapas();
        TFrmMapa w;
        w.resize(1600, 900);
        w.show();
        w.FCBEleccion->setCurrentIndex(1);
        emit w.FCBEleccion->activated(1);
        w.FCBFuerzas->setCurrentIndex(1);
        emit w.FCBFuerzas->activated(1);
        w.FCBAno->setCurrentIndex(w.FCBAno->findText(QStringLiteral("2012")));
        w.tfXPButton1->click();
        w.MovieFlash->actualizarDatos();
        banco::guardarCaptura(&w, carpeta + QStringLiteral("/mapa-estatal.png"));
        w.MovieFlash->guardarCapa(carpeta + QStringLiteral("/mapa-estatal.geojson"), EscritorCapas::Formato::GeoJson);
        QFile::remove(carpeta + QStringLiteral("/mapa-estatal.gpkg"));
        w.MovieFlash->guardarCapa(carpeta + QStringLiteral("/mapa-estatal.gpkg"), EscritorCapas::Formato::GeoPackage);
        w.close();
        QDir(carpeta + QStringLiteral("/swf")).removeRecursively();
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), swf, carpeta + QStringLiteral("/swf")});
        std::printf("archivos en %s\n", qPrintable(carpeta));
    }
    return bien ? 0 : 1;
}
