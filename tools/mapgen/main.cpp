// mapgen: draws the map documents (Documentos.h) and the cartography sheets
// of the sections (Cartografia.h) from the stored cartography:
//
//   mapgen [--base] <support folder>               the documents under <support>/swf
//   mapgen [--base] --cartografia <folder>         the sheets into <folder>
//   mapgen [--base] --programa <program folder>    both: <folder>/swf and <folder>/cartografia
//
// --base reads the cartography from the database of the settings file (or
// the SUFRAGIA_DB_* variables), as it is after an import. Without it the
// cartography is the full demo state's as scripts/load-demo-state stores it:
// the build draws the supplied documents that way, with no server at hand.
// Prints "avance N%" lines while it works and, last, what it wrote.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "Cartografia.h"
#include "Documentos.h"
#include "GeografiaMapa.h"
#include "data/Configuracion.h"
#include "data/TDatos.h"
#include "estado/Estado.h"

namespace {

int uso() {
    std::fprintf(stderr,
                 "uso: mapgen [--base] <carpeta support> | mapgen [--base] --cartografia <carpeta> | "
                 "mapgen [--base] --programa <carpeta del programa>\n");
    return 2;
}

mapas::Almacenada cartografia(bool base) {
    if (!base) return mapas::delDemo(demogen::generarEstado(demogeo::Tamano::Completa));
    TDatos datos(leerConfiguracion().conexion);
    return mapas::desdeLaBase(*datos.QGeneral);
}

void avance(int hechos, int total) {
    static int ultimo = -1;
    const int porcentaje = total > 0 ? hechos * 100 / total : 100;
    if (porcentaje / 5 == ultimo / 5) return;
    ultimo = porcentaje;
    std::printf("avance %d%%\n", porcentaje);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    const bool base = argumentos.removeAll(QStringLiteral("--base")) > 0;
    QString documentos, hojas;
    if (argumentos.size() == 1 && !argumentos[0].startsWith(QLatin1String("--"))) {
        documentos = argumentos[0] + QStringLiteral("/swf");
    } else if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--cartografia")) {
        hojas = argumentos[1];
    } else if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--programa")) {
        documentos = argumentos[1] + QStringLiteral("/swf");
        hojas = argumentos[1] + QStringLiteral("/cartografia");
    } else {
        return uso();
    }
    try {
        const mapas::Mapa mapa = mapas::proyectar(cartografia(base));
        int escritos = 0;
        if (!documentos.isEmpty()) escritos += escribirDocumentos(mapa, documentos);
        if (!hojas.isEmpty()) {
            const int antes = escritos;
            escritos += escribirCartografia(mapa, hojas, [&](int hechos, int total) {
                avance(antes + hechos, antes + total);
            });
        }
        avance(1, 1);
        std::printf("%d documentos de mapa dibujados (%s)\n", escritos, qPrintable(mapa.proyeccion));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
