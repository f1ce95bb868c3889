#pragma once
// A screen window: it re-initialises itself each time it is opened
// (`FormShow`) and releases the shared queries it used when it closes
// (`FormClose`), both guarded like every handler. It owns the screen's
// progress bar `FPBar`, hidden except while a report or workbook is written.
// Its frame is built with services/ui/Pantalla.h.

#include <QDialog>

#include "services/ui/ProgresoBarra.h"

class QProgressBar;

class TPantalla : public QDialog {
    Q_OBJECT
public:
    explicit TPantalla(QWidget* padre = nullptr);

    void done(int resultado) override;  // closing runs FormClose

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

private:
    bool escapeCierra_ = false;
};
