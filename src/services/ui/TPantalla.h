#pragma once
// A screen window: it re-initialises itself each time it is opened
// (`FormShow`) and releases the shared queries it used when it closes
// (`FormClose`), both guarded like every handler.

#include <QDialog>

class TPantalla : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void done(int resultado) override;  // closing runs FormClose

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // A show by the program (not a restore by the window system) runs FormShow.
    void showEvent(QShowEvent* evento) override;
};
