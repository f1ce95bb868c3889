#pragma once
// What both chart windows share: the 41-high header strip with "Regresar",
// "Imprimir" and "Guardar", and three charts (one per election kind) stacked
// below it. The caller fills the chart of its kind, hides the other two and
// shows the window; the window returns, prints or saves the visible chart.

#include <QDialog>

#include "services/ui/GraficaBarras.h"

class QPushButton;
class QFrame;

class VentanaGrafica : public QDialog {
    Q_OBJECT
public:
    QFrame* NxHeaderPanel1;
    QPushButton* tfXPButton1;
    QPushButton* tfXPButton4;
    QPushButton* tfXPButton2;
    GraficaBarras* ChartG;
    GraficaBarras* Chartd;
    GraficaBarras* ChartA;

    // The chart of an election kind: 0 governor, 1 deputies, 2 councils.
    GraficaBarras* grafica(int eleccion) const;
    // Shows the chart of `eleccion` alone.
    void mostrarSolo(int eleccion);

    void tfXPButton4Click();
    void tfXPButton2Click();

protected:
    // `marco`: the window's flags (its border icons), set before it is maximised.
    explicit VentanaGrafica(const QString& nombre, const QString& titulo, QWidget* padre,
                            Qt::WindowFlags marco = Qt::Dialog);
    // Every chart the caller left visible, in order.
    QList<GraficaBarras*> visibles() const;
};
