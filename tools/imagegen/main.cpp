// Draws every picture of the program into a support folder:
//   imagegen <support folder>
// Same program, same fonts: same pictures.

#include <QGuiApplication>
#include <cstdio>

#include "Emblemas.h"
#include "Principal.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    const QStringList argumentos = QGuiApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "usage: imagegen <support folder>\n");
        return 2;
    }
    const QString carpeta = argumentos.at(1);
    generarPrincipal(carpeta);
    generarEmblemas(carpeta);
    return 0;
}
