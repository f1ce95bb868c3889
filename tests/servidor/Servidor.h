#pragma once
// The test server stopped and started by the tests of this folder, through
// the script that manages it (scripts/db-server).

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QString>
#include <signal.h>

#include "data/Configuracion.h"

#include "support/Soporte.h"

namespace prueba {

// Short time limits for the tests of this folder, set before the test
// database's connection is made: a paused server costs seconds, not minutes.
inline const bool kLimitesCortos = [] {
    qputenv("SUFRAGIA_DB_TIMEOUT", "1");
    qputenv("SUFRAGIA_DB_READ_TIMEOUT", "2");
    qputenv("SUFRAGIA_DB_WRITE_TIMEOUT", "2");
    qputenv("SUFRAGIA_DB_STATEMENT_TIMEOUT", "1");
    return true;
}();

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

// The server process paused (SIGSTOP) for the life of the object: it accepts
// connections and statements but never answers them. It always goes on again.
class ServidorPausado {
  public:
    ServidorPausado() {
        QFile archivo(leerConfiguracion().servicio.archivoPid);
        if (archivo.open(QIODevice::ReadOnly)) pid_ = archivo.readAll().trimmed().toInt();
        pausado = pid_ > 0 && ::kill(pid_, SIGSTOP) == 0;
        if (pausado) esperarDetencion();
    }
    ~ServidorPausado() {
        if (pausado) ::kill(pid_, SIGCONT);
    }
    ServidorPausado(const ServidorPausado&) = delete;
    ServidorPausado& operator=(const ServidorPausado&) = delete;
    bool pausado = false;

  private:
    // The signal stops each of the server's threads in turn: one already
    // running on another processor could still answer a statement sent at once.
    void esperarDetencion() const {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 2000) {
            bool todos = true;
            const QString tareas = QStringLiteral("/proc/%1/task").arg(pid_);
            for (const QString& t : QDir(tareas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile estado(tareas + QLatin1Char('/') + t + QStringLiteral("/stat"));
                if (!estado.open(QIODevice::ReadOnly)) continue;
                const QByteArray linea = estado.readAll();
                // "pid (name) S ...": the state follows the name's closing parenthesis.
                const qsizetype fin = linea.lastIndexOf(')');
                if (fin >= 0 && fin + 2 < linea.size() && linea.at(fin + 2) != 'T' && linea.at(fin + 2) != 't')
                    todos = false;
            }
            if (todos) return;
            QThread::msleep(1);
        }
    }

    int pid_ = 0;
};

}  // namespace prueba
