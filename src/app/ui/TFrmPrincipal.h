#pragma once
// Main window (placeholder until the start-up screens are built).

#include <QMainWindow>

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* padre = nullptr);
};
