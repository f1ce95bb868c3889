// Entry of the windows' tests: one QApplication, windows drawn offscreen.

#include <QApplication>

#include "support/Soporte.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    return prueba::correrPruebas(argc, argv);
}
