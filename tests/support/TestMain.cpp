// Test entry: one QApplication (windows drawn offscreen) for every test.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/Soporte.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sufragia Electoral 2012"));
    ::testing::InitGoogleTest(&argc, argv);
    prueba::instalarServiciosDePrueba();
    return RUN_ALL_TESTS();
}
