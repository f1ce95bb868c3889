#pragma once
// A screen window driven offscreen against the test database: the window is
// created and shown for each test, boxes and shell opens are recorded from
// a clean slate, and the workbooks a test writes are removed afterwards.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

#include "support/Soporte.h"

namespace prueba {

// While `accion` runs, hands each modal window it opens to `vista` and closes
// it, as a user answers a dialog; stops watching once `vista` returns false.
// The windows are looked for whenever events are processed (the statements
// before them wait with the event loop running), the notice of a wait left
// aside.
inline void cerrarModales(const std::function<void()>& accion, const std::function<bool(QWidget*)>& vista) {
    QTimer buscar;
    buscar.setInterval(0);
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() == QLatin1String("AvisoEspera")) return;
        buscar.stop();  // `vista` may process events: not handed the same window twice
        const bool seguir = vista(modal);
        modal->close();
        if (seguir) buscar.start();
    });
    buscar.start();
    accion();
}

// Runs `revisar` on the modal window that `accion` opens, then closes it;
// fails the test when no modal window opened.
inline void conVentanaModal(const std::function<void()>& accion, const std::function<void(QWidget*)>& revisar) {
    bool visto = false;
    cerrarModales(accion, [&](QWidget* modal) {
        visto = true;
        revisar(modal);
        return false;
    });
    EXPECT_TRUE(visto) << "no modal window was opened";
}

// Runs `accion` and fails the test when it opens a modal window (closed, so
// that the action ends).
inline void sinVentanaModal(const std::function<void()>& accion) {
    QStringList abiertas;
    cerrarModales(accion, [&](QWidget* modal) {
        abiertas << modal->objectName();
        return true;
    });
    EXPECT_TRUE(abiertas.isEmpty()) << "modal windows were opened: " << abiertas.join(QStringLiteral(", ")).toStdString();
}

template <typename Ventana>
class PruebaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        datosDePrueba();
        mensajesGrabados().limpiar();
        archivosAbiertos().clear();
        nuevaVentana();
    }
    void TearDown() override {
        if (ventana) ventana->close();
        ventana.reset();
        // Exports go to the user's documents: the test's own are removed.
        for (const QString& ruta : archivosAbiertos())
            if (ruta.endsWith(QStringLiteral(".xlsx"))) libros << ruta;
        for (const QString& libro : libros) QFile::remove(libro);
    }
    // Replaces the window by a new one, shown.
    void nuevaVentana() {
        if (ventana) ventana->close();
        ventana = std::make_unique<Ventana>();
        ventana->show();
    }
    template <typename T>
    T* control(const char* nombre) const {
        T* c = ventana->template findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    std::unique_ptr<Ventana> ventana;
    QStringList libros;  // further files the test wrote, removed at the end
};

// A choice in every selector and list (their second entry: the first is
// often "all" or a heading), as a user makes before running the query.
inline void elegirAlgo(QWidget* w) {
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
        if (c->count() < 2) continue;
        c->setCurrentIndex(1);
        emit c->activated(1);
    }
    for (QListWidget* l : w->findChildren<QListWidget*>()) {
        if (l->count() < 2) continue;
        l->setCurrentRow(1);
        l->item(1)->setSelected(true);
        emit l->itemClicked(l->item(1));
    }
}

// A user's click: a press and a release on the button, as the window system
// delivers them (not `click()`, which no wait can hold back).
inline void clicDelUsuario(QAbstractButton* b) {
    const QPointF centro = QRectF(b->rect()).center();
    const QPointF global = b->mapToGlobal(centro);
    QMouseEvent pulsar(QEvent::MouseButtonPress, centro, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent soltar(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &pulsar);
    QApplication::sendEvent(b, &soltar);
}

}  // namespace prueba
