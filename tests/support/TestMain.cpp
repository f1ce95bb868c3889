// Entry of the logic tests: the core library alone, no widgets. A GUI
// application (drawn offscreen) because the core measures text in fonts and
// reads pictures.

#include <QGuiApplication>

#include "support/Soporte.h"

int main(int argc, char** argv) {
    QGuiApplication aplicacion(argc, argv);
    return prueba::correrPruebas(argc, argv);
}
