// Entry of the logic tests: the core library alone, no windows.

#include <QCoreApplication>

#include "support/Soporte.h"

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    return prueba::correrPruebas(argc, argv);
}
