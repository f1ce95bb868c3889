#pragma once
// The test server stopped and started by the tests of this folder, through
// the script that manages it (scripts/db-server).

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include "support/Soporte.h"

namespace prueba {

// Runs "stop", "start" ... on the test server; true when it did so.
inline bool ordenServidor(const QString& orden) {
    QProcess p;
    p.start(controlServidor(), {orden});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The server stopped for the life of the object, started again whatever happens.
class ServidorDetenido {
  public:
    ServidorDetenido() { detenido = ordenServidor(QStringLiteral("stop")); }
    ~ServidorDetenido() { EXPECT_TRUE(ordenServidor(QStringLiteral("start"))); }
    ServidorDetenido(const ServidorDetenido&) = delete;
    ServidorDetenido& operator=(const ServidorDetenido&) = delete;
    bool detenido = false;
};

}  // namespace prueba
