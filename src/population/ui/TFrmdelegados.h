#pragma once
// "Delegados y Subdelegados": the officials of one municipality's delegations
// and localities, or a search over the state by official's or locality's name.

#include "population/Delegados.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFrmdelegados : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmdelegados(QWidget* padre = nullptr);

    QComboBox* CBMunicipios;
    QToolButton* tfXPButton1;  // Ejecutar Consulta
    QRadioButton* RadioButton1;  // Funcionarios
    QRadioButton* RadioButton2;  // Localidades
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* tfXPButton3;  // Buscar...
    QToolButton* tfXPButton5;  // Regresar
    QPlainTextEdit* Funcionarios;

    void FormClose() override;
    void vaciarResultado() override;
    void RadioButton1Click();
    void RadioButton2Click();
    void tfXPButton1Click();
    void tfXPButton3Click();
    void Edit1MouseMove();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void ponerRotulos(delegados::Busqueda b);
    delegados::Busqueda busquedaElegida() const;
};
