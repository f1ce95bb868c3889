#pragma once
// A screen window: it re-initialises itself each time it is opened
// (`FormShow`) and releases the shared queries it used when it closes
// (`FormClose`), both guarded like every handler. It owns the screen's
// progress bar `FPBar`, hidden except while a report or workbook is written.
// Its frame is built with services/ui/Pantalla.h. What it shows of its
// query is kept whole or not at all (services/ui/ResultadoConsulta.h).

#include <QDialog>
#include <initializer_list>
#include <utility>

#include "services/ui/ProgresoBarra.h"
#include "services/ui/ResultadoConsulta.h"

class QProgressBar;

class TPantalla : public QDialog {
    Q_OBJECT
public:
    explicit TPantalla(QWidget* padre = nullptr);

    void done(int codigo) override;  // closing runs FormClose

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // A show by the program (not a restore by the window system) runs FormShow.
    void showEvent(QShowEvent* evento) override;
    // Escape closes dialogs, never a screen: its results stay until "Regresar".
    void keyPressEvent(QKeyEvent* evento) override;
    // A window of this kind opened by a screen as a dialog (the colony search,
    // the cartography) closes with Escape like any dialog.
    void setEscapeCierra(bool cierra) { escapeCierra_ = cierra; }

    // The progress of the work of `boton` on `FPBar`, the bar placed under
    // the button (its left edge at the button's) while the work runs.
    ProgresoBarra progresoBajo(const QWidget* boton);

    QProgressBar* FPBar;

    // The screen's outputs: enabled only while it shows the whole result of
    // a query that succeeded (disabled from the start).
    void setSalidas(std::initializer_list<QObject*> salidas) { resultadoConsulta.setSalidas(salidas); }
    // Runs the screen's query and the showing of its rows as one step: on
    // success the outputs are enabled; on failure `vaciarResultado` empties
    // grids, charts and maps, the outputs stay disabled and the error goes
    // on to the handler's guard.
    template <typename F>
    void consultar(F&& consulta) {
        resultadoConsulta.consultar(std::forward<F>(consulta));
    }
    // Empties what the screen shows of its query (grids, charts, maps, the
    // queried context). The default closes nothing: a screen overrides it.
    virtual void vaciarResultado() {}

    ResultadoConsulta resultadoConsulta;

private:
    bool escapeCierra_ = false;
};
