#pragma once
// Small pieces that the search windows share: the upper-case edit box of a
// searched name and the hourglass while a search runs.

#include <QApplication>
#include <QValidator>

// Upper-case input: every typed or pasted letter becomes a capital.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The hourglass while a search runs, restored however the search ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
