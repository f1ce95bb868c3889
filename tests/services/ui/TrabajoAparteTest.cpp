// Work done aside (espera::aparte: a workbook filled, a page or a file
// written) runs in a thread of its own while the window's event loop goes
// on: the window paints, a click sent meanwhile is dropped (never run after
// the work), the progress bar follows the work, and the work's error reaches
// the handler as if it had run in the window's thread.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "services/Progreso.h"
#include "services/ui/ProgresoBarra.h"
#include "support/Ventanas.h"

namespace {

using prueba::clicDelUsuario;

TEST(TrabajoAparte, LaVentanaSigueSuBucleSinTomarClicsYLaBarraSigueAlTrabajo) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* boton = new QPushButton(QStringLiteral("Otra acción"), &ventana);
    auto* FPBar = new QProgressBar(&ventana);
    capa->addWidget(boton);
    capa->addWidget(FPBar);
    ventana.show();
    QApplication::processEvents();
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&clics] { ++clics; });

    // The work goes on until the window's loop has run a timer (5 s at most).
    std::atomic<bool> bucleCorrio{false};
    QTimer::singleShot(0, boton, [&] {
        clicDelUsuario(boton);
        bucleCorrio = true;
    });
    ProgresoBarra barra(FPBar);
    QThread* hiloDelTrabajo = nullptr;
    {
        Avance avance(&barra);
        espera::aparte([&] {
            hiloDelTrabajo = QThread::currentThread();
            QElapsedTimer reloj;
            reloj.start();
            while (!bucleCorrio && reloj.elapsed() < 5000) QThread::msleep(1);
            avance(57, 100);
        });
        EXPECT_TRUE(bucleCorrio);
        EXPECT_NE(hiloDelTrabajo, QThread::currentThread());
        QApplication::processEvents();
        EXPECT_EQ(FPBar->value(), 57);
        EXPECT_FALSE(FPBar->isHidden());
    }
    EXPECT_TRUE(FPBar->isHidden());
    QApplication::processEvents();
    EXPECT_EQ(clics, 0);
    clicDelUsuario(boton);  // after the work the window takes clicks again
    EXPECT_EQ(clics, 1);
}

TEST(TrabajoAparte, ElErrorDelTrabajoLlegaAlManejadorYUnTrabajoDentroDeOtroCorreEnSuMismoHilo) {
    QThread* externo = nullptr;
    QThread* interno = nullptr;
    try {
        espera::aparte([&] {
            externo = QThread::currentThread();
            espera::aparte([&] { interno = QThread::currentThread(); });
            throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo \"a.xlsx\": No hay espacio en el disco."));
        });
        ADD_FAILURE() << "the work's error was lost";
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("No se puede escribir el archivo \"a.xlsx\": No hay espacio en el disco."));
    }
    EXPECT_NE(externo, QThread::currentThread());
    EXPECT_EQ(interno, externo);
    EXPECT_FALSE(espera::ocupada());
}

}  // namespace
